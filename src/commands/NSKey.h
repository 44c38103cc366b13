#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

namespace zuvo {

// The keys of a Mac keyboard by their 16-bit codes, in declaration order:
// letters, digits, punctuation and the keypad (virtual key codes), the keys
// that do not depend on the layout (virtual key codes), then the function and
// navigation keys (AppKit's function-key character codes from 0xF700, except
// Delete, which keeps its virtual key code 51). Key events arrive as virtual
// key codes below 0x80, so the arrows (123 to 126) and the function keys
// convert to no key.
#define ZUVO_NSKEYS(ENTRY) \
    ENTRY(A, 0x00) \
    ENTRY(S, 0x01) \
    ENTRY(D, 0x02) \
    ENTRY(F, 0x03) \
    ENTRY(H, 0x04) \
    ENTRY(G, 0x05) \
    ENTRY(Z, 0x06) \
    ENTRY(X, 0x07) \
    ENTRY(C, 0x08) \
    ENTRY(V, 0x09) \
    ENTRY(B, 0x0B) \
    ENTRY(Q, 0x0C) \
    ENTRY(W, 0x0D) \
    ENTRY(E, 0x0E) \
    ENTRY(R, 0x0F) \
    ENTRY(Y, 0x10) \
    ENTRY(T, 0x11) \
    ENTRY(D1, 0x12) \
    ENTRY(D2, 0x13) \
    ENTRY(D3, 0x14) \
    ENTRY(D4, 0x15) \
    ENTRY(D6, 0x16) \
    ENTRY(D5, 0x17) \
    ENTRY(Equal, 0x18) \
    ENTRY(D9, 0x19) \
    ENTRY(D7, 0x1A) \
    ENTRY(Minus, 0x1B) \
    ENTRY(D8, 0x1C) \
    ENTRY(D0, 0x1D) \
    ENTRY(RightBracket, 0x1E) \
    ENTRY(O, 0x1F) \
    ENTRY(U, 0x20) \
    ENTRY(LeftBracket, 0x21) \
    ENTRY(I, 0x22) \
    ENTRY(P, 0x23) \
    ENTRY(L, 0x25) \
    ENTRY(J, 0x26) \
    ENTRY(Quote, 0x27) \
    ENTRY(K, 0x28) \
    ENTRY(Semicolon, 0x29) \
    ENTRY(Backslash, 0x2A) \
    ENTRY(Comma, 0x2B) \
    ENTRY(Slash, 0x2C) \
    ENTRY(N, 0x2D) \
    ENTRY(M, 0x2E) \
    ENTRY(Period, 0x2F) \
    ENTRY(Grave, 0x32) \
    ENTRY(KeypadDecimal, 0x41) \
    ENTRY(KeypadMultiply, 0x43) \
    ENTRY(KeypadPlus, 0x45) \
    ENTRY(KeypadClear, 0x47) \
    ENTRY(KeypadDivide, 0x4B) \
    ENTRY(KeypadEnter, 0x4C) \
    ENTRY(KeypadMinus, 0x4E) \
    ENTRY(KeypadEquals, 0x51) \
    ENTRY(Keypad0, 0x52) \
    ENTRY(Keypad1, 0x53) \
    ENTRY(Keypad2, 0x54) \
    ENTRY(Keypad3, 0x55) \
    ENTRY(Keypad4, 0x56) \
    ENTRY(Keypad5, 0x57) \
    ENTRY(Keypad6, 0x58) \
    ENTRY(Keypad7, 0x59) \
    ENTRY(Keypad8, 0x5B) \
    ENTRY(Keypad9, 0x5C) \
    ENTRY(Return, 0x24) \
    ENTRY(Tab, 0x30) \
    ENTRY(Space, 0x31) \
    ENTRY(Escape, 0x35) \
    ENTRY(Command, 0x37) \
    ENTRY(Shift, 0x38) \
    ENTRY(CapsLock, 0x39) \
    ENTRY(Option, 0x3A) \
    ENTRY(Control, 0x3B) \
    ENTRY(RightShift, 0x3C) \
    ENTRY(RightOption, 0x3D) \
    ENTRY(RightControl, 0x3E) \
    ENTRY(Function, 0x3F) \
    ENTRY(VolumeUp, 0x48) \
    ENTRY(VolumeDown, 0x49) \
    ENTRY(Mute, 0x4A) \
    ENTRY(ForwardDelete, 0x75) \
    ENTRY(UpArrow, 0xF700) \
    ENTRY(DownArrow, 0xF701) \
    ENTRY(LeftArrow, 0xF702) \
    ENTRY(RightArrow, 0xF703) \
    ENTRY(F1, 0xF704) \
    ENTRY(F2, 0xF705) \
    ENTRY(F3, 0xF706) \
    ENTRY(F4, 0xF707) \
    ENTRY(F5, 0xF708) \
    ENTRY(F6, 0xF709) \
    ENTRY(F7, 0xF70A) \
    ENTRY(F8, 0xF70B) \
    ENTRY(F9, 0xF70C) \
    ENTRY(F10, 0xF70D) \
    ENTRY(F11, 0xF70E) \
    ENTRY(F12, 0xF70F) \
    ENTRY(F13, 0xF710) \
    ENTRY(F14, 0xF711) \
    ENTRY(F15, 0xF712) \
    ENTRY(F16, 0xF713) \
    ENTRY(F17, 0xF714) \
    ENTRY(F18, 0xF715) \
    ENTRY(F19, 0xF716) \
    ENTRY(F20, 0xF717) \
    ENTRY(F21, 0xF718) \
    ENTRY(F22, 0xF719) \
    ENTRY(F23, 0xF71A) \
    ENTRY(F24, 0xF71B) \
    ENTRY(F25, 0xF71C) \
    ENTRY(F26, 0xF71D) \
    ENTRY(F27, 0xF71E) \
    ENTRY(F28, 0xF71F) \
    ENTRY(F29, 0xF720) \
    ENTRY(F30, 0xF721) \
    ENTRY(F31, 0xF722) \
    ENTRY(F32, 0xF723) \
    ENTRY(F33, 0xF724) \
    ENTRY(F34, 0xF725) \
    ENTRY(F35, 0xF726) \
    ENTRY(Insert, 0xF727) \
    ENTRY(Delete, 0x33) \
    ENTRY(Home, 0xF729) \
    ENTRY(Begin, 0xF72A) \
    ENTRY(End, 0xF72B) \
    ENTRY(PageUp, 0xF72C) \
    ENTRY(PageDown, 0xF72D) \
    ENTRY(PrintScreen, 0xF72E) \
    ENTRY(ScrollLock, 0xF72F) \
    ENTRY(Pause, 0xF730) \
    ENTRY(SysReq, 0xF731) \
    ENTRY(Break, 0xF732) \
    ENTRY(Reset, 0xF733) \
    ENTRY(Stop, 0xF734) \
    ENTRY(Menu, 0xF735) \
    ENTRY(User, 0xF736) \
    ENTRY(System, 0xF737) \
    ENTRY(Print, 0xF738) \
    ENTRY(ClearLine, 0xF739) \
    ENTRY(ClearDisplay, 0xF73A) \
    ENTRY(InsertLine, 0xF73B) \
    ENTRY(DeleteLine, 0xF73C) \
    ENTRY(InsertChar, 0xF73D) \
    ENTRY(DeleteChar, 0xF73E) \
    ENTRY(Prev, 0xF73F) \
    ENTRY(Next, 0xF740) \
    ENTRY(Select, 0xF741) \
    ENTRY(Execute, 0xF742) \
    ENTRY(Undo, 0xF743) \
    ENTRY(Redo, 0xF744) \
    ENTRY(Find, 0xF745) \
    ENTRY(Help, 0xF746) \
    ENTRY(ModeSwitch, 0xF747)

enum class NSKey : quint16 {
#define ZUVO_NSKEY_CASE(name, value) name = value,
    ZUVO_NSKEYS(ZUVO_NSKEY_CASE)
#undef ZUVO_NSKEY_CASE
};

namespace NSKeys {

// Every case, in declaration order.
inline constexpr std::array AllCases = {
#define ZUVO_NSKEY_ITEM(name, value) NSKey::name,
    ZUVO_NSKEYS(ZUVO_NSKEY_ITEM)
#undef ZUVO_NSKEY_ITEM
};

// The case with that raw value, or none.
std::optional<NSKey> FromRawValue(quint16 rawValue);

constexpr quint16 RawValue(NSKey key) { return static_cast<quint16>(key); }

// The case's name exactly as declared: "A", "D1", "KeypadEnter".
QString Name(NSKey key);

// The key as a key sequence writes it: "%02X" of its raw value.
QString Hex(NSKey key);

} // namespace NSKeys

} // namespace zuvo
