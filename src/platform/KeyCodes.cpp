#include "platform/KeyCodes.h"

#include "platform/HostWindows.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <array>
#include <utility>
#include <vector>

namespace zuvo {

namespace {

// One physical key: its virtual key code, its Linux input event code (an XKB
// key code is that plus 8), the Qt key it produces unshifted on a US layout,
// its text unshifted and shifted, and whether it lies on the keypad.
struct KeyInfo {
    quint16 code;
    quint16 evdev; // 0: no counterpart
    int qtKey;
    char16_t plain;
    char16_t shifted;
    bool keypad;
};

constexpr KeyInfo Keys[] = {
    {0, 30, Qt::Key_A, u'a', u'A', false},
    {1, 31, Qt::Key_S, u's', u'S', false},
    {2, 32, Qt::Key_D, u'd', u'D', false},
    {3, 33, Qt::Key_F, u'f', u'F', false},
    {4, 35, Qt::Key_H, u'h', u'H', false},
    {5, 34, Qt::Key_G, u'g', u'G', false},
    {6, 44, Qt::Key_Z, u'z', u'Z', false},
    {7, 45, Qt::Key_X, u'x', u'X', false},
    {8, 46, Qt::Key_C, u'c', u'C', false},
    {9, 47, Qt::Key_V, u'v', u'V', false},
    {10, 86, Qt::Key_section, u'§', u'±', false},
    {11, 48, Qt::Key_B, u'b', u'B', false},
    {12, 16, Qt::Key_Q, u'q', u'Q', false},
    {13, 17, Qt::Key_W, u'w', u'W', false},
    {14, 18, Qt::Key_E, u'e', u'E', false},
    {15, 19, Qt::Key_R, u'r', u'R', false},
    {16, 21, Qt::Key_Y, u'y', u'Y', false},
    {17, 20, Qt::Key_T, u't', u'T', false},
    {18, 2, Qt::Key_1, u'1', u'!', false},
    {19, 3, Qt::Key_2, u'2', u'@', false},
    {20, 4, Qt::Key_3, u'3', u'#', false},
    {21, 5, Qt::Key_4, u'4', u'$', false},
    {22, 7, Qt::Key_6, u'6', u'^', false},
    {23, 6, Qt::Key_5, u'5', u'%', false},
    {24, 13, Qt::Key_Equal, u'=', u'+', false},
    {25, 10, Qt::Key_9, u'9', u'(', false},
    {26, 8, Qt::Key_7, u'7', u'&', false},
    {27, 12, Qt::Key_Minus, u'-', u'_', false},
    {28, 9, Qt::Key_8, u'8', u'*', false},
    {29, 11, Qt::Key_0, u'0', u')', false},
    {30, 27, Qt::Key_BracketRight, u']', u'}', false},
    {31, 24, Qt::Key_O, u'o', u'O', false},
    {32, 22, Qt::Key_U, u'u', u'U', false},
    {33, 26, Qt::Key_BracketLeft, u'[', u'{', false},
    {34, 23, Qt::Key_I, u'i', u'I', false},
    {35, 25, Qt::Key_P, u'p', u'P', false},
    {36, 28, Qt::Key_Return, u'\r', u'\r', false},
    {37, 38, Qt::Key_L, u'l', u'L', false},
    {38, 36, Qt::Key_J, u'j', u'J', false},
    {39, 40, Qt::Key_Apostrophe, u'\'', u'"', false},
    {40, 37, Qt::Key_K, u'k', u'K', false},
    {41, 39, Qt::Key_Semicolon, u';', u':', false},
    {42, 43, Qt::Key_Backslash, u'\\', u'|', false},
    {43, 51, Qt::Key_Comma, u',', u'<', false},
    {44, 53, Qt::Key_Slash, u'/', u'?', false},
    {45, 49, Qt::Key_N, u'n', u'N', false},
    {46, 50, Qt::Key_M, u'm', u'M', false},
    {47, 52, Qt::Key_Period, u'.', u'>', false},
    {48, 15, Qt::Key_Tab, u'\t', u'\t', false},
    {49, 57, Qt::Key_Space, u' ', u' ', false},
    {50, 41, Qt::Key_QuoteLeft, u'`', u'~', false},
    {51, 14, Qt::Key_Backspace, u'\b', u'\b', false},
    {53, 1, Qt::Key_Escape, u'\x1b', u'\x1b', false},
    // The modifier keys, placed by Qt's convention: the key Qt calls Control
    // is Command, the key it calls Meta is Control.
    {55, 29, Qt::Key_Control, 0, 0, false},
    {54, 97, Qt::Key_Control, 0, 0, false},
    {56, 42, Qt::Key_Shift, 0, 0, false},
    {57, 58, Qt::Key_CapsLock, 0, 0, false},
    {58, 56, Qt::Key_Alt, 0, 0, false},
    {59, 125, Qt::Key_Meta, 0, 0, false},
    {60, 54, Qt::Key_Shift, 0, 0, false},
    {61, 100, Qt::Key_AltGr, 0, 0, false},
    {62, 126, Qt::Key_Meta, 0, 0, false},
    {64, 187, Qt::Key_F17, 0, 0, false},
    {65, 83, Qt::Key_Period, u'.', u'.', true},
    {67, 55, Qt::Key_Asterisk, u'*', u'*', true},
    {69, 78, Qt::Key_Plus, u'+', u'+', true},
    {71, 69, Qt::Key_Clear, 0, 0, true},
    {72, 115, Qt::Key_VolumeUp, 0, 0, false},
    {73, 114, Qt::Key_VolumeDown, 0, 0, false},
    {74, 113, Qt::Key_VolumeMute, 0, 0, false},
    {75, 98, Qt::Key_Slash, u'/', u'/', true},
    {76, 96, Qt::Key_Enter, u'\r', u'\r', true},
    {78, 74, Qt::Key_Minus, u'-', u'-', true},
    {79, 188, Qt::Key_F18, 0, 0, false},
    {80, 189, Qt::Key_F19, 0, 0, false},
    {81, 117, Qt::Key_Equal, u'=', u'=', true},
    {82, 82, Qt::Key_0, u'0', u'0', true},
    {83, 79, Qt::Key_1, u'1', u'1', true},
    {84, 80, Qt::Key_2, u'2', u'2', true},
    {85, 81, Qt::Key_3, u'3', u'3', true},
    {86, 75, Qt::Key_4, u'4', u'4', true},
    {87, 76, Qt::Key_5, u'5', u'5', true},
    {88, 77, Qt::Key_6, u'6', u'6', true},
    {89, 71, Qt::Key_7, u'7', u'7', true},
    {90, 190, Qt::Key_F20, 0, 0, false},
    {91, 72, Qt::Key_8, u'8', u'8', true},
    {92, 73, Qt::Key_9, u'9', u'9', true},
    {93, 124, Qt::Key_yen, u'¥', u'¥', false},
    {94, 89, Qt::Key_Underscore, u'_', u'_', false},
    {95, 121, Qt::Key_Comma, u',', u',', true},
    {96, 63, Qt::Key_F5, 0, 0, false},
    {97, 64, Qt::Key_F6, 0, 0, false},
    {98, 65, Qt::Key_F7, 0, 0, false},
    {99, 61, Qt::Key_F3, 0, 0, false},
    {100, 66, Qt::Key_F8, 0, 0, false},
    {101, 67, Qt::Key_F9, 0, 0, false},
    {102, 94, Qt::Key_Eisu_toggle, 0, 0, false},
    {103, 87, Qt::Key_F11, 0, 0, false},
    {104, 92, Qt::Key_Kana_Lock, 0, 0, false},
    {105, 183, Qt::Key_F13, 0, 0, false},
    {106, 186, Qt::Key_F16, 0, 0, false},
    {107, 184, Qt::Key_F14, 0, 0, false},
    {109, 68, Qt::Key_F10, 0, 0, false},
    {111, 88, Qt::Key_F12, 0, 0, false},
    {113, 185, Qt::Key_F15, 0, 0, false},
    // Help sits where PC keyboards have Insert.
    {114, 110, Qt::Key_Help, 0, 0, false},
    {115, 102, Qt::Key_Home, 0, 0, false},
    {116, 104, Qt::Key_PageUp, 0, 0, false},
    {117, 111, Qt::Key_Delete, 0, 0, false},
    {118, 62, Qt::Key_F4, 0, 0, false},
    {119, 107, Qt::Key_End, 0, 0, false},
    {120, 60, Qt::Key_F2, 0, 0, false},
    {121, 109, Qt::Key_PageDown, 0, 0, false},
    {122, 59, Qt::Key_F1, 0, 0, false},
    {123, 105, Qt::Key_Left, 0, 0, false},
    {124, 106, Qt::Key_Right, 0, 0, false},
    {125, 108, Qt::Key_Down, 0, 0, false},
    {126, 103, Qt::Key_Up, 0, 0, false},
};

// Qt keys of a US layout's shifted symbols, and other names of keys above.
struct Alias {
    int qtKey;
    quint16 code;
};

constexpr Alias Aliases[] = {
    {Qt::Key_Exclam, 18},     {Qt::Key_At, 19},         {Qt::Key_NumberSign, 20}, {Qt::Key_Dollar, 21},
    {Qt::Key_AsciiCircum, 22}, {Qt::Key_Percent, 23},   {Qt::Key_Plus, 24},       {Qt::Key_ParenLeft, 25},
    {Qt::Key_Ampersand, 26},  {Qt::Key_Underscore, 27}, {Qt::Key_Asterisk, 28},   {Qt::Key_ParenRight, 29},
    {Qt::Key_BraceRight, 30}, {Qt::Key_BraceLeft, 33},  {Qt::Key_QuoteDbl, 39},   {Qt::Key_Colon, 41},
    {Qt::Key_Bar, 42},        {Qt::Key_Less, 43},       {Qt::Key_Question, 44},   {Qt::Key_Greater, 47},
    {Qt::Key_Backtab, 48},    {Qt::Key_AsciiTilde, 50}, {Qt::Key_Super_L, 59},    {Qt::Key_Super_R, 62},
    {Qt::Key_Enter, 76},      {Qt::Key_NumLock, 71},    {Qt::Key_Clear, 71},      {Qt::Key_Insert, 114},
};

struct Tables {
    std::array<qint32, 256> byScanCode{}; // XKB key code -> virtual key code, -1 none
    std::array<qint32, 128> infoByCode{}; // virtual key code -> index into Keys, -1 none

