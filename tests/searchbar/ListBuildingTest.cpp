// The bar's list: the built-in commands sorted, filtered by the selection
// context and multi-selection mode, and re-ordered by the command used last
// and the context keys.
#include "searchbar/SearchbarHelper.h"
#include "TestSupport.h"
#include "commands/ShortcutManager.h"

#include <QSet>

#include <gtest/gtest.h>

#include <ostream>

using namespace zuvo;

namespace {

using Context = SearchbarHelper::ListContext;

// Initializes the shortcut tables once with null arguments before any test; the multi-selection
// test reads MultiSelectEnable from them.
class TableEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ShortcutManager::Initialize(nullptr, nullptr); }
};
// gtest takes ownership of the environment, and registering it during static initialization makes
// it run before the first test.
const auto* environment = ::testing::AddGlobalTestEnvironment(new TableEnvironment);

// Keeps the list's order, so tests can compare positions as well as membership.
QStringList Ids(const QList<RibbonItemRef>& items)
{
    QStringList ids;
    for (const RibbonItemRef& item : items)
        ids.append(item->ID);
    return ids;
}

// Builds from the built-in command table, so the expectations follow its real ids and names.
QStringList Build(const Context& context)
{
    return Ids(SearchbarHelper::BuildSearchBarList(StaticHelper::SearchBarItems, context));
}

// Starts from a default context and applies one change, so each table row sets only the fields it
// is about.
Context With(std::function<void(Context&)> change)
{
    Context context;
    change(context);
    return context;
}

// first must match the list's opening entries exactly; listed and missing are checked anywhere in
// the list.
struct ListCase {
    const char* name;
    Context context;
    QStringList first;   // the list starts with these ids
    QStringList listed;  // ids that are in it
    QStringList missing; // ids that are not
};

class ContextList : public ::testing::TestWithParam<ListCase> {};

TEST_P(ContextList, StartsWithTheMovedCommandsAndListsWhatTheContextOffers)
{
    const QStringList list = Build(GetParam().context);
    ASSERT_GE(list.size(), GetParam().first.size());
    EXPECT_EQ(list.mid(0, GetParam().first.size()), GetParam().first);
    for (const QString& id : GetParam().listed)
        EXPECT_TRUE(list.contains(id)) << id.toStdString();
    for (const QString& id : GetParam().missing)
        EXPECT_FALSE(list.contains(id)) << id.toStdString();
    // A command moved to the front must leave its name-order place and must not appear a second
    // time.
    EXPECT_EQ(QSet<QString>(list.begin(), list.end()).size(), list.size()) << "no command twice";
}

