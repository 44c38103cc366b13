// The key-down monitor of the shortcuts: which key presses are candidates.
#include "commands/ShortcutManager.h"

#include "core/AuthenticationManager.h"
#include "platform/MsgBoxState.h"
#include "platform/KeyCodes.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWindow>

namespace zuvo {

namespace {

bool monitorInstalled = false;

} // namespace

void ShortcutManager::Initialize(HostPredicate enableCallback, HostPredicate modifierFreeAllowedCallback)
{
    _shortcutsEnabledCallback = enableCallback;
    _modifierFreeAllowedCallback = modifierFreeAllowedCallback;
    if (!monitorInstalled)
        Initialize();
}

void ShortcutManager::Initialize()
{
    monitorInstalled = true;
    // Kept for the life of the process: nothing removes it.
    EventMonitor::AddLocalKeyDownMonitor([](const KeyDownEvent& event) { return KeyDownHandler(event); });
    AddShortcutsWithoutAction();
}

bool ShortcutManager::IsTextTableOrWebView(const QWidget* widget)
{
    if (widget == nullptr)
        return false;
    const char* className = widget->metaObject()->className();
    if (qstrcmp(className, "WebHTMLView") == 0 || qstrcmp(className, "WLMWindowView") == 0)
        return true;
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget)
        || qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)
        || qobject_cast<const QAbstractItemView*>(widget))
        return true;
    if (const auto* combo = qobject_cast<const QComboBox*>(widget); combo && combo->isEditable())
        return true;
    // Keys typed into a cell editor, or into the page of a web view, go to a
    // widget inside the view.
    for (const QWidget* parent = widget->parentWidget(); parent != nullptr && !parent->isWindow();
         parent = parent->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(parent) || parent->inherits("QWebEngineView"))
            return true;
    }
    return widget->inherits("QWebEngineView");
}

MonitorResult ShortcutManager::KeyDownHandler(const KeyDownEvent& theEvent)
{
    const auto code = KeyCodes::VirtualKeyCode(theEvent.event);
    if (!code)
        return MonitorResult::Pass;
    const auto key = NSKeys::FromRawValue(*code);
    if (!key)
        return MonitorResult::Pass;

    // Caps Lock is no modifier of a shortcut.
    const quint64 modifier = KeyCodes::ModifierFlags(theEvent.event.modifiers())
        & MacModifier::DeviceIndependentMask & ~MacModifier::CapsLock;

    MainWindowTitle = theEvent.window != nullptr ? HostWindows::Title(theEvent.window) : QString();

    if (UserLicense::CurrentUser() == nullptr) {
        HandleKeyPress(modifier, *key, false);
        return MonitorResult::Pass;
    }
    if (!ShortcutsEnabled())
        return MonitorResult::Pass;
    if (IsTextTableOrWebView(theEvent.firstResponder))
        return MonitorResult::Pass;
    if (modifier == 0 && !ModifierFreeAllowed())
        return MonitorResult::Pass;
    if (!IsAllowedKey(*key))
        return MonitorResult::Pass;
    if (!HandleKeyPress(modifier, *key, true))
        return MonitorResult::Pass;
    // The program's message box keeps the keys it is shown with.
    return MsgBoxState::shown ? MonitorResult::Pass : MonitorResult::Swallow;
}

} // namespace zuvo
