/*
 * Backs the key functions declared in the header with one array built from the key-list macro.
 * KeyEventKeys looks keys up in that array, by enum value directly or by text with a linear scan.
 * KeyEventModifiers turns modifier lists into event flag bits, and ModifierKeys maps raw codes and
 * held flags back to ModifierKeyEnum.
 */
#include "commands/KeyEvent.h"

#include <zuvo/addin.h>

#include "platform/KeyCodes.h"

#include <iterator>

namespace zuvo {

namespace {

struct KeyEntry {
    KeyEvent::Key key;
    int code;
    const char16_t* text;
};

// The array is built from the same macro as the Key enum, so entry i is the key whose enum value
// is i. EntryOf relies on that to index without searching.
constexpr KeyEntry KeyEntries[] = {
#define ZUVO_KEYEVENT_KEY_ENTRY(name, code, text) {KeyEvent::Key::name, code, text},
    ZUVO_KEYEVENT_KEYS(ZUVO_KEYEVENT_KEY_ENTRY)
#undef ZUVO_KEYEVENT_KEY_ENTRY
};

const KeyEntry& EntryOf(KeyEvent::Key key)
{
    return KeyEntries[static_cast<std::size_t>(key)];
}

} // namespace

namespace KeyEventKeys {

QList<KeyEvent::Key> allCases()
{
    QList<KeyEvent::Key> keys;
    keys.reserve(static_cast<qsizetype>(std::size(KeyEntries)));
    for (const KeyEntry& entry : KeyEntries)
        keys.append(entry.key);
    return keys;
}

int rawValue(KeyEvent::Key key)
{
    return EntryOf(key).code;
}

QString stringValue(KeyEvent::Key key)
{
    return QString::fromUtf16(EntryOf(key).text);
}

// The match ignores case, so "A" finds key a. When several keys share a text, the earlier one in
// the table wins: "." gives period rather than keypadDecimal, and "\n" gives keypadEnter rather
// than return_.
std::optional<KeyEvent::Key> FromString(const QString& text)
{
    const QString wanted = text.toLower();
    for (const KeyEntry& entry : KeyEntries) {
        if (QString::fromUtf16(entry.text).toLower() == wanted)
            return entry.key;
    }
    return std::nullopt;
}

} // namespace KeyEventKeys

namespace KeyEventModifiers {

quint64 rawValue(KeyEvent::Modifier modifier)
{
    switch (modifier) {
    case KeyEvent::Modifier::capsLock:
        return MacModifier::CapsLock;
    case KeyEvent::Modifier::command:
        return MacModifier::Command;
    case KeyEvent::Modifier::control:
        return MacModifier::Control;
    case KeyEvent::Modifier::function:
        return MacModifier::Function;
    case KeyEvent::Modifier::help:
        return MacModifier::Help;
    case KeyEvent::Modifier::numPad:
        return MacModifier::NumericPad;
    case KeyEvent::Modifier::option:
        return MacModifier::Option;
    case KeyEvent::Modifier::shift:
        return MacModifier::Shift;
    }
    // Reached only for a value outside the enumerators, which then adds no bit.
    return 0;
}

quint64 flags(const QList<KeyEvent::Modifier>& modifiers)
{
    quint64 result = 0;
    for (KeyEvent::Modifier modifier : modifiers)
        result |= rawValue(modifier);
    return result;
}

} // namespace KeyEventModifiers

namespace ModifierKeys {

std::optional<ModifierKeyEnum> FromRawValue(qint32 rawValue)
{
    // Any code outside the listed constants gives nullopt, never an enum value without an
    // enumerator.
    switch (rawValue) {
    case ZUVO_MODIFIER_NONE:
    case ZUVO_MODIFIER_FN:
    case ZUVO_MODIFIER_SHIFT:
    case ZUVO_MODIFIER_CONTROL:
    case ZUVO_MODIFIER_OPTION:
    case ZUVO_MODIFIER_COMMAND:
        return static_cast<ModifierKeyEnum>(rawValue);
    default:
        return std::nullopt;
    }
}

ModifierKeyEnum HeldAlone(quint64 modifierFlags)
{
    // Bits outside the device-independent mask are dropped before the exact comparisons. Because
    // each comparison needs an exact match, Shift held with Command gives None.
    const quint64 flags = modifierFlags & MacModifier::DeviceIndependentMask;
    if (flags == MacModifier::Option)
        return ModifierKeyEnum::Option;
    if (flags == MacModifier::Command)
        return ModifierKeyEnum::Command;
    if (flags == MacModifier::Control)
        return ModifierKeyEnum::Control;
    if (flags == MacModifier::Function)
        return ModifierKeyEnum::FnKey;
    if (flags == MacModifier::Shift)
        return ModifierKeyEnum::Shift;
    return ModifierKeyEnum::None;
}

} // namespace ModifierKeys

} // namespace zuvo