// With an empty context the list is in name order and lacks the commands that need a flag, a
// selection key or multi-selection mode; each row below opens one of these gates or makes one
// move.
INSTANTIATE_TEST_SUITE_P(
    BuiltInTable, ContextList,
    ::testing::Values(
        ListCase{"NoContextIsNameOrder", {},
                 {"btnActivateMultiSelection", "btnAddBottomKeyTakeaway", "btnAddCol"},
                 {"btnCopyPaste", "btnReferAFriend"},
                 {"btnDeactivateMultiSelection", "btnChangeIcons", "btnEncloseIcons", "btnBold", "btnSWidth",
                  "btnResizeSlideAgain", "btnRemoveStamp", "btnSwapConnector", "btnBoldMultiSelectMode"}},
        ListCase{"AlignMatrixUsedLastBringsItsSpacing",
                 With([](Context& c) { c.lastUsed = QStringLiteral("btnAlignInMatrix"); }),
                 {"btnChangeMatrixSpacing", "btnActivateMultiSelection"}, {}, {}},
        ListCase{"AFollowUpMissingFromTheListStillTakesItsPlace",
                 With([](Context& c) {
                     // Follow-up targets are fixed places: the first slot, meant for the unlisted
                     // btnEditStamp, is left to name order, so btnActivateMultiSelection stays on
                     // top.
                     c.lastUsed = QStringLiteral("btnInsertStamp");
                     c.editStamp = true;
                 }),
                 // "btnEditStamp" is no search-bar command: "btnRemoveStamp" goes to the second place.
                 {"btnActivateMultiSelection", "btnRemoveStamp"}, {}, {"btnEditStamp"}},
        ListCase{"CopyingFormattingBringsPasting",
                 With([](Context& c) { c.lastUsed = QStringLiteral("btnCopyFormatting"); }),
                 {"btnPasteFormatting", "btnActivateMultiSelection"}, {}, {}},
        ListCase{"ALastUsedIdWithoutEntryMovesNothing",
                 With([](Context& c) { c.lastUsed = QStringLiteral("btnNoSuchCommand"); }),
                 {"btnActivateMultiSelection", "btnAddBottomKeyTakeaway"}, {}, {}},
        ListCase{"RecommendationsGoAboveTheFollowUps",
                 With([](Context& c) {
                     // The gpt flag lists the CanAlignLeft recommendation, which takes index 0;
                     // the last-used command's follow-up then lands at index 1.
                     c.lastUsed = QStringLiteral("btnObjectsAlignLeftSmart");
                     c.selectedType = {QStringLiteral("CanAlignLeft")};
                     c.gpt = true;
                 }),
                 {"btnObjectsAlignLeftSmart", "btnAlignDistributeVertically"}, {}, {}},
        ListCase{"WithoutTextTheAlignCommandsAreNotListedAndMoveNothing",
                 With([](Context& c) { c.selectedType = {QStringLiteral("CanAlignLeft")}; }),
                 {"btnActivateMultiSelection"}, {}, {"btnObjectsAlignLeftSmart", "btnAlignShapesAngle"}},
        ListCase{"ANotListedRecommendationLeavesItsPlaceToTheNext",
                 With([](Context& c) {
                     // CanAlignLeft's command is absent without gpt, so index 0 goes to CanGroup's
                     // btnObjectsGroup and name order resumes at index 1.
                     c.selectedType = {QStringLiteral("CanAlignLeft"), QStringLiteral("CanGroup")};
                 }),
                 {"btnObjectsGroup", "btnActivateMultiSelection"}, {}, {}},
        ListCase{"KeysMoveInTheOrderReported",
                 With([](Context& c) {
                     // Keys place their commands in report order: CanGroup's one command at index
                     // 0, then CanAlignAsMatrix's two at 1 and 2.
                     c.selectedType = {QStringLiteral("CanGroup"), QStringLiteral("CanAlignAsMatrix")};
                 }),
                 {"btnObjectsGroup", "btnAlignInMatrix", "btnAlignAsCircle", "btnActivateMultiSelection"}, {}, {}},
        ListCase{"NothingSelected",
                 With([](Context& c) { c.selectedType = {QStringLiteral("Empty")}; }),
                 {"btnReferAFriend", "btnActivateMultiSelection"}, {}, {"btnCopyPaste"}},
        ListCase{"NothingSelectedInMultiSelectionMode",
                 With([](Context& c) {
                     // In multi-selection mode the Empty key no longer offers btnReferAFriend, and
                     // the list opens with the mode's own commands in name order.
                     c.selectedType = {QStringLiteral("Empty")};
                     c.multiSelection = true;
                 }),
                 {"btnObjectsAlignBottomSmart"}, {}, {"btnReferAFriend"}},
        ListCase{"AResizedSlideBringsBackItsResizes",
                 With([](Context& c) {
                     // The ResizedSlide key can only move the two resize-again commands when the
                     // resize flag lists them at all.
                     c.selectedType = {QStringLiteral("ResizedSlide")};
                     c.resize = true;
                 }),
                 {"btnResizeSlideAgain", "btnResizeAllSlidesAgain", "btnActivateMultiSelection"}, {}, {}},
        ListCase{"AResizedSlideWithoutResizingMovesNothing",
                 With([](Context& c) { c.selectedType = {QStringLiteral("ResizedSlide")}; }),
                 {"btnActivateMultiSelection"}, {}, {"btnResizeSlideAgain", "btnResizeAllSlidesAgain"}},
        ListCase{"TextCommandsWithText", With([](Context& c) { c.gpt = true; }), {},
                 {"btnBold", "btnGPTSummarizeText", "btnObjectsAlignLeftSmart", "btnHighlightText", "btnEditMargins",
                  "btnSelectAllText"},
                 {"btnBoldMultiSelectMode", "btnItalicMultiSelectMode", "btnDeactivateMultiSelection"}},
        ListCase{"IconsConnectorsAndStampsByTheirFlags",
                 With([](Context& c) {
                     // The three flags let icon, connector and stamp commands in; the two icon
                     // keys then move the icon commands to the top.
                     c.changeIcons = true;
                     c.connectors = true;
                     c.editStamp = true;
                     c.selectedType = {QStringLiteral("CanChangeIcons"), QStringLiteral("CanEncloseIcons")};
                 }),
                 {"btnChangeIcons", "btnEncloseIcons"}, {"btnSwapConnector", "btnRemoveStamp"}, {}},
        ListCase{"MultiSelectionModeOffersOnlyItsCommands",
                 With([](Context& c) {
                     // Only MultiSelectEnable commands are offered here, so the last-used command
                     // and its follow-up are both absent.
                     c.multiSelection = true;
                     c.lastUsed = QStringLiteral("btnAlignInMatrix");
                 }),
                 // No follow-up moves in this mode: name order.
                 {"btnObjectsAlignBottomSmart", "btnObjectsAlignCenterHorizontalSmart"},
                 {"btnDeactivateMultiSelection", "btnBoldMultiSelectMode", "btnSelectAllText"},
                 {"btnActivateMultiSelection", "btnChangeMatrixSpacing", "btnAlignInMatrix", "btnChangeIcons"}},
        ListCase{"MultiSelectionModeWithIconsAndKeys",
                 With([](Context& c) {
                     // With the icons flag the mode lists the icon commands too, and
                     // CanChangeIcons still moves btnChangeIcons to the top.
                     c.multiSelection = true;
                     c.changeIcons = true;
                     c.selectedType = {QStringLiteral("CanChangeIcons")};
                 }),
                 {"btnChangeIcons", "btnObjectsAlignBottomSmart"}, {"btnEncloseIcons"}, {}}),
    [](const ::testing::TestParamInfo<ListCase>& testInfo) { return std::string(testInfo.param.name); });

