// The multi-selection mode's state: activations, the search bar's table, the
// names a list is accepted under, and the dictionary key of a name.
#include "shapetools/MultiSelectManager.h"
#include "searchbar/MultiSelectionState.h"

#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// Positions handed to the removal callback, in call order. SetUp clears it, so each test sees only
// the calls it caused.
std::vector<int32_t> removals;
void Remove(int32_t position)
{
    removals.push_back(position);
}

// Builds a list from (shape id, slide) pairs. The first field is the element's index in the list
// and the name is "Shape <id>". For example, List({{7, 1}, {9, 2}}) gives indexes 0 and 1, named
// "Shape 7" and "Shape 9", on slides 1 and 2.
std::vector<ShapeInfo> List(std::initializer_list<std::pair<int, int>> idsAndSlides)
{
    std::vector<ShapeInfo> list;
    for (auto [shapeId, slide] : idsAndSlides)
        list.push_back(ShapeInfo{static_cast<int>(list.size()), shapeId, QStringLiteral("Shape %1").arg(shapeId), slide});
    return list;
}

class MultiSelectState : public ::testing::Test {
protected:
    // The manager's state is static, so it is reset before and after each test. Without this, one
    // test's activations, names and table entry would carry into the next test.
    void SetUp() override
    {
        MultiSelectManager::Reset();
        removals.clear();
    }
    void TearDown() override { MultiSelectManager::Reset(); }
    // The search bar's static table. The tests expect it to be keyed by the name without its
    // extension.
    static const QHash<QString, bool>& Table() { return MultiSelectionState::isMultiSelectEnabledDictionary; }
};

// The first model got a list, yet the second activation returns a different model with no rows.
// The table keeps one entry under "Deck", not "Deck.pptx". The name list records both activations,
// so the duplicate stays.
TEST_F(MultiSelectState, TwoActivationsOfOnePresentationKeepOneEntryAndANewEmptyModel)
{
    auto first = MultiSelectManager::Activate(QStringLiteral("Deck.pptx"), nullptr, Remove);
    ASSERT_TRUE(MultiSelectManager::AssignList(QStringLiteral("Deck.pptx"), List({{7, 1}})));
    auto second = MultiSelectManager::Activate(QStringLiteral("Deck.pptx"), nullptr, Remove);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->rowCount(), 0);
    EXPECT_EQ(Table().size(), 1);
    EXPECT_TRUE(MultiSelectionState::IsEnabled(QStringLiteral("Deck")));
    EXPECT_FALSE(MultiSelectionState::IsEnabled(QStringLiteral("Deck.pptx")));
    EXPECT_EQ(MultiSelectManager::presentationNames(), QStringList({"Deck.pptx", "Deck.pptx"}));
    EXPECT_TRUE(MultiSelectManager::isMultiSelectEnabled());
}

// Only the latest activation's key, "B", stays in the table. A is still among the accepted names,
// so a list sent under A's name fills B's model with two rows.
TEST_F(MultiSelectState, BAfterAReplacesTheEntryButAStillSendsLists)
{
    MultiSelectManager::Activate(QStringLiteral("A.pptx"), nullptr, Remove);
    auto b = MultiSelectManager::Activate(QStringLiteral("B.pptx"), nullptr, Remove);
    EXPECT_EQ(Table().keys(), QList<QString>({"B"}));
    EXPECT_EQ(MultiSelectManager::presentationName(), QStringLiteral("B.pptx"));
    // A stands among the names, so its list goes to B's model.
    EXPECT_TRUE(MultiSelectManager::AssignList(QStringLiteral("A.pptx"), List({{7, 1}, {9, 2}})));
    EXPECT_EQ(b->rowCount(), 2);
}

// Names are matched exactly, so "deck.pptx" is refused even though it differs only in case. After
// both refusals the model still holds its one row.
TEST_F(MultiSelectState, AnUnknownNameOrOneDifferingInCaseChangesNothing)
{
    auto model = MultiSelectManager::Activate(QStringLiteral("Deck.pptx"), nullptr, Remove);
    MultiSelectManager::AssignList(QStringLiteral("Deck.pptx"), List({{7, 1}}));
    EXPECT_FALSE(MultiSelectManager::AssignList(QStringLiteral("Other.pptx"), List({{1, 1}, {2, 1}})));
    EXPECT_FALSE(MultiSelectManager::AssignList(QStringLiteral("deck.pptx"), List({})));
    EXPECT_EQ(model->selectedShapes(), List({{7, 1}}));
}

