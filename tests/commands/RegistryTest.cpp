// The command registry on its own (no built-in table): registering, extra
// shortcuts, binding the host's actions, and matching typed sequences.
#include "commands/SelectionContext.h"
#include "CommandsTestSupport.h"
#include "platform/KeyCodes.h"
#include "core/SettingsHelper.h"
#include "commands/ShortcutManager.h"

#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// The same environment as the other registry tests. These tests share static registry state and
// use distinct ids.
const auto* environment = ::testing::AddGlobalTestEnvironment(new CommandsEnvironment);

// The prefix that AddRibbonItem puts before each of its logged messages, which lets the tests
// count one message exactly.
const QString AddFunction =
    QStringLiteral("[AddRibbonItem(id:name:modifierKey:keySequence:action:handledByZuvo:shownInSeachbar:)]");

RibbonItemRef Registered(const QString& id)
{
    // value() returns an empty reference for an unknown id, so callers can test the result as
    // false.
    return StaticHelper::RibbonItems.value(id);
}

RibbonItemRef Mapped(quint64 modifiers, const QString& sequence)
{
    // shortcutsDict is keyed by the pair of modifier flags and the hex key sequence, and an
    // unmapped pair gives an empty reference.
    return ShortcutManager::shortcutsDict.value({modifiers, sequence});
}

bool InSearchBar(const QString& id)
{
    // A linear scan by ID, since SearchBarItems is an ordered list of references rather than a
    // map.
    for (const RibbonItemRef& item : StaticHelper::SearchBarItems) {
        if (item->ID == id)
            return true;
    }
    return false;
}

