/*
 * Turns text into key events and posts each one, through KeyCodes, to the focused window.
 */
#include "commands/KeySender.h"

#include "platform/KeyCodes.h"

namespace zuvo {

namespace {

QList<KeyEvent> EventsOf(const QString& text)
{
    QList<KeyEvent> events;
    // Character by character, a surrogate pair being one character.
    for (qsizetype i = 0; i < text.size();) {
        // A high surrogate at the very end of the text stands alone, so the loop still advances by
        // one.
        const qsizetype length = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString character = text.mid(i, length);
        i += length;
        const auto key = KeyEventKeys::FromString(character);
        if (!key)
            throw KeySenderError(QStringLiteral("Invalid character. Cannot create key event."));
        // Only a single upper-case code unit gets Shift. Its key comes from the case-insensitive
        // match, so "A" becomes key a with Shift.
        const bool upper = character.size() == 1 && character.at(0).isUpper();
        events.append(KeyEvent{*key, upper ? QList{KeyEvent::Modifier::shift} : QList<KeyEvent::Modifier>{}});
    }
    return events;
}

} // namespace

KeySender::KeySender(const QString& text) : events(EventsOf(text)) {}

void KeySender::send(const RunningApplication&, bool sendKeyUp) const
{
    for (const KeyEvent& event : events) {
        // Every code in the key table is below 128, so narrowing to 16 bits keeps it intact.
        const auto code = static_cast<quint16>(KeyEventKeys::rawValue(event.key));
        const quint64 flags = KeyEventModifiers::flags(event.modifiers);
        KeyCodes::PostToFocusWindow(code, flags, true);
        if (sendKeyUp)
            KeyCodes::PostToFocusWindow(code, flags, false);
    }
}

} // namespace zuvo