    Tables()
    {
        byScanCode.fill(-1);
        infoByCode.fill(-1);
        for (std::size_t i = 0; i < std::size(Keys); ++i) {
            const KeyInfo& info = Keys[i];
            if (info.evdev != 0 && info.evdev + 8u < byScanCode.size())
                byScanCode[info.evdev + 8] = info.code;
            infoByCode[info.code] = static_cast<qint32>(i);
        }
    }
};

const Tables& Lookup()
{
    static const Tables tables;
    return tables;
}

// Platforms whose native scan code is the XKB key code of the physical key.
bool ScanCodesAreXkb()
{
    static const bool xkb = [] {
        const QString platform = QGuiApplication::platformName();
        return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
    }();
    return xkb;
}

} // namespace

std::optional<quint16> KeyCodes::FromScanCode(quint32 xkbKeyCode)
{
    if (xkbKeyCode >= Lookup().byScanCode.size() || Lookup().byScanCode[xkbKeyCode] < 0)
        return std::nullopt;
    return static_cast<quint16>(Lookup().byScanCode[xkbKeyCode]);
}

std::optional<quint16> KeyCodes::FromQtKey(int key, Qt::KeyboardModifiers modifiers)
{
    // A key that the keypad and the main keys share goes by the modifier.
    if (modifiers.testFlag(Qt::KeypadModifier)) {
        for (const KeyInfo& info : Keys) {
            if (info.qtKey == key && info.keypad)
                return info.code;
        }
    }
    for (const Alias& alias : Aliases) {
        if (alias.qtKey == key)
            return alias.code;
    }
    for (const KeyInfo& info : Keys) {
        if (info.qtKey == key && !info.keypad)
            return info.code;
    }
    for (const KeyInfo& info : Keys) {
        if (info.qtKey == key)
            return info.code;
    }
    return std::nullopt;
}

std::optional<quint16> KeyCodes::VirtualKeyCode(const QKeyEvent& event)
{
    if (event.nativeScanCode() != 0 && ScanCodesAreXkb()) {
        if (const auto code = FromScanCode(event.nativeScanCode()))
            return code;
    }
    return FromQtKey(event.key(), event.modifiers());
}

quint64 KeyCodes::ModifierFlags(Qt::KeyboardModifiers modifiers)
{
    quint64 flags = 0;
    if (modifiers & Qt::ShiftModifier)
        flags |= MacModifier::Shift;
    if (modifiers & Qt::ControlModifier)
        flags |= MacModifier::Command;
    if (modifiers & Qt::MetaModifier)
        flags |= MacModifier::Control;
    if (modifiers & Qt::AltModifier)
        flags |= MacModifier::Option;
    if (modifiers & Qt::KeypadModifier)
        flags |= MacModifier::NumericPad;
    return flags;
}

Qt::KeyboardModifiers KeyCodes::QtModifiers(quint64 flags)
{
    Qt::KeyboardModifiers modifiers;
    if (flags & MacModifier::Shift)
        modifiers |= Qt::ShiftModifier;
    if (flags & MacModifier::Command)
        modifiers |= Qt::ControlModifier;
    if (flags & MacModifier::Control)
        modifiers |= Qt::MetaModifier;
    if (flags & MacModifier::Option)
        modifiers |= Qt::AltModifier;
    if (flags & MacModifier::NumericPad)
        modifiers |= Qt::KeypadModifier;
    return modifiers;
}

quint64 KeyCodes::CurrentModifierFlags()
{
    // A plain QCoreApplication has no window system to ask.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return 0;
    return ModifierFlags(QGuiApplication::queryKeyboardModifiers());
}

std::optional<KeyCodes::QtKey> KeyCodes::ToQtKey(quint16 virtualKeyCode, quint64 flags)
{
    if (virtualKeyCode >= Lookup().infoByCode.size() || Lookup().infoByCode[virtualKeyCode] < 0)
        return std::nullopt;
    const KeyInfo& info = Keys[Lookup().infoByCode[virtualKeyCode]];
    QtKey key;
    key.key = info.qtKey;
    const char16_t unit = (flags & MacModifier::Shift) ? info.shifted : info.plain;
    if (unit != 0 && !(flags & (MacModifier::Command | MacModifier::Control)))
        key.text = QString(QChar(unit));
    return key;
}

namespace {

struct HeldKey {
    QEvent::Type type;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

// Keys for the main window while it is yet to get the focus back: one of our
// windows had it and has just closed, and the window system hands it back in
// its own time. The program's shortcuts answer only in the active window, so
// the keys wait for that, in order, and for a short while at most.
struct HeldKeys {
    QPointer<QWindow> window;
    std::vector<HeldKey> keys;
    QMetaObject::Connection activated;
    // Which hold the time limit belongs to.
    quint64 hold = 0;
};

HeldKeys& Held()
{
    static HeldKeys* held = new HeldKeys;
    return *held;
}

constexpr int LongestHoldMs = 500;

void PostTo(QWindow* window, const HeldKey& key)
{
    QObject* target = window->focusObject();
    if (target == nullptr)
        target = window;
    QCoreApplication::postEvent(target, new QKeyEvent(key.type, key.key, key.modifiers, key.text));
}

void ReleaseHeldKeys()
{
    HeldKeys& held = Held();
    QObject::disconnect(held.activated);
    held.activated = {};
    const std::vector<HeldKey> keys = std::exchange(held.keys, {});
    const QPointer<QWindow> window = std::exchange(held.window, nullptr);
    if (window == nullptr)
        return;
    for (const HeldKey& key : keys)
        PostTo(window, key);
}

void Hold(QWindow* window, HeldKey key)
{
    HeldKeys& held = Held();
    held.keys.push_back(std::move(key));
    if (held.keys.size() > 1)
        return;
    held.window = window;
    const quint64 hold = ++held.hold;
    held.activated = QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qGuiApp, [](QWindow* focus) {
        if (focus != nullptr && focus == Held().window)
            ReleaseHeldKeys();
    });
    QTimer::singleShot(LongestHoldMs, qGuiApp, [hold] {
        if (Held().hold == hold)
            ReleaseHeldKeys();
    });
}

} // namespace

bool KeyCodes::PostToFocusWindow(quint16 virtualKeyCode, quint64 flags, bool keyDown)
{
    const auto qtKey = ToQtKey(virtualKeyCode, flags);
    if (!qtKey || qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return false;
    const HeldKey key{keyDown ? QEvent::KeyPress : QEvent::KeyRelease, qtKey->key, QtModifiers(flags), qtKey->text};
    // Behind keys still held, so that keys arrive in the order sent.
    if (!Held().keys.empty()) {
        Held().keys.push_back(key);
        return true;
    }
    // The focus widget of the focused window, so that the press passes the
    // program's shortcuts first, as a typed key does; else the window.
    QWindow* window = QGuiApplication::focusWindow();
    if (window != nullptr && window->isVisible()) {
        PostTo(window, key);
        return true;
    }
    // No visible window has the focus: the keys go where it returns to, the
    // main window.
    window = HostWindows::MainWindow();
    if (window == nullptr)
        return false;
    Hold(window, key);
    return true;
}

} // namespace zuvo