// A ("00") and X ("07") join into "0007". The registry by id, the shortcut map and the end of the
// search bar list must all hold the same object, not copies. The readable text writes the
// modifiers and then the key names run together.
TEST(Registry, ACommandWithAShortcutIsInAllThreeViewsAsOneObject)
{
    const auto searchBarBefore = StaticHelper::SearchBarItems.size();
    ShortcutManager::AddRibbonItem(QStringLiteral("regAlign"), QStringLiteral("Align"), Control, {NSKey::A, NSKey::X},
                                   nullptr);
    const RibbonItemRef item = Registered(QStringLiteral("regAlign"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->CharSequence, QStringLiteral("0007"));
    EXPECT_EQ(item->ModifierKey, Control);
    EXPECT_EQ(item->UserReadableString, QStringLiteral("CTRL+AX"));
    EXPECT_EQ(Mapped(Control, QStringLiteral("0007")), item);
    ASSERT_EQ(StaticHelper::SearchBarItems.size(), searchBarBefore + 1);
    EXPECT_EQ(StaticHelper::SearchBarItems.back(), item);
    EXPECT_EQ(ShortcutManager::ShortcutsDictKey({Control, QStringLiteral("0007")}).description(),
              QStringLiteral("([control], 0007)"));
}

// The second call, with other keys, and the third, with none, are both ignored. The first item
// keeps its name and its sequence for Q ("0C"), and neither the search bar nor the shortcut map
// grows.
TEST(Registry, TheFirstRegistrationOfAnIdStays)
{
    ShortcutManager::AddRibbonItem(QStringLiteral("regTwice"), QStringLiteral("First"), Option | Shift, {NSKey::Q},
                                   nullptr);
    const auto searchBarSize = StaticHelper::SearchBarItems.size();
    const auto shortcuts = ShortcutManager::shortcutsDict.size();
    ShortcutManager::AddRibbonItem(QStringLiteral("regTwice"), QStringLiteral("Second"), Option | Shift, {NSKey::W},
                                   nullptr);
    ShortcutManager::AddRibbonItem(QStringLiteral("regTwice"), QStringLiteral("Third"));
    EXPECT_EQ(Registered(QStringLiteral("regTwice"))->Name, QStringLiteral("First"));
    EXPECT_EQ(Registered(QStringLiteral("regTwice"))->CharSequence, QStringLiteral("0C"));
    EXPECT_EQ(StaticHelper::SearchBarItems.size(), searchBarSize);
    EXPECT_EQ(ShortcutManager::shortcutsDict.size(), shortcuts);
    // Reported only in production builds once a user has signed in.
    EXPECT_EQ(LogCount(QStringLiteral("Shortcut Id (regTwice already exists!")), 0);
}

// An empty list and an eleventh key are refused, so neither item is registered. Exactly ten keys
// are accepted: ten J keys give "26" ten times, 20 characters. Each refusal logs its own message
// once.
TEST(Registry, AnEmptyOrTooLongSequenceRegistersNothing)
{
    ShortcutManager::AddRibbonItem(QStringLiteral("regEmpty"), QStringLiteral("Empty"), Option, {}, nullptr);
    EXPECT_FALSE(Registered(QStringLiteral("regEmpty")));

    const QList<NSKey> ten(10, NSKey::J);
    ShortcutManager::AddRibbonItem(QStringLiteral("regTen"), QStringLiteral("Ten"), Option, ten, nullptr);
    EXPECT_EQ(Registered(QStringLiteral("regTen"))->CharSequence, QStringLiteral("26").repeated(10));
    ShortcutManager::AddRibbonItem(QStringLiteral("regEleven"), QStringLiteral("Eleven"), Option, ten + QList{NSKey::K},
                                   nullptr);
    EXPECT_FALSE(Registered(QStringLiteral("regEleven")));

    const QString log = LogSoFar();
    EXPECT_EQ(log.count(AddFunction + QStringLiteral(": \n\tKeySequence cannot be empty!")), 1);
    EXPECT_EQ(log.count(AddFunction + QStringLiteral(": \n\tKeySequence cannot longer than 10!")), 1);
}

// A taken modifier and sequence pair refuses the whole second command: it is neither registered
// nor in the search bar, and Z,Y ("0610") still maps to the first owner. The log names the owner,
// the refused id, the modifiers and the keys.
TEST(Registry, KeysMappedAlreadyUnderTheSameModifiersRegisterNothing)
{
    ShortcutManager::AddRibbonItem(QStringLiteral("regFirstOwner"), QStringLiteral("Owner"), Command | Option,
                                   {NSKey::Z, NSKey::Y}, nullptr);
    ShortcutManager::AddRibbonItem(QStringLiteral("regSecondOwner"), QStringLiteral("Other"), Command | Option,
                                   {NSKey::Z, NSKey::Y}, nullptr);
    EXPECT_FALSE(Registered(QStringLiteral("regSecondOwner")));
    EXPECT_FALSE(InSearchBar(QStringLiteral("regSecondOwner")));
    EXPECT_EQ(Mapped(Command | Option, QStringLiteral("0610"))->ID, QStringLiteral("regFirstOwner"));
    // Under other modifiers the same keys are free.
    ShortcutManager::AddRibbonItem(QStringLiteral("regThirdOwner"), QStringLiteral("Third"), Command | Option | Shift,
                                   {NSKey::Z, NSKey::Y}, nullptr);
    EXPECT_EQ(Mapped(Command | Option | Shift, QStringLiteral("0610"))->ID, QStringLiteral("regThirdOwner"));
    EXPECT_EQ(LogCount(QStringLiteral("Shorcut's Keys already Exist with Id: regFirstOwner!: regSecondOwner:[option, "
                                      "command] [Z, Y]")),
              1);
}

// A key that is not allowed does not block registration. The command keeps an empty sequence and
// empty readable text and stays in the search bar, but gets no mapping, not even one under an
// empty sequence. The log names the first key that is not allowed.
TEST(Registry, ASequenceThatCannotBeTypedRegistersTheCommandWithoutAShortcut)
{
    const auto shortcuts = ShortcutManager::shortcutsDict.size();
    ShortcutManager::AddRibbonItem(QStringLiteral("regTab"), QStringLiteral("Tab"), Shift, {NSKey::Tab}, nullptr);
    ShortcutManager::AddRibbonItem(QStringLiteral("regGrave"), QStringLiteral("Grave"), Shift, {NSKey::A, NSKey::Grave},
                                   nullptr);
    for (const QString& id : {QStringLiteral("regTab"), QStringLiteral("regGrave")}) {
        const RibbonItemRef item = Registered(id);
        ASSERT_TRUE(item) << id.toStdString();
        EXPECT_TRUE(item->CharSequence.isEmpty());
        EXPECT_TRUE(item->UserReadableString.isEmpty());
        EXPECT_TRUE(InSearchBar(id));
    }
    EXPECT_EQ(ShortcutManager::shortcutsDict.size(), shortcuts);
    EXPECT_FALSE(Mapped(Shift, QString()));
    const QString log = LogSoFar();
    EXPECT_EQ(log.count(QStringLiteral("[CreateHexStringSequence(keySequence:handledByZuvo:)]: \n\tTab is not an allowed key!")), 1);
    EXPECT_EQ(log.count(QStringLiteral("Grave is not an allowed key!")), 1);
}

// Passing false for handledByZuvo skips the allowed-key check, so Tab maps as "30" and the item
// records the flag as false.
TEST(Registry, KeysTheProgramHandlesItselfAreNotChecked)
{
    ShortcutManager::AddRibbonItem(QStringLiteral("regTabOn"), QStringLiteral("Tab on"), Shift, {NSKey::Tab}, nullptr,
                                   false);
    EXPECT_EQ(Registered(QStringLiteral("regTabOn"))->CharSequence, QStringLiteral("30"));
    EXPECT_EQ(Mapped(Shift, QStringLiteral("30"))->ID, QStringLiteral("regTabOn"));
    EXPECT_FALSE(Registered(QStringLiteral("regTabOn"))->HandledByZuvo);
}

// Turning off shownInSeachbar keeps the command and its mapping, where Semicolon is "29", out of
// the search bar only. The overload with a bool hides a command that has no keys, and the plain
// overload shows one with an empty sequence.
TEST(Registry, HiddenCommandsAreRegisteredButNotOfferedInTheSearchBar)
{
    ShortcutManager::AddRibbonItem(QStringLiteral("regHidden"), QStringLiteral("Hidden"), Option, {NSKey::Semicolon},
                                   nullptr, true, false);
    ShortcutManager::AddRibbonItem(QStringLiteral("regHiddenPlain"), QStringLiteral("Hidden"), false);
    ShortcutManager::AddRibbonItem(QStringLiteral("regPlain"), QStringLiteral("Plain"));
    EXPECT_TRUE(Registered(QStringLiteral("regHidden")));
    EXPECT_TRUE(Mapped(Option, QStringLiteral("29")));
    EXPECT_FALSE(InSearchBar(QStringLiteral("regHidden")));
    EXPECT_FALSE(InSearchBar(QStringLiteral("regHiddenPlain")));
    EXPECT_TRUE(InSearchBar(QStringLiteral("regPlain")));
    EXPECT_TRUE(Registered(QStringLiteral("regPlain"))->CharSequence.isEmpty());
}

// AddShortcutToItem maps further keys to the same object but leaves the item's own sequence and
// readable text as they were registered.
TEST(Registry, AFurtherShortcutLeadsToTheSameCommand)
{
    ShortcutManager::AddRibbonItem(QStringLiteral("regMain"), QStringLiteral("Main"), Control, {NSKey::Space}, nullptr);
    const RibbonItemRef item = Registered(QStringLiteral("regMain"));
    ShortcutManager::AddShortcutToItem(item, Command, {NSKey::K});
    EXPECT_EQ(Mapped(Command, QStringLiteral("28")), item);
    EXPECT_EQ(item->UserReadableString, QStringLiteral("CTRL+Space"));
    EXPECT_EQ(item->CharSequence, QStringLiteral("31"));

    // Taken already; and a sequence that cannot be typed maps nothing.
    ShortcutManager::AddRibbonItem(QStringLiteral("regOther"), QStringLiteral("Other"), Control, {NSKey::O}, nullptr);
    // Command+K already belongs to regMain, so regOther's attempt is refused and logged with the
    // owner's id. Escape is not allowed, so the next call adds nothing.
    ShortcutManager::AddShortcutToItem(Registered(QStringLiteral("regOther")), Command, {NSKey::K});
    EXPECT_EQ(Mapped(Command, QStringLiteral("28")), item);
    const auto shortcuts = ShortcutManager::shortcutsDict.size();
    ShortcutManager::AddShortcutToItem(item, Command, {NSKey::Escape});
    EXPECT_EQ(ShortcutManager::shortcutsDict.size(), shortcuts);
    EXPECT_EQ(LogCount(QStringLiteral("[AddShortcutToItem(item:modifierKey:keySequence:handledByZuvo:)]: \n\tShorcut's "
                                      "Keys already Exist with Id: regMain!: [command] [K]")),
              1);
}

void HostActionOne() {}
// Reset by the test before use, since this counter lives for the whole run.
int hostRuns = 0;
void HostActionCounting() { ++hostRuns; }

// SetShortcutAction trims the image name, so " icon " becomes "icon". It sets the host action only
// on a command registered without one. A command with its own action keeps that action but still
// takes the new image name.
TEST(Registry, TheHostsActionIsBoundOnlyWhereThereIsNone)
{
    ShortcutManager::AddRibbonItem(QStringLiteral("regBind"), QStringLiteral("Bind"));
    ShortcutManager::SetShortcutAction(QStringLiteral("regBind"), QStringLiteral(" icon "), HostActionCounting);
    const RibbonItemRef item = Registered(QStringLiteral("regBind"));
    EXPECT_EQ(item->ImgName, QStringLiteral("icon"));
    hostRuns = 0;
    item->InvokeAction();
    EXPECT_EQ(hostRuns, 1);

    // A command that has an action keeps it; its image still changes.
    int ownRuns = 0;
    ShortcutManager::AddRibbonItem(QStringLiteral("regOwn"), QStringLiteral("Own"), Option, {NSKey::D9},
                                   [&] { ++ownRuns; });
    ShortcutManager::SetShortcutAction(QStringLiteral("regOwn"), QStringLiteral("own"), HostActionOne);
    Registered(QStringLiteral("regOwn"))->InvokeAction();
    EXPECT_EQ(ownRuns, 1);
    EXPECT_EQ(Registered(QStringLiteral("regOwn"))->ImgName, QStringLiteral("own"));
}

// Unknown, whitespace-only and empty ids add no command. The whole log so far holds exactly one
// "cannot be null or whitespace" message quoting '', and none quoting the two spaces.
TEST(Registry, BindingAnUnknownOrEmptyIdChangesNothing)
{
    const auto registered = StaticHelper::RibbonItems.size();
    ShortcutManager::SetShortcutAction(QStringLiteral("regNoSuchCommand"), QStringLiteral("x"), HostActionOne);
    ShortcutManager::SetShortcutAction(QStringLiteral("  "), QStringLiteral("x"), HostActionOne);
    ShortcutManager::SetShortcutAction(QString(), QStringLiteral("x"), HostActionOne);
    EXPECT_EQ(StaticHelper::RibbonItems.size(), registered);
    const QString log = LogSoFar();
    EXPECT_EQ(log.count(QStringLiteral("[SetShortcutAction(id:imgName:action:)]: \n\t'' cannot be null or whitespace.")), 1);
    EXPECT_EQ(log.count(QStringLiteral("'  ' cannot be null")), 0);
}

TEST(Registry, OnlyLettersDigitsPunctuationReturnAndSpaceAreAllowed)
{
    // Counts the keys expected to be allowed, to check the total as well as each key.
    int allowed = 0;
    for (NSKey key : NSKeys::AllCases) {
        // Allowed means a raw code of 47 or below, plus Space (hex "31"). Tab, at hex "30" or 48,
        // is just past the bound.
        const bool expected = NSKeys::RawValue(key) <= 47 || key == NSKey::Space;
        EXPECT_EQ(ShortcutManager::IsAllowedKey(key), expected) << NSKeys::Name(key).toStdString();
        allowed += expected ? 1 : 0;
    }
    // 47 keys at or below raw 47 plus Space make 48. Raw 10 is not a key, so the low range has a
    // gap.
    EXPECT_EQ(allowed, 48);
    EXPECT_TRUE(ShortcutManager::IsAllowedKey(NSKey::Return));
    EXPECT_FALSE(ShortcutManager::IsAllowedKey(NSKey::Tab));
    EXPECT_FALSE(ShortcutManager::IsAllowedKey(NSKey::Grave));
    EXPECT_FALSE(ShortcutManager::IsAllowedKey(NSKey::Delete));
}

// With the check on, a single key that is not allowed, Escape here, empties the whole result
// rather than being skipped. With the check off any key passes, and the two-digit "35" and the
// four-digit "F700" simply join.
TEST(Registry, HexSequences)
{
    EXPECT_EQ(ShortcutManager::CreateHexStringSequence({NSKey::A, NSKey::X}, true), QStringLiteral("0007"));
    EXPECT_EQ(ShortcutManager::CreateHexStringSequence({}, true), QString());
    EXPECT_EQ(ShortcutManager::CreateHexStringSequence({NSKey::Period, NSKey::T}, true), QStringLiteral("2F11"));
    EXPECT_EQ(ShortcutManager::CreateHexStringSequence({NSKey::A, NSKey::Escape, NSKey::B}, true), QString());
    EXPECT_EQ(ShortcutManager::CreateHexStringSequence({NSKey::Escape, NSKey::UpArrow}, false), QStringLiteral("35F700"));
}

// Typing: keys pressed with one modifier set form a sequence. Under Command
// and Control, which no test above uses.
constexpr quint64 CtrlCmd = Command | Control;

// pressedKeys and lastModifierKeys are static and survive between tests, so each test starts from
// an empty buffer with no modifiers. ran records, in order, the ids whose actions ran.
class Typing : public ::testing::Test {
protected:
    void SetUp() override
    {
        ShortcutManager::pressedKeys.clear();
        ShortcutManager::lastModifierKeys = 0;
        ran.clear();
    }

    void registerRecorded(const QString& id, quint64 modifiers, const QList<NSKey>& keys, bool handled = true)
    {
        // Uses the id as the name too. The action captures the fixture, which is safe because the
        // tests pump the loop before they end.
        ShortcutManager::AddRibbonItem(id, id, modifiers, keys, [this, id] { ran.append(id); }, handled);
    }

    QStringList ran;
};

TEST_F(Typing, TheLongerSequenceWinsWhenItEndsTheBuffer)
{
    registerRecorded(QStringLiteral("typeCtrlX"), CtrlCmd, {NSKey::X});
    registerRecorded(QStringLiteral("typeCtrlAX"), CtrlCmd, {NSKey::A, NSKey::X});
    // A completes nothing, so the key is passed on (false) and its code "00" stays in the buffer.
    EXPECT_FALSE(ShortcutManager::HandleKeyPress(CtrlCmd, NSKey::A));
    EXPECT_EQ(ShortcutManager::pressedKeys, QStringLiteral("00"));
    // X ends the buffer as "0007", matching both "07" and "0007". The longer match runs, and the
    // buffer is cleared.
    EXPECT_TRUE(ShortcutManager::HandleKeyPress(CtrlCmd, NSKey::X));
    EXPECT_TRUE(ShortcutManager::pressedKeys.isEmpty());
    // Not before a later pass of the main loop.
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(PumpUntil([&] { return ran.size() == 1; }));
    EXPECT_EQ(ran, QStringList{QStringLiteral("typeCtrlAX")});
    // Running a command through its shortcut also records its id as the last used feature.
    EXPECT_EQ(SelectionContext::lastUsed(), QStringLiteral("typeCtrlAX"));

    // With the buffer empty, X alone is "07" and runs the single-key command.
    EXPECT_TRUE(ShortcutManager::HandleKeyPress(CtrlCmd, NSKey::X));
    EXPECT_TRUE(PumpUntil([&] { return ran.size() == 2; }));
    EXPECT_EQ(ran.back(), QStringLiteral("typeCtrlX"));
}

TEST_F(Typing, AShortcutThatRunsEmptiesTheBufferSoALongerOneCannotFollow)
{
    registerRecorded(QStringLiteral("typeCtrlQ"), CtrlCmd, {NSKey::Q});
    registerRecorded(QStringLiteral("typeCtrlQW"), CtrlCmd, {NSKey::Q, NSKey::W});
    // Q runs and clears the buffer, so W alone is looked up and matches nothing. Only typeCtrlQ
    // runs.
    EXPECT_TRUE(ShortcutManager::HandleKeyPress(CtrlCmd, NSKey::Q));
    EXPECT_FALSE(ShortcutManager::HandleKeyPress(CtrlCmd, NSKey::W));
    Pump(20ms);
    EXPECT_EQ(ran, QStringList{QStringLiteral("typeCtrlQ")});
}

TEST_F(Typing, AShortcutTheProgramHandlesLetsTheLongerOneFollow)
{
    registerRecorded(QStringLiteral("typeCtrlE"), CtrlCmd, {NSKey::E}, false);
    registerRecorded(QStringLiteral("typeCtrlER"), CtrlCmd, {NSKey::E, NSKey::R});
    // A command the program handles itself is logged as used, but the key is not taken and stays
    // in the buffer as "0E", so R can complete E,R.
    EXPECT_FALSE(ShortcutManager::HandleKeyPress(CtrlCmd, NSKey::E));
    EXPECT_EQ(ShortcutManager::pressedKeys, QStringLiteral("0E"));
    EXPECT_TRUE(ShortcutManager::HandleKeyPress(CtrlCmd, NSKey::R));
    EXPECT_TRUE(PumpUntil([&] { return !ran.isEmpty(); }));
    EXPECT_EQ(ran, QStringList{QStringLiteral("typeCtrlER")});
    EXPECT_EQ(LogCount(QStringLiteral("Shortcut used : ⌘+CTRL+E - Function initiated : typeCtrlE")), 1);
}

TEST_F(Typing, ChangingTheModifiersStartsANewSequence)
{
    registerRecorded(QStringLiteral("typeCtrlFG"), CtrlCmd, {NSKey::F, NSKey::G});
    EXPECT_FALSE(ShortcutManager::HandleKeyPress(CtrlCmd, NSKey::F));
    // Different modifiers drop the buffered F, so only G ("05") remains, and the new modifiers are
    // recorded.
    EXPECT_FALSE(ShortcutManager::HandleKeyPress(CtrlCmd | Shift, NSKey::G));
    EXPECT_EQ(ShortcutManager::pressedKeys, QStringLiteral("05"));
    EXPECT_EQ(ShortcutManager::lastModifierKeys, CtrlCmd | Shift);
    Pump(20ms);
    EXPECT_TRUE(ran.isEmpty());
}

TEST_F(Typing, TheBufferKeepsTheLastFiveKeys)
{
    for (NSKey key : {NSKey::D1, NSKey::D2, NSKey::D3, NSKey::D4, NSKey::D5, NSKey::D6})
        EXPECT_FALSE(ShortcutManager::HandleKeyPress(Control | Option, key));
    // Each key adds two hex digits and the buffer is cut to the last ten, so D1 falls out and D2
    // through D6 remain.
    EXPECT_EQ(ShortcutManager::pressedKeys, QStringLiteral("1314151716"));
}

TEST_F(Typing, AnUnregisteredKeyWithAModifierPassesAndStaysInTheBuffer)
{
    // A key with modifiers that matches nothing is passed on but still buffered, in case a longer
    // sequence follows.
    EXPECT_FALSE(ShortcutManager::HandleKeyPress(Command, NSKey::C));
    EXPECT_EQ(ShortcutManager::pressedKeys, QStringLiteral("08"));
    EXPECT_EQ(ShortcutManager::lastModifierKeys, Command);
}

TEST_F(Typing, APlainKeyThatCompletesNothingIsTakenWhileTheSettingIsOn)
{
    // With no modifiers and no match the key is taken while ShortcutsEnabled is on, and passed on
    // once it is off. The setting is restored at the end because later tests rely on it.
    EXPECT_TRUE(ShortcutManager::HandleKeyPress(0, NSKey::Y));
    SettingsHelper::SetSetting(QStringLiteral("ShortcutsEnabled"), false);
    EXPECT_FALSE(ShortcutManager::HandleKeyPress(0, NSKey::Y));
    SettingsHelper::SetSetting(QStringLiteral("ShortcutsEnabled"), true);
}

TEST_F(Typing, WithTheSettingOffOnlyTheSearchBarRuns)
{
    // With shortcuts off, V is passed on and only buffered. The btnSearchBar command still runs,
    // even though it is hidden from the search bar. Its run does not change the last used feature,
    // which stays "before".
    registerRecorded(QStringLiteral("typeCtrlV"), CtrlCmd, {NSKey::V});
    ShortcutManager::AddRibbonItem(QStringLiteral("btnSearchBar"), QStringLiteral("Smart Bar"), CtrlCmd, {NSKey::Space},
                                   [this] { ran.append(QStringLiteral("btnSearchBar")); }, true, false);
    SelectionContext::lastUsedFeature(QStringLiteral("before"));
    SettingsHelper::SetSetting(QStringLiteral("ShortcutsEnabled"), false);
    EXPECT_FALSE(ShortcutManager::HandleKeyPress(CtrlCmd, NSKey::V));
    EXPECT_EQ(ShortcutManager::pressedKeys, QStringLiteral("09"));
    EXPECT_TRUE(ShortcutManager::HandleKeyPress(CtrlCmd, NSKey::Space));
    // The setting is restored before pumping, and the action was already queued while it was off.
    SettingsHelper::SetSetting(QStringLiteral("ShortcutsEnabled"), true);
    EXPECT_TRUE(PumpUntil([&] { return !ran.isEmpty(); }));
    EXPECT_EQ(ran, QStringList{QStringLiteral("btnSearchBar")});
    EXPECT_EQ(SelectionContext::lastUsed(), QStringLiteral("before"));
}

TEST_F(Typing, ACommandWithoutActionIsStillTakenAndReportsTheMissingAction)
{
    ShortcutManager::AddRibbonItem(QStringLiteral("typeNoAction"), QStringLiteral("No Action"), CtrlCmd, {NSKey::N},
                                   nullptr);
    // A mapped command with no action still takes the key. The log reports it as not found under
    // its name rather than its id.
    EXPECT_TRUE(ShortcutManager::HandleKeyPress(CtrlCmd, NSKey::N));
    Pump(20ms);
    EXPECT_EQ(LogCount(QStringLiteral("Shortcut used : ⌘+CTRL+N - Function NotFound : No Action")), 1);
}

} // namespace
