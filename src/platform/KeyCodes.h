#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

class QKeyEvent;

namespace zuvo {

// The add-in speaks of keys as the presentation program's platform does: a
// key is its macOS virtual key code (the physical key, whatever the keyboard
// layout prints on it) and the modifiers held are macOS modifier flag bits.
// These numbers are what every interface keeps: stored key sequences, the
// built-in command table and the C boundary. This is the one place that
// translates between them and Qt's key events.

// Virtual key codes the window layer itself needs.
namespace MacKey {
constexpr quint16 Return = 36;
constexpr quint16 Tab = 48;
constexpr quint16 Space = 49;
constexpr quint16 Delete = 51;
constexpr quint16 Escape = 53;
constexpr quint16 KeypadEnter = 76;
constexpr quint16 LeftArrow = 123;
constexpr quint16 RightArrow = 124;
constexpr quint16 DownArrow = 125;
constexpr quint16 UpArrow = 126;
} // namespace MacKey

// Modifier flag bits (device-independent), as key events and the C boundary
// carry them.
namespace MacModifier {
constexpr quint64 CapsLock = 0x10000;
constexpr quint64 Shift = 0x20000;
constexpr quint64 Control = 0x40000;
constexpr quint64 Option = 0x80000;
constexpr quint64 Command = 0x100000;
constexpr quint64 NumericPad = 0x200000;
constexpr quint64 Help = 0x400000;
constexpr quint64 Function = 0x800000;
constexpr quint64 DeviceIndependentMask = 0xFFFF0000;
} // namespace MacModifier

// Modifiers follow Qt's own convention for macOS: Command is Qt's Control
// modifier, Control is Qt's Meta modifier, Option is Alt. Qt reports neither
// Caps Lock nor the Fn key as a modifier, so those bits never arise here.
class KeyCodes {
public:
    KeyCodes() = delete;

    // The virtual key code of the key an event is about, or none for a key
    // that has none. Where the platform reports the physical key (an XKB key
    // code, on the xcb and Wayland platforms), the code follows the key's
    // position on the keyboard; otherwise (the offscreen platform, and keys
    // sent by the program itself, which carry no scan code) it follows the
    // Qt key, reading shifted symbols of a US layout as their key ("!" is the
    // key 1) and keys with the keypad modifier as keypad keys.
    static std::optional<quint16> VirtualKeyCode(const QKeyEvent& event);
    static std::optional<quint16> FromScanCode(quint32 xkbKeyCode);
    static std::optional<quint16> FromQtKey(int key, Qt::KeyboardModifiers modifiers);

    // The modifier flags of Qt modifiers, and back. Bits without a Qt
    // modifier (Caps Lock, Fn, Help) are dropped on the way back.
    static quint64 ModifierFlags(Qt::KeyboardModifiers modifiers);
    static Qt::KeyboardModifiers QtModifiers(quint64 flags);

    // The modifier flags of the keys held at this moment.
    static quint64 CurrentModifierFlags();

    // A key as a Qt key event carries it: the key and its text on a US
    // layout, shifted when the flags hold Shift; no text with Command or
    // Control held.
    struct QtKey {
        int key = 0;
        QString text;
    };
    static std::optional<QtKey> ToQtKey(quint16 virtualKeyCode, quint64 flags);

    // Posts a key down (or up) with those modifiers to the focus of the
    // process's focused window, as if typed there: the program's own
    // shortcuts see it before the widget does. While no visible window has
    // the focus (one has just closed), to the main window's focus once that
    // window has the focus again, or half a second later at most; later keys
    // wait behind those. False when the code names no key or there is no
    // window to send it to.
    static bool PostToFocusWindow(quint16 virtualKeyCode, quint64 flags, bool keyDown);
};

} // namespace zuvo