TEST(ContextList, MultiSelectionModeListsTheNineteenCommandsWithoutIconsAndNothingElse)
{
    Context context;
    context.multiSelection = true;
    const QStringList list = Build(context);
    // Without the icons flag exactly 19 commands are offered, and each one is checked against
    // MultiSelectEnable.
    EXPECT_EQ(list.size(), 19);
    for (const QString& id : list)
        EXPECT_TRUE(ShortcutManager::MultiSelectEnable.contains(id)) << id.toStdString();
}

TEST(ContextList, NamesSortCaseSensitivelyAndStably)
{
    Context context;
    // gpt adds the text commands, which gives the sort more names; with no keys and no last-used
    // command nothing moves, so the whole list must be in name order.
    context.gpt = true;
    const QList<RibbonItemRef> list = SearchbarHelper::BuildSearchBarList(StaticHelper::SearchBarItems, context);
    QStringList names;
    for (const RibbonItemRef& item : list)
        names.append(item->Name);
    // 'T' (U+0054) is below 't' (U+0074), so a case-sensitive order puts "Align Top" first; 'c'
    // below 'l' puts "Activate" before "Align".
    EXPECT_LT(names.indexOf(QStringLiteral("Align Top")), names.indexOf(QStringLiteral("Align to Bottom Edge")));
    EXPECT_LT(names.indexOf(QStringLiteral("Activate Multi-Selection Mode")), names.indexOf(QStringLiteral("Align Matrix")));
    // Checks each neighbouring pair with the same comparison the sort uses; an equal pair passes.
    for (qsizetype i = 1; i < names.size(); ++i)
        EXPECT_FALSE(SearchbarHelper::ScalarLess(names[i], names[i - 1])) << names[i].toStdString();
}

TEST(ContextList, EqualNamesKeepTheirRegistrationOrder)
{
    // The names sort as Before, Café, Same. Inside each tie the table order holds, x2 before x1
    // and y2 before y1, though their ids run the other way. By raw code points, 'e' (U+0065) is
    // below U+00E9, so the decomposed spelling would sort first; y2 staying ahead of y1 shows the
    // two spellings compare equal.
    const QList<RibbonItemRef> items = {
        std::make_shared<RibbonItem>(QStringLiteral("x2"), QStringLiteral("Same"), true),
        std::make_shared<RibbonItem>(QStringLiteral("x3"), QStringLiteral("Before"), true),
        std::make_shared<RibbonItem>(QStringLiteral("x1"), QStringLiteral("Same"), true),
        // A composed and a decomposed e with acute accent are the same name.
        std::make_shared<RibbonItem>(QStringLiteral("y2"), QStringLiteral("Caf\u00E9"), true),
        std::make_shared<RibbonItem>(QStringLiteral("y1"), QStringLiteral("Cafe\u0301"), true),
    };
    EXPECT_EQ(Ids(SearchbarHelper::BuildSearchBarList(items, {})),
              (QStringList{"x3", "y2", "y1", "x2", "x1"}));
}

TEST(ContextList, BuildingReadsItsInputsAndChangesNone)
{
    // A QList of shared pointers compares pointer by pointer, so this checks that the same items
    // stay in the same order, not what fields the items hold.
    const QList<RibbonItemRef> before = StaticHelper::SearchBarItems;
    Context context;
    context.selectedType = {QStringLiteral("Empty")};
    context.lastUsed = QStringLiteral("btnAlignInMatrix");
    SearchbarHelper::BuildSearchBarList(StaticHelper::SearchBarItems, context);
    EXPECT_EQ(StaticHelper::SearchBarItems, before);
    // An empty input gives an empty list, even with a key and a last-used command that would
    // otherwise move commands.
    EXPECT_TRUE(SearchbarHelper::BuildSearchBarList({}, context).isEmpty());
}

