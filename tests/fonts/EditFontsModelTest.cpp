// The Edit Fonts model: the family list, what counts under the range, the
// boxes and the kind, and the order of the visible list.
#include "fonts/EditFontsModel.h"
#include "FontsFixture.h"

#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// Arial and Calibri are also MakeModel's default installed families, so they count as installed,
// while the two deck names are installed nowhere.
const QString Arial = QStringLiteral("Arial");
const QString Calibri = QStringLiteral("Calibri");
const QString Deck1 = QStringLiteral("Deck One");
const QString Deck2 = QStringLiteral("Deck Two");

// Builds a QStringList from UTF-8 literals, so the expected lists in the tables stay short; an
// empty brace list gives an empty list.
QStringList L(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* name : names)
        list << QString::fromUtf8(name);
    return list;
}

// One row of the families table: the fonts used on slide 1 in order (repeats allowed), the
// installed families, and the allFonts and selectedFont the model must build from them.
struct FamiliesCase {
    const char* name;
    std::vector<const char*> deck;
    QStringList installed;
    QStringList allFonts;
    QString selected;
};

class EditFontsFamilies : public ::testing::TestWithParam<FamiliesCase> {};

// Each deck name becomes a use on slide 1, with no master tuples. For deck Zeta, Alpha, Zeta and
// installed Arial, Calibri, the expected list is Zeta, Alpha, Arial, Calibri: the repeated Zeta
// appears once and the first entry is selected.
TEST_P(EditFontsFamilies, DeckFontsNotInstalledComeFirstInFirstAppearanceOrder)
{
    std::vector<EditFontsFontStruct> uses;
    for (const char* font : GetParam().deck)
        uses.push_back(OnSlide(QString::fromUtf8(font), 1));
    const EditFontsModel model = MakeModel(uses, {}, 1, 5, GetParam().installed);
    EXPECT_EQ(model.allFonts, GetParam().allFonts);
    EXPECT_EQ(model.selectedFont, GetParam().selected);
}

// An installed deck font is listed only at its installed position. When every deck font is
// installed, the first installed name is selected even if the deck never uses it, and an empty
// first installed name is kept and selected as is.
INSTANTIATE_TEST_SUITE_P(
    Table, EditFontsFamilies,
    ::testing::Values(
        FamiliesCase{"deck_fonts_not_installed", {"Zeta", "Alpha", "Zeta"}, L({"Arial", "Calibri"}),
                     L({"Zeta", "Alpha", "Arial", "Calibri"}), QStringLiteral("Zeta")},
        FamiliesCase{"installed_deck_font_keeps_its_place", {"Calibri", "Zeta"}, L({"Arial", "Calibri"}),
                     L({"Zeta", "Arial", "Calibri"}), QStringLiteral("Zeta")},
        FamiliesCase{"all_installed_selects_the_first_installed", {"Calibri"}, L({"Times", "Calibri"}),
                     L({"Times", "Calibri"}), QStringLiteral("Times")},
        FamiliesCase{"empty_installed_name_stays", {"Calibri"}, L({"", "Calibri"}), L({"", "Calibri"}), QString()},
        FamiliesCase{"nothing_installed", {}, QStringList(), QStringList(), QString()}),
    [](const auto& info) { return std::string(info.param.name); });

// The current slide is 2 of 7, yet the range opens on 1 to 7. The three uses group into two items,
// one per family, and items start unchecked.
TEST(EditFontsModel, OpensOnAllSlidesBothBoxesStandardWithCountsPublished)
{
    const EditFontsModel model =
        MakeModel({OnSlide(Deck1, 1), OnSlide(Deck1, 2, false, true), OnSlide(Deck2, 3, true)}, {}, 2, 7);
    EXPECT_EQ(model.slideRangeRadio, SlideRangeRadioEnum::AllSlides);
    EXPECT_EQ(model.startSlide, 1);
    EXPECT_EQ(model.endSlide, 7);
    EXPECT_TRUE(model.includeMasterAndLayoutChkBox);
    EXPECT_TRUE(model.includeChartsChkBox);
    EXPECT_EQ(model.fontsToShow, EditFontsModel::FontsType::Standard);
    EXPECT_EQ(model.selectAllPicker, EditFontsModel::SelectAllEnum::UnSelectAll);
    ASSERT_EQ(model.allItems.size(), 2u);
    EXPECT_EQ(model.allItems[0]->font, Deck1);
    EXPECT_EQ(model.allItems[0]->countPublished(), 1) << "the complex use does not count under Standard";
    // Deck Two's only use is in a chart, and it counts because the charts box opens ticked.
    EXPECT_EQ(model.allItems[1]->countPublished(), 1);
    EXPECT_FALSE(model.allItems[0]->isChecked());
}