// An empty list is accepted and takes the model from 2 rows to 0.
TEST_F(MultiSelectState, ACountOfZeroEmptiesTheList)
{
    auto model = MultiSelectManager::Activate(QStringLiteral("Deck.pptx"), nullptr, Remove);
    MultiSelectManager::AssignList(QStringLiteral("Deck.pptx"), List({{7, 1}, {9, 1}}));
    EXPECT_TRUE(MultiSelectManager::AssignList(QStringLiteral("Deck.pptx"), {}));
    EXPECT_EQ(model->rowCount(), 0);
}

// Deactivation empties the table and turns the mode off. The model remains the native model, and
// lists sent under its name still reach it.
TEST_F(MultiSelectState, AListAfterDeactivationReachesTheKeptModelOnly)
{
    auto model = MultiSelectManager::Activate(QStringLiteral("Deck.pptx"), nullptr, Remove);
    MultiSelectManager::Deactivate();
    EXPECT_FALSE(MultiSelectManager::isMultiSelectEnabled());
    EXPECT_TRUE(Table().isEmpty());
    EXPECT_TRUE(MultiSelectManager::AssignList(QStringLiteral("Deck.pptx"), List({{7, 1}})));
    EXPECT_EQ(model->rowCount(), 1);
    EXPECT_EQ(MultiSelectManager::nativeMultiSelectModel(), model);
    // The next activation starts empty.
    EXPECT_EQ(MultiSelectManager::Activate(QStringLiteral("Deck.pptx"), nullptr, Remove)->rowCount(), 0);
}

// After a reset and a deactivation, no name is accepted, not even an empty one.
TEST_F(MultiSelectState, NothingIsAcceptedBeforeAnyActivation)
{
    MultiSelectManager::Deactivate();
    EXPECT_FALSE(MultiSelectManager::AssignList(QString(), List({{7, 1}})));
    EXPECT_FALSE(MultiSelectManager::isMultiSelectEnabled());
}

TEST_F(MultiSelectState, RowsShowTheSlideAndTheNameAndRemovalsReachTheCallback)
{
    auto model = MultiSelectManager::Activate(QStringLiteral("Deck.pptx"), nullptr, Remove);
    MultiSelectManager::AssignList(QStringLiteral("Deck.pptx"),
                                   {ShapeInfo{0, 5, QStringLiteral("Rectangle 5"), 12}});
    // Row 0 holds shape 5 on slide 12. The slide text carries a trailing colon.
    const QModelIndex row = model->index(0);
    EXPECT_EQ(model->data(row, MultiSelectModel::SlideTextRole).toString(), QStringLiteral("Slide 12:"));
    EXPECT_EQ(model->data(row, MultiSelectModel::NameRole).toString(), QStringLiteral("Rectangle 5"));
    // Row 1 is past the end of a one-row model, so its data is an invalid QVariant.
    EXPECT_FALSE(model->data(model->index(1), MultiSelectModel::NameRole).isValid());
    // The model passes -1 straight through to the callback, with no range check against its rows.
    model->requestRemoval(-1);
    EXPECT_EQ(removals, std::vector<int32_t>({-1}));
}

// A file name paired with the key expected for it in the table.
struct KeyCase {
    const char* name;
    const char* key;
};
class RemoveExtension : public ::testing::TestWithParam<KeyCase> {};

TEST_P(RemoveExtension, GivesTheFileNameWithoutItsLastExtension)
{
    EXPECT_EQ(MultiSelectManager::removeExtension(QString::fromUtf8(GetParam().name)), QString::fromUtf8(GetParam().key));
}

// Only the last extension is dropped, and any directory part goes with it. "Folder.d/Deck" gives
// "Deck", so a dot in a folder name is not taken as an extension.
INSTANTIATE_TEST_SUITE_P(Names, RemoveExtension,
                         ::testing::Values(KeyCase{"Deck.pptx", "Deck"}, KeyCase{"Q3.final.pptx", "Q3.final"},
                                           KeyCase{"Presentation1", "Presentation1"},
                                           KeyCase{"/Users/a/Decks/Plan.v2.pptx", "Plan.v2"},
                                           KeyCase{"Folder.d/Deck", "Deck"}));

} // namespace
