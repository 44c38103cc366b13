// The built-in command table, and typed sequences matched against it.
#include "core/AuthenticationManager.h"
#include "CommandsTestSupport.h"
#include "platform/EventMonitor.h"
#include "platform/MsgBoxState.h"
#include "platform/KeyCodes.h"
#include "commands/SearchBarHooks.h"
#include "commands/ShortcutManager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace zuvo;
using namespace zuvo::test;

namespace {

::VbaBool Yes() { return -1; }
::VbaBool No() { return 0; }

// The table, built once for the whole suite, before any test adds to it.
class TableEnvironment : public CommandsEnvironment {
public:
    // gtest runs a global environment's SetUp once, before the first test, so the table is built
    // before any test reads or changes it.
    void SetUp() override
    {
        CommandsEnvironment::SetUp();
        // The first predicate is stored as _shortcutsEnabledCallback and the second as
        // _modifierFreeAllowedCallback, as the second-initialisation test checks. In VBA's
        // convention -1 is true, so Yes and No mean true and false.
        ShortcutManager::Initialize(Yes, No);
    }
};
// gtest takes ownership of the environment. Creating it at namespace scope registers it during
// static initialisation, before any test runs.
const auto* environment = ::testing::AddGlobalTestEnvironment(new TableEnvironment);

RibbonItemRef Item(const QString& id)
{
    // value() gives an empty reference for an unknown id, which the agenda test relies on.
    return StaticHelper::RibbonItems.value(id);
}

TEST(BuiltInTable, HoldsEveryCommandOnce)
{
    // 70 commands have a key sequence (48 + 22 below), and the search bar's second binding makes
    // 71 dictionary entries. 176 commands minus the six hidden ids listed below leaves the 170 in
    // the search bar.
    EXPECT_EQ(StaticHelper::RibbonItems.size(), 176);
    ASSERT_EQ(StaticHelper::SearchBarItems.size(), 170);
    EXPECT_EQ(StaticHelper::SearchBarItems.front()->ID, QStringLiteral("btnInsertSlide"));
    EXPECT_EQ(StaticHelper::SearchBarItems.back()->ID, QStringLiteral("btnSwapConnector"));
    EXPECT_EQ(ShortcutManager::shortcutsDict.size(), 71);

    std::map<QString, int> prefixes;
    for (const RibbonItemRef& item : StaticHelper::RibbonItems)
        ++prefixes[item->ID.left(3)];
    // 171 + 4 + 1 = 176, so these three prefixes cover every id.
    EXPECT_EQ(prefixes[QStringLiteral("btn")], 171);
    EXPECT_EQ(prefixes[QStringLiteral("Btn")], 4);
    EXPECT_EQ(prefixes[QStringLiteral("Rev")], 1);

    QStringList hidden;
    for (const RibbonItemRef& item : StaticHelper::RibbonItems) {
        if (!StaticHelper::SearchBarItems.contains(item))
            hidden.append(item->ID);
    }
    hidden.sort();
    EXPECT_EQ(hidden, (QStringList{QStringLiteral("btnCustomPrompt"), QStringLiteral("btnDecisionTree"),
                                   QStringLiteral("btnEditStamp"), QStringLiteral("btnFlipPresentationContentTranslate"),
                                   QStringLiteral("btnSearchBar"), QStringLiteral("btnStampSettings")}));
}

TEST(BuiltInTable, ShortcutsByLengthAndModifiers)
{
    int oneKey = 0;
    int twoKeys = 0;
    int shownWithKeys = 0;
    std::map<quint64, int> byModifiers;
    QStringList notHandled;
    int withAction = 0;
    for (const RibbonItemRef& item : StaticHelper::RibbonItems) {
        if (item->Action)
            ++withAction;
        if (!item->HandledByZuvo)
            notHandled.append(item->ID);
        if (item->CharSequence.isEmpty())
            continue;
        (item->CharSequence.size() == 2 ? oneKey : twoKeys) += 1;
        ++byModifiers[item->ModifierKey];
        shownWithKeys += item->ShownInSearchBar ? 1 : 0;
    }
    // 69 of the 70 commands with keys are shown. btnSearchBar has keys but ShownInSearchBar false,
    // so it is the one left out. The modifier counts also add up to 70.
    EXPECT_EQ(oneKey, 48);
    EXPECT_EQ(twoKeys, 22);
    EXPECT_EQ(shownWithKeys, 69);
    EXPECT_EQ(byModifiers, (std::map<quint64, int>{{0, 39},
                                                   {Command, 15},
                                                   {Command | Shift, 4},
                                                   {Command | Option, 4},
                                                   {Option, 4},
                                                   {Control, 3},
                                                   {Command | Option | Shift, 1}}));
    notHandled.sort();
    // These ten have HandledByZuvo false. In the matching cases, Command+Option+Shift+G
    // (btnObjectsUngroup) and Command+Shift+M (ReviewNewComment) run nothing.
    EXPECT_EQ(notHandled, (QStringList{QStringLiteral("ReviewNewComment"), QStringLiteral("btnBold"),
                                       QStringLiteral("btnCopyFormatting"), QStringLiteral("btnItalic"),
                                       QStringLiteral("btnJustifyText"), QStringLiteral("btnObjectsUngroup"),
                                       QStringLiteral("btnPasteFormatting"), QStringLiteral("btnTextAllignLeft"),
                                       QStringLiteral("btnTextAllignRight"), QStringLiteral("btnUnderline")}));
    // Only 11 commands start with an Action, yet the matching fixture installs a recorder on every
    // item.
    EXPECT_EQ(withAction, 11);
}

// One row as the table must hold it: id, display name, key sequence, user-readable text,
// HandledByZuvo and ShownInSearchBar.
struct Sample {
    const char* id;
    QString name;
    QString sequence;
    QString text;
    bool handled;
    bool shown;
};

class Samples : public ::testing::TestWithParam<Sample> {};

TEST_P(Samples, AreRegisteredCharacterForCharacter)
{
    const Sample& s = GetParam();
    const RibbonItemRef item = Item(QString::fromLatin1(s.id));
    // For a missing id the test stops here, before any field is read.
    ASSERT_TRUE(item) << s.id;
    EXPECT_EQ(item->Name, s.name);
    // Strings compare exactly, so a trailing space or a changed character fails the row.
    EXPECT_EQ(item->CharSequence, s.sequence);
    EXPECT_EQ(item->UserReadableString, s.text);
    EXPECT_EQ(item->HandledByZuvo, s.handled);
    EXPECT_EQ(item->ShownInSearchBar, s.shown);
    EXPECT_EQ(item->ImgName, QStringLiteral("beta"));
}

// One sequence can serve several commands under different modifiers. "2E" is plain M for
// btnParallelogramSearchBar and ⌘+Shft+M for ReviewNewComment, and "05" is G for both group
// commands. Rows without a sequence also have no readable text.
INSTANTIATE_TEST_SUITE_P(
    Rows, Samples,
    ::testing::Values(
        Sample{"btnSearchBar", QStringLiteral("Smart Bar"), QStringLiteral("31"), QStringLiteral("CTRL+Space"), true, false},
        Sample{"btnInsertSlide", QStringLiteral("New Slide"), QStringLiteral("2D"), QStringLiteral("N"), true, true},
        Sample{"btnArrowShapeSearchBar", QStringLiteral("Insert Arrow "), QString(), QString(), true, true},
        Sample{"btnParallelogramSearchBar", QStringLiteral("Insert Parallelogram "), QStringLiteral("2E"), QStringLiteral("M"), true, true},
        Sample{"btnCircleSearchBar", QStringLiteral("Insert Cirlce"), QStringLiteral("1F"), QStringLiteral("O"), true, true},
        Sample{"ReviewNewComment", QStringLiteral("Insert Comment"), QStringLiteral("2E"), QStringLiteral("⌘+Shft+M"), false, true},
        Sample{"btnAlignInMatrix", QStringLiteral("Align Matrix"), QStringLiteral("0007"), QStringLiteral("AX"), true, true},
        Sample{"btnIncreaseHorizontalSpacing", QStringLiteral("Increase Horizontal Spacing"), QStringLiteral("0418"), QStringLiteral("H="), true, true},
        Sample{"btnSwapText", QStringLiteral("Swap Text"), QStringLiteral("2C"), QStringLiteral("⌘+/"), true, true},
        Sample{"btnSaveSlide", QStringLiteral("Save Slide(s)"), QStringLiteral("2A"), QStringLiteral("\\"), true, true},
        Sample{"btnDeleteRow", QStringLiteral("Delete Row"), QStringLiteral("14"), QStringLiteral("Option+3"), true, true},
        Sample{"btnAddColToRight", QStringLiteral("Add Column to Left"), QString(), QString(), true, true},
        Sample{"btnAddColToRightNoResize", QStringLiteral("Add Column to Left Without Resizing"), QString(), QString(), true, true},
        Sample{"btnMergeTextBoxes", QStringLiteral("Merge Textboxes"), QStringLiteral("2F11"), QStringLiteral(".T"), true, true},
        Sample{"BtnFontSizeIncrease", QStringLiteral("Increase Font Size"), QStringLiteral("1E"), QStringLiteral("CTRL+]"), true, true},
        Sample{"btnObjectsGroup", QStringLiteral("Group"), QStringLiteral("05"), QStringLiteral("⌘+Option+G"), true, true},
        Sample{"btnObjectsUngroup", QStringLiteral("Ungroup"), QStringLiteral("05"), QStringLiteral("⌘+Option+Shft+G"), false, true},
        Sample{"btnTextCenter", QStringLiteral("Center"), QStringLiteral("0E"), QStringLiteral("⌘+Option+E"), true, true},
        Sample{"btnActivateMultiSelection", QStringLiteral("Activate Multi-Selection Mode"), QStringLiteral("2B"), QStringLiteral("⌘+,"), true, true},
        Sample{"btnInsertStamp", QStringLiteral("Insert Stamp"), QStringLiteral("0123"), QStringLiteral("SP"), true, true},
        Sample{"btnEditStamp", QStringLiteral("Edit Stamp"), QString(), QString(), true, false},
        Sample{"btnGPTReWriteAsProjectManager", QStringLiteral("Gen AI - Rewrite text as project manager"), QString(), QString(), true, true},
        Sample{"btnSwapConnector", QStringLiteral("Swap Connector Ends"), QString(), QString(), true, true}));

TEST(BuiltInTable, CommandKAlsoOpensTheSearchBar)
{
    const RibbonItemRef searchBar = Item(QStringLiteral("btnSearchBar"));
    // Entries are keyed by modifiers and sequence together, and two different keys here lead to
    // the same item.
    EXPECT_EQ(ShortcutManager::shortcutsDict.value({Control, QStringLiteral("31")}), searchBar);
    EXPECT_EQ(ShortcutManager::shortcutsDict.value({Command, QStringLiteral("28")}), searchBar);
}

TEST(BuiltInTable, FiveDisplayNamesNameTwoCommands)
{
    std::map<QString, int> names;
    for (const RibbonItemRef& item : StaticHelper::RibbonItems)
        ++names[item->Name];
    std::set<QString> twice;
    for (const auto& [name, count] : names) {
        if (count > 1)
            twice.insert(name);
    }
    EXPECT_EQ(twice, (std::set<QString>{QStringLiteral("Bold"), QStringLiteral("Decrease Font Size"),
                                        QStringLiteral("Increase Font Size"), QStringLiteral("Italic"),
                                        QStringLiteral("Underline")}));
}

TEST(BuiltInTable, HoldsNoAgendaCommand)
{
    // Each lookup must come back empty.
    for (const char* id : {"btnInsertAgenda", "btnRemoveAgenda", "btnAddAgendaChapter", "btnAddAgendaSubChapter",
                           "btnPromoteAgendaChapter", "btnDemoteAgendaChapter"})
        EXPECT_FALSE(Item(QString::fromLatin1(id))) << id;
}

TEST(BuiltInTable, ASecondInitialisationOnlyReplacesThePredicates)
{
    // The monitor count and dictionary size are taken first, to show the second call adds to
    // neither.
    const int monitors = EventMonitor::MonitorCount();
    const auto shortcuts = ShortcutManager::shortcutsDict.size();
    // The predicates are passed swapped, so the checks can see they were replaced.
    ShortcutManager::Initialize(No, Yes);
    EXPECT_EQ(ShortcutManager::_shortcutsEnabledCallback, &No);
    EXPECT_EQ(ShortcutManager::_modifierFreeAllowedCallback, &Yes);
    EXPECT_EQ(EventMonitor::MonitorCount(), monitors);
    EXPECT_EQ(StaticHelper::RibbonItems.size(), 176);
    EXPECT_EQ(StaticHelper::SearchBarItems.size(), 170);
    EXPECT_EQ(ShortcutManager::shortcutsDict.size(), shortcuts);
    // Nothing is logged under this message during the second call.
    EXPECT_EQ(LogCount(QStringLiteral("Shorcut's Keys already Exist")), 0);
    // The suite's predicates go back so later tests run as the environment set them.
    ShortcutManager::Initialize(Yes, No);
}

// This counter lasts for the whole run, so the expected 1 holds only while no other test installs
// RequestSignIn.
int signInRequests = 0;
void RequestSignIn() { ++signInRequests; }

TEST(BuiltInTable, TheSearchBarCommandAsksForASignInWhileNobodyIsSignedIn)
{
    const RibbonItemRef searchBar = Item(QStringLiteral("btnSearchBar"));
    int openings = 0;
    // The first hook counts each opening of the bar; the second is left empty.
    SearchBarHooks::Set([&] { ++openings; }, {});
    ClearSignedInUser();
    // Sign-in state is global, so each part is set before the first call.
    UserLicense::isSigningIn = false;
    AuthenticationManager::vbaSignInFunction = nullptr;
    searchBar->InvokeAction(); // no callback registered yet: nothing to call
    AuthenticationManager::vbaSignInFunction = RequestSignIn;
    // With nobody signed in and no sign-in under way, the command asks for a sign-in instead of
    // opening the bar.
    searchBar->InvokeAction();
    // The call made while no sign-in function was set neither asked for a sign-in nor opened the
    // bar.
    EXPECT_EQ(signInRequests, 1);
    EXPECT_EQ(openings, 0);
    // Not while a sign-in is under way, nor once signed in: the bar opens.
    UserLicense::isSigningIn = true;
    searchBar->InvokeAction();
    UserLicense::isSigningIn = false;
    EXPECT_EQ(openings, 1);
    SetSignedInUser();
    searchBar->InvokeAction();
    EXPECT_EQ(signInRequests, 1);
    EXPECT_EQ(openings, 2);
    // Hooks, user and sign-in function are cleared so no later test inherits them.
    SearchBarHooks::Set({}, {});
    ClearSignedInUser();
    AuthenticationManager::vbaSignInFunction = nullptr;
}

// Typed sequences against the table. Each case starts with an empty buffer;
// the actions only record which command ran.
struct Stroke {
    // modifiers combines the Command, Option, Shift and Control flags.
    quint64 modifiers;
    NSKey key;
};

struct MatchCase {
    const char* name;
    std::vector<Stroke> strokes;
    QStringList ran;
    bool lastTaken; // what the last key press returned
};

class Matching : public ::testing::TestWithParam<MatchCase> {
protected:
    // Every action is replaced by one that appends its id to ran, and the originals are kept by
    // id. The key buffer and last modifiers are cleared so each case starts alone.
    void SetUp() override
    {
        for (const RibbonItemRef& item : StaticHelper::RibbonItems) {
            saved[item->ID] = item->Action;
            // The lambda captures this, so ran belongs to the test instance that is running.
            item->Action = [this, id = item->ID] { ran.append(id); };
        }
        ShortcutManager::pressedKeys.clear();
        ShortcutManager::lastModifierKeys = 0;
    }
    void TearDown() override
    {
        // The saved actions go back, so no recorder outlives its fixture.
        for (const RibbonItemRef& item : StaticHelper::RibbonItems)
            item->Action = saved[item->ID];
    }

