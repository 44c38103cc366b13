// Key codes, the keys and modifiers of synthetic key presses, the modifier
// codes of the macro code and the key sender's error.
#include "commands/KeyEvent.h"
#include "commands/KeySender.h"
#include "commands/NSKey.h"

#include <gtest/gtest.h>

#include <set>

using namespace zuvo;

namespace {

// The 154 cases must each survive a trip through RawValue and FromRawValue. Putting every raw
// value in a set and finding 154 there proves that no two cases share a code. The front and back
// checks pin down the order of AllCases, which runs from A to ModeSwitch.
TEST(NSKey, EveryCaseComesBackFromItsRawValueAndNoTwoShareOne)
{
    EXPECT_EQ(NSKeys::AllCases.size(), 154u);
    std::set<quint16> raws;
    for (NSKey key : NSKeys::AllCases) {
        EXPECT_EQ(NSKeys::FromRawValue(NSKeys::RawValue(key)), key) << NSKeys::Name(key).toStdString();
        raws.insert(NSKeys::RawValue(key));
    }
    EXPECT_EQ(raws.size(), 154u);
    EXPECT_EQ(NSKeys::AllCases.front(), NSKey::A);
    EXPECT_EQ(NSKeys::AllCases.back(), NSKey::ModeSwitch);
}

// Holds one raw code and what FromRawValue should give back for it: the matching case, or nullopt
// when no case has that code.
struct RawCase {
    quint16 raw;
    std::optional<NSKey> key;
};

class NSKeyFromRawValue : public ::testing::TestWithParam<RawCase> {};

TEST_P(NSKeyFromRawValue, NamesTheKeyOrNone)
{
    EXPECT_EQ(NSKeys::FromRawValue(GetParam().raw), GetParam().key);
}

// The hits include neighbours whose codes are not in name order, such as D5 at 23 and D6 at 22.
// The misses sit between or just past real codes, for example 0xF728 and 0xF748 next to F35 and
// ModeSwitch, so a lookup that guessed by range would fail.
INSTANTIATE_TEST_SUITE_P(
    Values, NSKeyFromRawValue,
    ::testing::Values(RawCase{0, NSKey::A}, RawCase{23, NSKey::D5}, RawCase{22, NSKey::D6}, RawCase{91, NSKey::Keypad8},
                      RawCase{51, NSKey::Delete}, RawCase{117, NSKey::ForwardDelete}, RawCase{0xF700, NSKey::UpArrow},
                      RawCase{0xF726, NSKey::F35}, RawCase{0xF747, NSKey::ModeSwitch}, RawCase{10, std::nullopt},
                      RawCase{52, std::nullopt}, RawCase{90, std::nullopt}, RawCase{126, std::nullopt},
                      RawCase{0xF728, std::nullopt}, RawCase{0xF748, std::nullopt}, RawCase{0xFFFF, std::nullopt}));

// Name gives the case's identifier as text. Hex gives upper-case digits padded to at least two and
// no further, so A is "00" and M (raw 46) is "2E", while UpArrow stays "F700".
TEST(NSKey, NamesAndHexDigits)
{
    EXPECT_EQ(NSKeys::Name(NSKey::KeypadEnter), QStringLiteral("KeypadEnter"));
    EXPECT_EQ(NSKeys::Name(NSKey::D1), QStringLiteral("D1"));
    EXPECT_EQ(NSKeys::Name(NSKey::Return), QStringLiteral("Return"));
    EXPECT_EQ(NSKeys::Hex(NSKey::A), QStringLiteral("00"));
    EXPECT_EQ(NSKeys::Hex(NSKey::M), QStringLiteral("2E"));
    EXPECT_EQ(NSKeys::Hex(NSKey::Space), QStringLiteral("31"));
    EXPECT_EQ(NSKeys::Hex(NSKey::Period), QStringLiteral("2F"));
    EXPECT_EQ(NSKeys::Hex(NSKey::UpArrow), QStringLiteral("F700"));
}

// KeyEvent::Key is a separate list of 108 keys with its own lower-case names. The raw values
// checked here agree with NSKey: m is 46 like NSKey::M ("2E"), and five is 23 like NSKey::D5. The
// text of a key may be a symbol, a name or non-ASCII. The mute text is a code point outside the
// Basic Multilingual Plane, so it is built with fromUcs4.
TEST(KeyEventKey, CodesAndTexts)
{
    const QList<KeyEvent::Key> keys = KeyEventKeys::allCases();
    ASSERT_EQ(keys.size(), 108);
    EXPECT_EQ(keys.front(), KeyEvent::Key::a);
    EXPECT_EQ(keys.back(), KeyEvent::Key::jisKana);
    EXPECT_EQ(KeyEventKeys::rawValue(KeyEvent::Key::m), 46);
    EXPECT_EQ(KeyEventKeys::rawValue(KeyEvent::Key::five), 23);
    EXPECT_EQ(KeyEventKeys::rawValue(KeyEvent::Key::f17), 64);
    EXPECT_EQ(KeyEventKeys::stringValue(KeyEvent::Key::backslash), QStringLiteral("\\"));
    EXPECT_EQ(KeyEventKeys::stringValue(KeyEvent::Key::f12), QStringLiteral("F12"));
    EXPECT_EQ(KeyEventKeys::stringValue(KeyEvent::Key::jisEisu), QString::fromUtf16(u"\u82F1\u6570"));
    EXPECT_EQ(KeyEventKeys::stringValue(KeyEvent::Key::mute), QString::fromUcs4(U"\U0010FFEE"));
}

// One text and the key FromString should find for it, or nullopt.
struct TextCase {
    QString text;
    std::optional<KeyEvent::Key> key;
};

class KeyEventKeyFromText : public ::testing::TestWithParam<TextCase> {};

// Matching ignores case, so "A" and "a" both give a, and "F1" and "f1" both give f1. When several
// keys share a text, the earliest in allCases wins, which is why "\n" gives keypadEnter. Empty,
// unknown and multi-character texts give nullopt.
TEST_P(KeyEventKeyFromText, TakesTheFirstKeyWithThatText)
{
    EXPECT_EQ(KeyEventKeys::FromString(GetParam().text), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, KeyEventKeyFromText,
    ::testing::Values(TextCase{QStringLiteral("A"), KeyEvent::Key::a}, TextCase{QStringLiteral("a"), KeyEvent::Key::a},
                      TextCase{QStringLiteral("F1"), KeyEvent::Key::f1}, TextCase{QStringLiteral("f1"), KeyEvent::Key::f1},
                      TextCase{QStringLiteral("\n"), KeyEvent::Key::keypadEnter},
                      TextCase{QStringLiteral("0"), KeyEvent::Key::zero}, TextCase{QStringLiteral("."), KeyEvent::Key::period},
                      TextCase{QStringLiteral("-"), KeyEvent::Key::minus}, TextCase{QStringLiteral("="), KeyEvent::Key::equal},
                      TextCase{QStringLiteral(","), KeyEvent::Key::comma}, TextCase{QString(), std::nullopt},
                      TextCase{QStringLiteral("ab"), std::nullopt}, TextCase{QStringLiteral("!"), std::nullopt}));

// flags ORs the raw bit of each listed modifier, so repeats collapse and order does not matter.
// For example, command (0x100000) with shift (0x20000) gives 0x120000, and all eight modifiers
// together fill 0xFF0000.
TEST(KeyEventModifier, FlagsOfAListAreTheirBitsOred)
{
    using M = KeyEvent::Modifier;
    EXPECT_EQ(KeyEventModifiers::flags({}), 0u);
    EXPECT_EQ(KeyEventModifiers::flags({M::shift, M::shift}), 0x20000u);
    EXPECT_EQ(KeyEventModifiers::flags({M::command, M::shift}), 0x120000u);
    EXPECT_EQ(KeyEventModifiers::flags({M::shift, M::command}), 0x120000u);
    EXPECT_EQ(KeyEventModifiers::flags({M::capsLock, M::command, M::control, M::function, M::help, M::numPad, M::option,
                                        M::shift}),
              0xFF0000u);
    EXPECT_EQ(KeyEventModifiers::rawValue(M::function), 0x800000u);
    EXPECT_EQ(KeyEventModifiers::rawValue(M::numPad), 0x200000u);
}

// FromRawValue accepts only the listed codes. Values in between (3), above (32) and negative (-1)
// give nullopt rather than being clamped.
TEST(ModifierKeyEnum, OnlyTheSixCodesAreCodes)
{
    EXPECT_EQ(ModifierKeys::FromRawValue(16), ModifierKeyEnum::Command);
    EXPECT_EQ(ModifierKeys::FromRawValue(0), ModifierKeyEnum::None);
    EXPECT_EQ(ModifierKeys::FromRawValue(1), ModifierKeyEnum::FnKey);
    EXPECT_EQ(ModifierKeys::FromRawValue(3), std::nullopt);
    EXPECT_EQ(ModifierKeys::FromRawValue(32), std::nullopt);
    EXPECT_EQ(ModifierKeys::FromRawValue(-1), std::nullopt);
}

// One set of event modifier flags and the single code HeldAlone should report for it.
struct HeldCase {
    quint64 flags;
    ModifierKeyEnum code;
};

class ModifierHeldAlone : public ::testing::TestWithParam<HeldCase> {};

TEST_P(ModifierHeldAlone, GivesTheCodeOfTheOneModifierHeld)
{
    EXPECT_EQ(ModifierKeys::HeldAlone(GetParam().flags), GetParam().code);
}

// Exactly one of the five modifier bits gives its code, and no bits give None. Any pair, such as
// Command with Shift (0x120000) or Shift with a neighbouring bit (0x30000), also gives None rather
// than either code.
INSTANTIATE_TEST_SUITE_P(
    Flags, ModifierHeldAlone,
    ::testing::Values(HeldCase{0x80000, ModifierKeyEnum::Option}, HeldCase{0x100000, ModifierKeyEnum::Command},
                      HeldCase{0x40000, ModifierKeyEnum::Control}, HeldCase{0x800000, ModifierKeyEnum::FnKey},
                      HeldCase{0x20000, ModifierKeyEnum::Shift}, HeldCase{0, ModifierKeyEnum::None},
                      // Device-dependent bits (which side) do not count.
                      HeldCase{0x80000 | 0x20, ModifierKeyEnum::Option},
                      HeldCase{0x120000, ModifierKeyEnum::None}, HeldCase{0x30000, ModifierKeyEnum::None},
                      HeldCase{0x300000, ModifierKeyEnum::None}));

// The description is exactly the stored message, even when it is empty, and what() returns the
// same text as a C string.
TEST(KeySenderError, ItsDescriptionIsItsMessage)
{
    const KeySenderError empty{QString()};
    EXPECT_TRUE(empty.errorDescription().isEmpty());
    const KeySenderError error(QStringLiteral("No frontmost application exists."));
    EXPECT_EQ(error.errorDescription(), QStringLiteral("No frontmost application exists."));
    EXPECT_STREQ(error.what(), "No frontmost application exists.");
}

// Building from text makes one event per character, and an upper-case letter becomes its
// lower-case key with shift. A character no key types makes the constructor throw KeySenderError,
// so reaching ADD_FAILURE means it did not throw.
TEST(KeySender, KeysFromTextShiftTheUpperCaseOnes)
{
    const KeySender sender(QStringLiteral("Hi"));
    EXPECT_EQ(sender.events, (QList<KeyEvent>{{KeyEvent::Key::h, {KeyEvent::Modifier::shift}}, {KeyEvent::Key::i, {}}}));
    try {
        KeySender failing(QStringLiteral("Hi!"));
        ADD_FAILURE() << "no key types an exclamation mark";
    } catch (const KeySenderError& error) {
        EXPECT_EQ(error.message, QStringLiteral("Invalid character. Cannot create key event."));
    }
}

// Building from one key gives a single event carrying all the given modifiers, and their flags OR
// to 0x120000 as in the flags test.
TEST(KeySender, OneKeyWithModifiers)
{
    const KeySender sender(KeyEvent::Key::m, {KeyEvent::Modifier::command, KeyEvent::Modifier::shift});
    ASSERT_EQ(sender.events.size(), 1);
    EXPECT_EQ(sender.events.front().key, KeyEvent::Key::m);
    EXPECT_EQ(KeyEventModifiers::flags(sender.events.front().modifiers), 0x120000u);
}

} // namespace