// The moves on a small list of our own.
RibbonItemRef Command(const QString& id, const QString& name)
{
    return std::make_shared<RibbonItem>(id, name, true);
}

struct MoveCase {
    const char* name;
    QStringList selectedType;
    QString lastUsed;
    QStringList expected;
};

class Moves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(Moves, PlaceTheCommandsAsTheTablesSay)
{
    // Names A to D make name order equal to table order, so any difference from this order in the
    // expected lists is a move.
    const QList<RibbonItemRef> items = {
        Command(QStringLiteral("btnAlignInMatrix"), QStringLiteral("A")),
        Command(QStringLiteral("btnAlignAsCircle"), QStringLiteral("B")),
        Command(QStringLiteral("btnChangeMatrixSpacing"), QStringLiteral("C")),
        Command(QStringLiteral("btnObjectsGroup"), QStringLiteral("D")),
    };
    // Only the key list and last-used command are set; the NoMoves row shows these four are
    // offered with every other field at its default.
    Context context;
    context.selectedType = GetParam().selectedType;
    context.lastUsed = GetParam().lastUsed;
    EXPECT_EQ(Ids(SearchbarHelper::BuildSearchBarList(items, context)), GetParam().expected);
}

// Traced for ARepeatedKeyMovesAgain by name: the first report puts A at 0 and B at 1, which
// changes nothing. The second report targets 2 and 3: A ends at 1, giving B A C D, then B ends at
// 2, giving A C B D.
INSTANTIATE_TEST_SUITE_P(
    SmallList, Moves,
    ::testing::Values(
        MoveCase{"NoMoves", {}, {}, {"btnAlignInMatrix", "btnAlignAsCircle", "btnChangeMatrixSpacing", "btnObjectsGroup"}},
        MoveCase{"AFollowUpToTheTop", {}, "btnAlignInMatrix",
                 {"btnChangeMatrixSpacing", "btnAlignInMatrix", "btnAlignAsCircle", "btnObjectsGroup"}},
        MoveCase{"AFollowUpAlreadyOnTopStays", {}, "btnChangeMatrixSpacing",
                 {"btnChangeMatrixSpacing", "btnAlignInMatrix", "btnAlignAsCircle", "btnObjectsGroup"}},
        MoveCase{"RecommendationsInTheirListedOrder", {"CanGroup", "CanAlignAsMatrix"}, {},
                 {"btnObjectsGroup", "btnAlignInMatrix", "btnAlignAsCircle", "btnChangeMatrixSpacing"}},
        // The second report moves the two below the place the first gave them:
        // a move down ends one short of its target.
        MoveCase{"ARepeatedKeyMovesAgain", {"CanAlignAsMatrix", "CanAlignAsMatrix"}, {},
                 {"btnAlignInMatrix", "btnChangeMatrixSpacing", "btnAlignAsCircle", "btnObjectsGroup"}},
        // Targets past the end of the list put the command at the end.
        MoveCase{"TargetsPastTheEndStopAtTheEnd",
                 {"CanGroup", "CanGroup", "CanGroup", "CanGroup", "CanGroup", "CanGroup", "CanGroup"}, {},
                 {"btnAlignInMatrix", "btnAlignAsCircle", "btnChangeMatrixSpacing", "btnObjectsGroup"}},
        MoveCase{"RecommendationsAboveFollowUps", {"CanGroup"}, "btnAlignInMatrix",
                 {"btnObjectsGroup", "btnChangeMatrixSpacing", "btnAlignInMatrix", "btnAlignAsCircle"}}),
    [](const ::testing::TestParamInfo<MoveCase>& testInfo) { return std::string(testInfo.param.name); });

TEST(ScalarOrder, FollowsCodePointsNotUnits)
{
    // 'B' (U+0042) is below 'a' (U+0061); a proper prefix is less than the longer string; equal
    // strings are not less.
    EXPECT_TRUE(SearchbarHelper::ScalarLess(QStringLiteral("B"), QStringLiteral("a")));
    EXPECT_TRUE(SearchbarHelper::ScalarLess(QStringLiteral("Align"), QStringLiteral("Align ")));
    EXPECT_FALSE(SearchbarHelper::ScalarLess(QStringLiteral("same"), QStringLiteral("same")));
    // U+FF21 (a full-width A) comes before U+1F600, whose first unit is smaller.
    const QString fullWidth = QString(QChar(0xFF21));
    // In UTF-16, U+1F600 is the pair D83D DE00, and 0xD83D is below 0xFF21, so a unit-by-unit
    // compare would reverse this pair.
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    EXPECT_TRUE(SearchbarHelper::ScalarLess(fullWidth, emoji));
    EXPECT_FALSE(SearchbarHelper::ScalarLess(emoji, fullWidth));
}

} // namespace
