#pragma once

#include "commands/KeyEvent.h"

#include <QList>
#include <QString>

namespace zuvo {

// The application keys can be sent to: the program's own process, in which
// the add-in runs. Other applications are out of reach of this platform.
struct RunningApplication {
    static RunningApplication currentApplication() { return {}; }
};

// Sends keyboard events to the program as if the user typed them: each one,
// in order, to the focus of the focused window, key down then key up, with
// exactly the event's modifiers whatever keys the user holds. The program's
// own shortcuts see them first, as they see typed keys. Main thread only.
class KeySender {
public:
    explicit KeySender(QList<KeyEvent> events) : events(std::move(events)) {}
    explicit KeySender(KeyEvent event) : events{std::move(event)} {}
    KeySender(KeyEvent::Key key, QList<KeyEvent::Modifier> modifiers) : events{KeyEvent{key, std::move(modifiers)}} {}
    // One event per character, Shift with an upper-case one; throws
    // KeySenderError "Invalid character. Cannot create key event." for a
    // character that no key types.
    explicit KeySender(const QString& text);

    const QList<KeyEvent> events;

    // Posts the events; returns without waiting for the program to take
    // them. An event whose key cannot be posted (no window has the focus)
    // is skipped.
    void send(const RunningApplication& to, bool sendKeyUp = true) const;
};

} // namespace zuvo
