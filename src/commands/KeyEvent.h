#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <exception>
#include <optional>
#include <string>

namespace zuvo {

// The keys a synthetic key press can name, in declaration order, each with
// its virtual key code and its text. "return" and "delete" carry a trailing
// underscore here, being C++ keywords.
#define ZUVO_KEYEVENT_KEYS(ENTRY) \
    ENTRY(a, 0, u"a") \
    ENTRY(b, 11, u"b") \
    ENTRY(c, 8, u"c") \
    ENTRY(d, 2, u"d") \
    ENTRY(e, 14, u"e") \
    ENTRY(f, 3, u"f") \
    ENTRY(g, 5, u"g") \
    ENTRY(h, 4, u"h") \
    ENTRY(i, 34, u"i") \
    ENTRY(j, 38, u"j") \
    ENTRY(k, 40, u"k") \
    ENTRY(l, 37, u"l") \
    ENTRY(m, 46, u"m") \
    ENTRY(n, 45, u"n") \
    ENTRY(o, 31, u"o") \
    ENTRY(p, 35, u"p") \
    ENTRY(q, 12, u"q") \
    ENTRY(r, 15, u"r") \
    ENTRY(s, 1, u"s") \
    ENTRY(t, 17, u"t") \
    ENTRY(u, 32, u"u") \
    ENTRY(v, 9, u"v") \
    ENTRY(w, 13, u"w") \
    ENTRY(x, 7, u"x") \
    ENTRY(y, 16, u"y") \
    ENTRY(z, 6, u"z") \
    ENTRY(zero, 29, u"0") \
    ENTRY(one, 18, u"1") \
    ENTRY(two, 19, u"2") \
    ENTRY(three, 20, u"3") \
    ENTRY(four, 21, u"4") \
    ENTRY(five, 23, u"5") \
    ENTRY(six, 22, u"6") \
    ENTRY(seven, 26, u"7") \
    ENTRY(eight, 28, u"8") \
    ENTRY(nine, 25, u"9") \
    ENTRY(minus, 27, u"-") \
    ENTRY(equal, 24, u"=") \
    ENTRY(leftBracket, 33, u"[") \
    ENTRY(rightBracket, 30, u"]") \
    ENTRY(backslash, 42, u"\\") \
    ENTRY(semicolon, 41, u";") \
    ENTRY(quote, 39, u"'") \
    ENTRY(comma, 43, u",") \
    ENTRY(period, 47, u".") \
    ENTRY(slash, 44, u"/") \
    ENTRY(grave, 50, u"`") \
    ENTRY(keypadDecimal, 65, u".") \
    ENTRY(keypadMultiply, 67, u"*") \
    ENTRY(keypadPlus, 69, u"+") \
    ENTRY(keypadClear, 71, u"\u2327") \
    ENTRY(keypadDivide, 75, u"\u00F7") \
    ENTRY(keypadEnter, 76, u"\n") \
    ENTRY(keypadMinus, 78, u"-") \
    ENTRY(keypadEquals, 81, u"=") \
    ENTRY(keypad0, 82, u"0") \
    ENTRY(keypad1, 83, u"1") \
    ENTRY(keypad2, 84, u"2") \
    ENTRY(keypad3, 85, u"3") \
    ENTRY(keypad4, 86, u"4") \
    ENTRY(keypad5, 87, u"5") \
    ENTRY(keypad6, 88, u"6") \
    ENTRY(keypad7, 89, u"7") \
    ENTRY(keypad8, 91, u"8") \
    ENTRY(keypad9, 92, u"9") \
    ENTRY(return_, 36, u"\n") \
    ENTRY(tab, 48, u"\t") \
    ENTRY(space, 49, u" ") \
    ENTRY(delete_, 51, u"\u232B") \
    ENTRY(forwardDelete, 117, u"\u2326") \
    ENTRY(escape, 53, u"\u238B") \
    ENTRY(volumeUp, 72, u"\U0010FFEE") \
    ENTRY(volumeDown, 73, u"\U0010FFEE") \
    ENTRY(mute, 74, u"\U0010FFEE") \
    ENTRY(home, 115, u"\u21F1") \
    ENTRY(end, 119, u"\u21F2") \
    ENTRY(pageUp, 116, u"\u21DE") \
    ENTRY(pageDown, 121, u"\u21DF") \
    ENTRY(leftArrow, 123, u"\u2190") \
    ENTRY(rightArrow, 124, u"\u2192") \
    ENTRY(downArrow, 125, u"\u2193") \
    ENTRY(upArrow, 126, u"\u2191") \
    ENTRY(f1, 122, u"F1") \
    ENTRY(f2, 120, u"F2") \
    ENTRY(f3, 99, u"F3") \
    ENTRY(f4, 118, u"F4") \
    ENTRY(f5, 96, u"F5") \
    ENTRY(f6, 97, u"F6") \
    ENTRY(f7, 98, u"F7") \
    ENTRY(f8, 100, u"F8") \
    ENTRY(f9, 101, u"F9") \
    ENTRY(f10, 109, u"F10") \
    ENTRY(f11, 103, u"F11") \
    ENTRY(f12, 111, u"F12") \
    ENTRY(f13, 105, u"F13") \
    ENTRY(f14, 107, u"F14") \
    ENTRY(f15, 113, u"F15") \
    ENTRY(f16, 106, u"F16") \
    ENTRY(f17, 64, u"F17") \
    ENTRY(f18, 79, u"F18") \
    ENTRY(f19, 80, u"F19") \
    ENTRY(f20, 90, u"F20") \
    ENTRY(isoSection, 10, u"\u00A7") \
    ENTRY(jisYen, 93, u"\u00A5") \
    ENTRY(jisUnderscore, 94, u"_") \
    ENTRY(jisKeypadComma, 95, u",") \
    ENTRY(jisEisu, 102, u"\u82F1\u6570") \
    ENTRY(jisKana, 104, u"\u304B\u306A")

// One synthetic key press: a key and the modifiers held with it, in the
// order given.
struct KeyEvent {
    enum class Key {
#define ZUVO_KEYEVENT_KEY_CASE(name, code, text) name,
        ZUVO_KEYEVENT_KEYS(ZUVO_KEYEVENT_KEY_CASE)
#undef ZUVO_KEYEVENT_KEY_CASE
    };