    std::map<QString, RibbonItem::ActionType> saved;
    QStringList ran;
};

TEST_P(Matching, RunsTheLongestSequenceThatEndsWithTheLastKey)
{
    bool taken = false;
    for (const Stroke& stroke : GetParam().strokes)
        taken = ShortcutManager::HandleKeyPress(stroke.modifiers, stroke.key);
    EXPECT_EQ(taken, GetParam().lastTaken);
    // ran is read only after pumping the event loop for 10 ms, so an action run from the loop
    // rather than inside HandleKeyPress is still seen.
    Pump(10ms);
    EXPECT_EQ(ran, GetParam().ran);
}

QStringList Ran(std::initializer_list<const char*> ids)
{
    QStringList list;
    for (const char* id : ids)
        list.append(QString::fromLatin1(id));
    return list;
}

// Each case takes its name field as its test name; gtest accepts only letters, digits and
// underscores there, hence names such as PeriodT and HEqual.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Matching,
    ::testing::Values(
        MatchCase{"C", {{0, NSKey::C}}, Ran({"btnChevronSearchBar"}), true},
        MatchCase{"AC", {{0, NSKey::A}, {0, NSKey::C}}, Ran({"btnObjectsAlignCenterHorizontalSmart"}), true},
        MatchCase{"AX", {{0, NSKey::A}, {0, NSKey::X}}, Ran({"btnAlignInMatrix"}), true},
        MatchCase{"AP", {{0, NSKey::A}, {0, NSKey::P}}, Ran({"btnAlignChainProcess"}), true},
        MatchCase{"SP", {{0, NSKey::S}, {0, NSKey::P}}, Ran({"btnInsertStamp"}), true},
        MatchCase{"P", {{0, NSKey::P}}, Ran({"btnPentagonSearchBar"}), true},
        MatchCase{"AR", {{0, NSKey::A}, {0, NSKey::R}}, Ran({"btnObjectsAlignRightSmart"}), true},
        MatchCase{"XT", {{0, NSKey::X}, {0, NSKey::T}}, Ran({"btnCopyShape"}), true},
        MatchCase{"PeriodT", {{0, NSKey::Period}, {0, NSKey::T}}, Ran({"btnMergeTextBoxes"}), true},
        MatchCase{"T", {{0, NSKey::T}}, Ran({"btnInsertTextBoxSearchBar"}), true},
        MatchCase{"AL", {{0, NSKey::A}, {0, NSKey::L}}, Ran({"btnObjectsAlignLeftSmart"}), true},
        MatchCase{"L", {{0, NSKey::L}}, Ran({"btnTranslate"}), true},
        // A longer buffer: the suffix that is registered wins.
        MatchCase{"ZZAM", {{0, NSKey::Z}, {0, NSKey::Z}, {0, NSKey::A}, {0, NSKey::M}}, Ran({"btnObjectsAlignMiddleVerticalSmart"}), true},
        // AA runs at once and empties the buffer, so the X that follows stands alone.
        MatchCase{"AAX", {{0, NSKey::A}, {0, NSKey::A}, {0, NSKey::X}}, Ran({"btnAlignShapesAngle"}), true},
        MatchCase{"HEqual", {{0, NSKey::H}, {0, NSKey::Equal}}, Ran({"btnIncreaseHorizontalSpacing"}), true},
        // A plain key that completes nothing is taken while plain keys are allowed.
        MatchCase{"Z", {{0, NSKey::Z}}, {}, true},
        MatchCase{"ControlSpace", {{Control, NSKey::Space}}, Ran({"btnSearchBar"}), true},
        MatchCase{"CommandK", {{Command, NSKey::K}}, Ran({"btnSearchBar"}), true},
        // The same key under other modifiers is another shortcut.
        MatchCase{"Option3", {{Option, NSKey::D3}}, Ran({"btnDeleteRow"}), true},
        MatchCase{"Command3", {{Command, NSKey::D3}}, Ran({"btnAddRow"}), true},
        // Keys under different modifiers never make one sequence.
        MatchCase{"AThenOptionDot", {{0, NSKey::A}, {Option, NSKey::Period}}, Ran({"btnRemoveMargins"}), true},
        MatchCase{"AThenCommandX", {{0, NSKey::A}, {Command, NSKey::X}}, {}, false},
        MatchCase{"CommandAThenPlainX", {{Command, NSKey::A}, {0, NSKey::X}}, {}, true},
        MatchCase{"CommandOptionG", {{Command | Option, NSKey::G}}, Ran({"btnObjectsGroup"}), true},
        MatchCase{"CommandOptionE", {{Command | Option, NSKey::E}}, Ran({"btnTextCenter"}), true},
        // Shortcuts the program handles itself run nothing here.
        MatchCase{"CommandOptionShiftG", {{Command | Option | Shift, NSKey::G}}, {}, false},
        MatchCase{"CommandB", {{Command, NSKey::B}}, {}, false},
        MatchCase{"CommandShiftM", {{Command | Shift, NSKey::M}}, {}, false},
        MatchCase{"CommandC", {{Command, NSKey::C}}, {}, false}),
    [](const ::testing::TestParamInfo<MatchCase>& testInfo) { return std::string(testInfo.param.name); });

} // namespace