// Masters and layouts: slide 1 uses master 1 with layout 3 and shows the
// master's shapes; slide 2 uses master 2 with layout 4 and hides them.
const std::vector<SlideMasterLayout> TwoSlides{{1, 1, 3, true}, {2, 2, 4, false}};

// One master or layout use, the range to set and the current slide, and whether that use must
// leave exactly one visible item.
struct MasterCase {
    const char* name;
    EditFontsFontStruct use;
    SlideRangeRadioEnum range;
    std::int64_t curSlide;
    bool counts;
};

class EditFontsMasters : public ::testing::TestWithParam<MasterCase> {};

// The range is set after construction, and items() is read afterwards, so the test relies on
// items() filtering by the current field values.
TEST_P(EditFontsMasters, CountByTheMastersAndLayoutsOfTheSlidesInRange)
{
    EditFontsModel model = MakeModel({GetParam().use}, TwoSlides, GetParam().curSlide, 2);
    model.slideRangeRadio = GetParam().range;
    EXPECT_EQ(model.items().size(), GetParam().counts ? 1u : 0u);
}

using R = SlideRangeRadioEnum;
// Layout 3 counts only for master 1, since only slide 1 pairs them. Layout -2 counts for any slide
// on the master. Layout -1 counts only where that slide shows the master's shapes: slide 1 shows
// master 1's, slide 2 hides master 2's. The last row gives a master use slide 99, which is
// ignored; it counts through slide 1's master 1 and layout 3.
INSTANTIATE_TEST_SUITE_P(
    Table, EditFontsMasters,
    ::testing::Values(MasterCase{"real_layout_in_use", OnMaster(Deck1, 1, 3), R::AllSlides, 1, true},
                      MasterCase{"layout_of_another_master", OnMaster(Deck1, 2, 3), R::AllSlides, 1, false},
                      MasterCase{"layout_nobody_uses", OnMaster(Deck1, 1, 9), R::AllSlides, 1, false},
                      MasterCase{"minus2_any_slide_of_the_master", OnMaster(Deck1, 2, -2), R::AllSlides, 1, true},
                      MasterCase{"minus1_with_master_shapes", OnMaster(Deck1, 1, -1), R::AllSlides, 1, true},
                      MasterCase{"minus1_without_master_shapes", OnMaster(Deck1, 2, -1), R::AllSlides, 1, false},
                      MasterCase{"current_slide_own_pairs_only", OnMaster(Deck1, 2, 4), R::CurrentSlide, 1, false},
                      MasterCase{"current_slide_own_pair", OnMaster(Deck1, 2, 4), R::CurrentSlide, 2, true},
                      MasterCase{"slide_index_not_read", EditFontsFontStruct{Deck1, 99, 1, 3, true, false, false},
                                 R::CurrentSlide, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Each tuple is slide, master, layout, shows-master-shapes, as in TwoSlides. bool(int16_t(1)) is
// true, so the first check expects any non-zero value to count as shown. The other two checks give
// slide 1 two tuples and expect the second to replace the first.
TEST(EditFontsModel, AnyNonZeroMasterShapesShownCountsAndALaterTupleDecides)
{
    // What the export makes of a VbaBool of 1 rather than -1.
    EXPECT_EQ(MakeModel({OnMaster(Deck1, 1, -1)}, {{1, 1, 3, bool(int16_t(1))}}, 1, 1).items().size(), 1u);
    // The later tuple for slide 1 hides the master's shapes.
    EXPECT_TRUE(MakeModel({OnMaster(Deck1, 1, -1)}, {{1, 1, 3, true}, {1, 1, 3, false}}, 1, 1).items().empty());
    // And a later one moving the slide to master 2 drops master 1 entirely.
    EXPECT_TRUE(MakeModel({OnMaster(Deck1, 1, -2)}, {{1, 1, 3, true}, {1, 2, 3, true}}, 1, 1).items().empty());
}

// Expected visible list as "Name:count" entries in display order.
struct RangeCase {
    const char* name;
    SlideRangeRadioEnum range;
    std::int64_t start, end;
    QStringList listed;
};

class EditFontsRanges : public ::testing::TestWithParam<RangeCase> {};

// Under all slides, Deck One's use on slide 6 still counts and its use on slide 0 does not, giving
// Deck One 1. Arial counts 3 (slides 4, 3, 1) and Deck Two counts 2. For range 2 to 3, Deck Two
// counts slides 3 and 2 and Arial counts slide 3.
TEST_P(EditFontsRanges, SlideUsesCountByTheRange)
{
    // Five slides; the current one is 3. Slide 6 lies past the deck, slide 0
    // before it.
    EditFontsModel model = MakeModel({OnSlide(Deck1, 6), OnSlide(Deck1, 0), OnSlide(Deck2, 3), OnSlide(Deck2, 2),
                                      OnSlide(Arial, 4), OnSlide(Arial, 3), OnSlide(Arial, 1)},
                                     {}, 3, 5);
    // The controls are plain fields that the model reads when listing, so overwriting them after
    // construction is enough.
    model.slideRangeRadio = GetParam().range;
    model.startSlide = GetParam().start;
    model.endSlide = GetParam().end;
    // Listed goes through items(), so the counts shown are those for the range just set.
    EXPECT_EQ(Listed(model), GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EditFontsRanges,
    ::testing::Values(RangeCase{"all_counts_past_the_last_slide_not_zero", R::AllSlides, 1, 5,
                                L({"Arial:3", "Deck Two:2", "Deck One:1"})},
                      RangeCase{"current", R::CurrentSlide, 1, 5, L({"Deck Two:1", "Arial:1"})},
                      RangeCase{"specific", R::SpecificSlide, 2, 3, L({"Deck Two:2", "Arial:1"})},
                      RangeCase{"specific_single", R::SpecificSlide, 4, 4, L({"Arial:1"})},
                      RangeCase{"inverted_is_empty", R::SpecificSlide, 4, 2, QStringList()}),
    [](const auto& info) { return std::string(info.param.name); });

// The only use is master 1 with layout -2, and only slide 1 is on master 1. Range 2 to 1 is
// inverted, and range 2 to 2 holds only slide 2, which is on master 2, so neither counts. Widening
// the range to 1 to 2 brings slide 1 in.
TEST(EditFontsModel, AnInvertedRangeCountsNoMasterUseEither)
{
    EditFontsModel model = MakeModel({OnMaster(Deck1, 1, -2)}, TwoSlides, 1, 2);
    model.slideRangeRadio = SlideRangeRadioEnum::SpecificSlide;
    model.startSlide = 2;
    model.endSlide = 1;
    EXPECT_TRUE(model.items().empty());
    model.endSlide = 2;
    EXPECT_TRUE(model.items().empty()) << "slide 2 uses master 2";
    model.startSlide = 1;
    EXPECT_EQ(model.items().size(), 1u);
}

// preferences is the model's packed value for the boxes and the kind. The table fits masters
// adding 1, charts 2 and ComplexScript 4: both boxes with complex gives 1 + 2 + 4 = 7.
struct KindCase {
    const char* name;
    bool masters, charts;
    EditFontsModel::FontsType kind;
    QStringList listed;
    std::int32_t preferences;
};

class EditFontsKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(EditFontsKinds, BoxesAndKindChooseTheUsesThatCount)
{
    // Under Standard with both boxes, Deck One counts its slide-1 use and its chart use (2), and
    // Deck Two counts its non-complex master use (1). Arial is both chart and complex, so it
    // appears only under ComplexScript with charts on. Deck One's complex use on slide 2 counts
    // under both complex rows, because charts and masters do not gate it.
    EditFontsModel model = MakeModel({OnSlide(Deck1, 1), OnSlide(Deck1, 1, true), OnSlide(Deck1, 2, false, true),
                                      OnMaster(Deck2, 1, 3), OnMaster(Deck2, 1, 3, true), OnSlide(Arial, 1, true, true)},
                                     TwoSlides, 1, 2);
    model.includeMasterAndLayoutChkBox = GetParam().masters;
    model.includeChartsChkBox = GetParam().charts;
    model.fontsToShow = GetParam().kind;
    EXPECT_EQ(Listed(model), GetParam().listed);
    EXPECT_EQ(model.preferences(), GetParam().preferences);
}

using K = EditFontsModel::FontsType;
INSTANTIATE_TEST_SUITE_P(
    Table, EditFontsKinds,
    ::testing::Values(KindCase{"everything_standard", true, true, K::Standard, L({"Deck One:2", "Deck Two:1"}), 3},
                      KindCase{"no_charts", true, false, K::Standard, L({"Deck One:1", "Deck Two:1"}), 1},
                      KindCase{"no_masters", false, true, K::Standard, L({"Deck One:2"}), 2},
                      KindCase{"nothing_standard", false, false, K::Standard, L({"Deck One:1"}), 0},
                      KindCase{"everything_complex", true, true, K::ComplexScript,
                               L({"Deck One:1", "Deck Two:1", "Arial:1"}), 7},
                      KindCase{"nothing_complex", false, false, K::ComplexScript, L({"Deck One:1"}), 4}),
    [](const auto& info) { return std::string(info.param.name); });

// B is used twice, so it comes first with 2. C, A and D tie at 1 and keep the order of their first
// use, not alphabetical order.
TEST(EditFontsModel, EqualCountsKeepTheirFirstAppearanceOrder)
{
    const EditFontsModel model = MakeModel({OnSlide(QStringLiteral("C"), 1), OnSlide(QStringLiteral("A"), 1),
                                            OnSlide(QStringLiteral("B"), 1), OnSlide(QStringLiteral("B"), 2),
                                            OnSlide(QStringLiteral("D"), 1)},
                                           {});
    EXPECT_EQ(Listed(model), L({"B:2", "C:1", "A:1", "D:1"}));
}

// With the current slide at 1, only Deck One is visible, and Deck Two, the second item, is not.
// Reading items() sets Deck Two's count to 0 while its published count stays at the value from
// construction. Reading again under all slides restores count 1.
TEST(EditFontsModel, ReadingTheListRewritesTheCountOfDroppedItemsButNotThePublishedOne)
{
    EditFontsModel model = MakeModel({OnSlide(Deck1, 1), OnSlide(Deck1, 1), OnSlide(Deck2, 2)}, {}, 1, 2);
    model.slideRangeRadio = SlideRangeRadioEnum::CurrentSlide;
    const std::vector<EditFontsItemRef> visible = model.items();
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(model.allItems[1]->count, 0) << "the dropped item's count is rewritten";
    EXPECT_EQ(model.allItems[1]->countPublished(), 1) << "publishing is the window's business";
    model.slideRangeRadio = SlideRangeRadioEnum::AllSlides;
    EXPECT_EQ(Listed(model), L({"Deck One:2", "Deck Two:1"})) << "a font comes back when the range covers it";
}

// b is a copy of a, so changing b's item changes a's item too. The test expects == to compare only
// allFonts and controls such as selectAllPicker.
TEST(EditFontsModel, EqualityLooksAtTheControlsNotAtTheItems)
{
    const EditFontsModel a = MakeModel({OnSlide(Deck1, 1)}, {});
    EditFontsModel b = a;
    b.allItems[0]->setChecked(true);
    b.allItems[0]->count = 42;
    EXPECT_TRUE(a == b) << "copies share their items; checks and counts are not compared";
    const EditFontsModel other = MakeModel({OnSlide(Deck2, 1)}, {});
    EXPECT_FALSE(a == other) << "allFonts differ";
    b.selectAllPicker = EditFontsModel::SelectAllEnum::Mixed;
    EXPECT_FALSE(a == b);
}

// The texts the kind menu and the select-all segments show for each enum value. A default result
// has zero slides and empty font fields; the window tests read fromSlide 0 as "nothing applied".
TEST(EditFontsModel, TextsOfTheChoices)
{
    EXPECT_EQ(EditFontsModel::Description(EditFontsModel::FontsType::Standard), QStringLiteral("Fonts In Deck"));
    EXPECT_EQ(EditFontsModel::Description(EditFontsModel::FontsType::ComplexScript),
              QStringLiteral("Complex Fonts In Deck"));
    EXPECT_EQ(EditFontsModel::Description(EditFontsModel::SelectAllEnum::UnSelectAll), QStringLiteral("UnSelect All"));
    EXPECT_EQ(EditFontsModel::Description(EditFontsModel::SelectAllEnum::Mixed), QStringLiteral("Mixed Selection"));
    EXPECT_EQ(EditFontsModel::Description(EditFontsModel::SelectAllEnum::SelectAll), QStringLiteral("Select All"));
    const EditFontsResult fresh;
    EXPECT_EQ(fresh.fromSlide, 0);
    EXPECT_EQ(fresh.toSlide, 0);
    EXPECT_EQ(fresh.userPref, 0);
    EXPECT_TRUE(fresh.newFont.isEmpty());
    EXPECT_TRUE(fresh.fontsChanged.isEmpty());
}

} // namespace

#include "fonts/InstalledFamilies.h"

// WithoutFoundry drops only a trailing bracketed foundry. A bracket at the front is part of the
// name. Without a QApplication the installed list is empty.
TEST(InstalledFamilies, TheFoundryQtAddsIsLeftOut)
{
    EXPECT_EQ(WithoutFoundry(QStringLiteral("Noto Sans [GOOG]")), QStringLiteral("Noto Sans"));
    EXPECT_EQ(WithoutFoundry(QStringLiteral("Noto Sans")), QStringLiteral("Noto Sans"));
    EXPECT_EQ(WithoutFoundry(QStringLiteral("[Brackets] Sans")), QStringLiteral("[Brackets] Sans"));
    EXPECT_TRUE(zuvo::InstalledFontFamilies().isEmpty()) << "no application, no font database";
}