    // The modifiers a synthetic key event can carry, in declaration order.
    enum class Modifier { capsLock, command, control, function, help, numPad, option, shift };

    Key key;
    QList<Modifier> modifiers;

    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

namespace KeyEventKeys {
// Every key, in declaration order.
QList<KeyEvent::Key> allCases();
// The virtual key code.
int rawValue(KeyEvent::Key key);
QString stringValue(KeyEvent::Key key);
// The first key in declaration order whose text equals text, both lower-cased.
std::optional<KeyEvent::Key> FromString(const QString& text);
} // namespace KeyEventKeys

namespace KeyEventModifiers {
// The modifier's event flag bit.
quint64 rawValue(KeyEvent::Modifier modifier);
// The flags of a list of modifiers: their bits OR-ed, 0 for none.
quint64 flags(const QList<KeyEvent::Modifier>& modifiers);
} // namespace KeyEventModifiers

// The codes with which the macro code learns which modifier key is held alone.
enum class ModifierKeyEnum : qint32 { None = 0, FnKey = 1, Shift = 2, Control = 4, Option = 8, Command = 16 };

namespace ModifierKeys {
std::optional<ModifierKeyEnum> FromRawValue(qint32 rawValue);
// The code of the one modifier (Option, Command, Control, Fn or Shift, in
// that order) held with no other device-independent flag set; None for any
// other combination, Caps Lock included.
ModifierKeyEnum HeldAlone(quint64 modifierFlags);
} // namespace ModifierKeys

// The error of the key sender; its description is its message.
class KeySenderError : public std::exception {
public:
    explicit KeySenderError(QString message) : message(std::move(message)), utf8(this->message.toStdString()) {}

    const QString message;
    QString errorDescription() const { return message; }
    const char* what() const noexcept override { return utf8.c_str(); }

private:
    std::string utf8;
};

} // namespace zuvo
