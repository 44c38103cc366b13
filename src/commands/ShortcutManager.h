#pragma once

#include "platform/EventMonitor.h"
#include "platform/HostWindows.h"
#include "commands/NSKey.h"
#include "commands/RibbonItem.h"

#include <zuvo/addin.h>

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace zuvo {

// The command registry and the keyboard shortcuts: static members only, all
// of them on the main thread.
//
// The registry keeps every command in StaticHelper::RibbonItems (by id) and
// StaticHelper::SearchBarItems (the search bar's, in registration order), and
// their shortcuts in shortcutsDict. One key-down monitor on the application's
// event hub turns key presses into commands: keys pressed with one modifier
// set form a sequence (at most five kept), and the longest registered
// sequence that ends with the newest key runs its command on a later pass of
// the main loop.
class ShortcutManager {
public:
    ShortcutManager() = delete;

    // The macro code's predicates: shortcuts are enabled at this moment; keys
    // without a modifier may form shortcuts at this moment.
    using HostPredicate = ::VbaBool (*)();
    // A command action of the macro code.
    using HostAction = void (*)();

    // The key of shortcutsDict: the modifiers held with every key of the
    // sequence, and the sequence as two upper-case hex digits per key.
    struct ShortcutsDictKey {
        quint64 ModifierKey = 0;
        QString CharSequence;

        friend bool operator==(const ShortcutsDictKey&, const ShortcutsDictKey&) = default;
        // "(" + the modifiers + ", " + the sequence + ")".
        QString description() const;
    };

    // --- The registry -----------------------------------------------------

    static inline QHash<ShortcutsDictKey, RibbonItemRef> shortcutsDict;

    // The commands offered while multi-selection mode is on, and the icon
    // commands offered only while the selection allows changing icons.
    static const QStringList MultiSelectEnable;
    static const QStringList shortcutsEnable;

    // The program's main window as last recorded (SetMainWindowNumber), -1
    // before; the title also follows the window of every key press that
    // names a key. The window layer keeps the values.
    static inline qint64& MainWindowNumber = ShortcutManagerMainWindow::MainWindowNumber;
    static inline QString& MainWindowTitle = ShortcutManagerMainWindow::MainWindowTitle;

    // Registers a command with a shortcut. Skipped (and logged) for an id
    // registered before, an empty sequence, one of more than 10 keys or keys
    // mapped already under the same modifiers. A sequence with a key that
    // cannot be typed into a shortcut registers the command without one.
    static void AddRibbonItem(const QString& id, const QString& name, quint64 modifierKey,
                              const QList<NSKey>& keySequence, RibbonItem::ActionType action,
                              bool handledByZuvo = true, bool shownInSeachbar = true);
    // Registers a command without a shortcut; an id registered before is
    // skipped.
    static void AddRibbonItem(const QString& id, const QString& name, bool shownInSeachbar = true);
    // Maps one more shortcut to a command; the command's own shortcut fields
    // stay as they are.
    static void AddShortcutToItem(const RibbonItemRef& item, quint64 modifierKey, const QList<NSKey>& keySequence,
                                  bool handledByZuvo = true);
    // Binds the host's action to a registered or host-bound command that has
    // none yet and sets its image name. An empty id is logged; an unknown one
    // ignored.
    static void SetShortcutAction(const QString& id, const QString& imgName, HostAction action);
    // Commands that only the host runs, outside the built-in table (which the
    // search bar and the typed shortcuts read): the agenda panel's chapter
    // commands. The host binds them as it binds the others.
    static const QHash<QString, RibbonItemRef>& HostBoundCommands();
    // The command of that id: the registry's, else a host-bound one, else
    // null.
    static RibbonItemRef FindCommand(const QString& id);

    // Two upper-case hex digits per key; "" (logged) when handledByZuvo and a
    // key is not allowed.
    static QString CreateHexStringSequence(const QList<NSKey>& keySequence, bool handledByZuvo);
    // The keys a typed shortcut may hold: letters, digits, punctuation,
    // Return and Space (raw values 0 to 47, and 49).
    static bool IsAllowedKey(NSKey key);

    // --- Typed shortcuts --------------------------------------------------

    static inline HostPredicate _shortcutsEnabledCallback = nullptr;
    static inline HostPredicate _modifierFreeAllowedCallback = nullptr;
    // The recent keys, two hex digits each, oldest first, at most 5 keys.
    static inline QString pressedKeys;
    // The modifier set of the key press before.
    static inline quint64 lastModifierKeys = 0;

    // Stores the predicates; the first call also installs the key-down
    // monitor and builds the built-in command table. Later calls only replace
    // the predicates, so that no key is buffered twice.
    static void Initialize(HostPredicate enableCallback, HostPredicate modifierFreeAllowedCallback);

    // A user is signed in, the enable predicate is set and says yes.
    static bool ShortcutsEnabled();
    // The modifier-free predicate is set and says yes.
    static bool ModifierFreeAllowed();

    // Decides about one key press: Pass lets the program have it, Swallow
    // keeps it from the program.
    static MonitorResult KeyDownHandler(const KeyDownEvent& theEvent);
    // Appends the key to the buffer and runs the command of the longest
    // sequence that ends with it. True when the key press was taken here.
    // logged false: nobody is signed in, and only the search-bar command,
    // which then asks the macro code to sign in, is matched.
    static bool HandleKeyPress(quint64 modifier, NSKey key, bool logged = true);

    // A widget in which typed keys are text or a table's: text fields and
    // views, spin boxes, editable combo boxes, item views and their cell
    // editors, web views.
    static bool IsTextTableOrWebView(const QWidget* widget);

    // "[command, shift]": the modifier bits set, by name.
    static QString ModifierFlagsDescription(quint64 modifierKey);

private:
    static void Initialize();
    static void AddShortcutsWithoutAction();
    static void searchBarAction();
};

size_t qHash(const ShortcutManager::ShortcutsDictKey& key, size_t seed = 0);

} // namespace zuvo
