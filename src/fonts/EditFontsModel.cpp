/*
 * Builds the state behind the Edit Fonts window from the host's font uses and slide layouts, and
 * works out which families show. GroupFontUses turns the flat uses into per-family groups. The
 * model's constructor wraps each group in a shared EditFontsItemModel and maps every slide to its
 * master and layout pairs. Each call to items() rebuilds the pair set for the current slide range,
 * recounts every family's uses through the filter checks, writes those counts into the shared
 * items and returns the items that still have uses. Items signal check and count changes only when
 * the value really changes.
 */
#include "fonts/EditFontsModel.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace zuvo {

// One pass with a name-to-position index keeps grouping linear; e.g. uses A1, B1, A2 give [(A,
// [A1, A2]), (B, [B1])].
FontUses GroupFontUses(std::vector<EditFontsFontStruct> uses)
{
    FontUses groups;
    QHash<QString, std::size_t> index;
    for (EditFontsFontStruct& use : uses) {
        auto it = index.constFind(use.fontName);
        if (it == index.constEnd()) {
            it = index.insert(use.fontName, groups.size());
            groups.emplace_back(use.fontName, std::vector<EditFontsFontStruct>{});
        }
        groups[it.value()].second.push_back(std::move(use));
    }
    return groups;
}

// published starts equal to count, so a fresh item emits nothing until a different count is
// published.
EditFontsItemModel::EditFontsItemModel(bool isChecked, QString font, std::int64_t count,
                                       std::vector<EditFontsFontStruct> allFontItems)
    : font(std::move(font)), count(count), allFontItems(std::move(allFontItems)), checked(isChecked), published(count)
{
}

// Emits only on a real change, which is what stops a row's check box and this signal from calling
// each other back and forth.
void EditFontsItemModel::setChecked(bool isChecked)
{
    if (checked == isChecked)
        return;
    checked = isChecked;
    emit isCheckedChanged(checked);
}

// Emits only on a real change; each emit makes the item's row redraw its label.
void EditFontsItemModel::setCountPublished(std::int64_t value)
{
    if (published == value)
        return;
    published = value;
    emit countPublishedChanged(published);
}

QString EditFontsModel::Description(FontsType type)
{
    return type == FontsType::Standard ? QStringLiteral("Fonts In Deck") : QStringLiteral("Complex Fonts In Deck");
}

// SelectAll, and any value outside the three cases, leaves the switch and gets "Select All".
QString EditFontsModel::Description(SelectAllEnum choice)
{
    switch (choice) {
    case SelectAllEnum::UnSelectAll:
        return QStringLiteral("UnSelect All");
    case SelectAllEnum::Mixed:
        return QStringLiteral("Mixed Selection");
    case SelectAllEnum::SelectAll:
        break;
    }
    return QStringLiteral("Select All");
}

// endSlide starts at the last slide and startSlide keeps its default of 1, so the specific range
// first covers slides 1 to maxSlideNB.
EditFontsModel::EditFontsModel(std::int64_t curSlide, std::int64_t maxSlideNB, FontUses fontUses,
                               const std::vector<SlideMasterLayout>& slideMasterLayoutTuple,
                               std::shared_ptr<EditFontsResult> result, const QStringList& installedFamilies)
    : result(std::move(result)), curSlide(curSlide), endSlide(maxSlideNB), MaxSlideNB(maxSlideNB)
{
    // The deck's families that are not installed come first, each once; an
    // installed one stands at its place among the installed.
    QSet<QString> known(installedFamilies.begin(), installedFamilies.end());
    for (const auto& [name, uses] : fontUses) {
        if (!known.contains(name)) {
            known.insert(name);
            allFonts.append(name);
        }
    }
    // Installed families were already in known, so an installed deck family is not added twice;
    // e.g. deck [X, Arial] with installed [Arial, Verdana] gives [X, Arial, Verdana].
    allFonts.append(installedFamilies);
    // The first family replaces the default selection; with no families at all the selection is
    // empty, which Apply treats as nothing to hand back.
    selectedFont = allFonts.isEmpty() ? QString() : allFonts.front();

    for (const SlideMasterLayout& tuple : slideMasterLayoutTuple) {
        // Each slide adds its own (master, layout) pair and a (master, -2) pair, plus (master, -1)
        // when its master shapes show; a slide listed twice keeps its last entry.
        std::vector<MasterLayoutPair> pairs{{tuple.masterIndex, tuple.layoutIndex}, {tuple.masterIndex, -2}};
        if (tuple.masterShapesShown)
            pairs.push_back({tuple.masterIndex, -1});
        slideToMasterLayoutDict.insert_or_assign(tuple.slideIndex, std::move(pairs));
    }

    // The first counts use the defaults (AllSlides, both boxes on, Standard kind); the dictionary
    // must be filled before this because the pair set is read from it.
    const PairSet pairs = getMasterLayoutPairSet();
    allItems.reserve(fontUses.size());
    for (auto& [name, uses] : fontUses) {
        auto item = std::make_shared<EditFontsItemModel>(false, name, 0, std::move(uses));
        const std::int64_t count = visibleCount(*item, pairs);
        item->count = count;
        // No row is connected yet, so the emit here only stores the count.
        item->setCountPublished(count);
        allItems.push_back(std::move(item));
    }
}

// A master or layout use and a chart use pass only while their box is on; after that the use's
// complex flag must match the kind shown, so a passing use shows under exactly one kind.
bool EditFontsModel::isSameTypeAsPreference(const EditFontsFontStruct& item) const
{
    if (item.isMasterOrLayout && !includeMasterAndLayoutChkBox)
        return false;
    if (item.isChart && !includeChartsChkBox)
        return false;
    return item.isComplexFont == (fontsToShow == FontsType::ComplexScript);
}

// E.g. both boxes on with ComplexScript shown gives 1 | 2 | 4 = 7; both off with Standard gives 0.
std::int32_t EditFontsModel::preferences() const
{
    std::int32_t bits = EditFontsPreferencesNone;
    if (includeMasterAndLayoutChkBox)
        bits |= IncludeMasterAndLayouts;
    if (includeChartsChkBox)
        bits |= IncludeCharts;
    if (fontsToShow == FontsType::ComplexScript)
        bits |= IsComplexOnly;
    return bits;
}

// Specific slides, and any value outside the three cases, use startSlide..endSlide.
SlideBounds EditFontsModel::getSlideRange() const
{
    switch (slideRangeRadio) {
    case SlideRangeRadioEnum::AllSlides:
        return {MinSlideNB, MaxSlideNB};
    case SlideRangeRadioEnum::CurrentSlide:
        return {curSlide, curSlide};
    case SlideRangeRadioEnum::SpecificSlide:
        break;
    }
    return {startSlide, endSlide};
}

// Walks the stored slides rather than the range, so a huge slide count
// costs nothing.
EditFontsModel::PairSet EditFontsModel::getMasterLayoutPairSet() const
{
    PairSet pairs;
    const SlideBounds range = getSlideRange();
    if (range.empty())
        return pairs;
    // lower_bound starts at the first stored slide not below the range, and the loop stops past
    // its upper end.
    for (auto it = slideToMasterLayoutDict.lower_bound(range.lower);
         it != slideToMasterLayoutDict.end() && it->first <= range.upper; ++it)
        pairs.insert(pairs.end(), it->second.begin(), it->second.end());
    // Sorting and removing duplicates keeps the PairSet rule that inSlideRange's binary_search
    // needs; e.g. slides 2 and 3 both on master 1 layout 4 leave one (1, 4).
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    return pairs;
}

bool EditFontsModel::inSlideRange(const EditFontsFontStruct& item, const PairSet& pairs) const
{
    // A master or layout use counts when some slide in range uses its pair: with range 2..4 and
    // slide 3 on master 1 layout 5, a use at (1, 5) counts, one at (1, 6) only if another slide in
    // range has it.
    if (item.isMasterOrLayout)
        return std::binary_search(pairs.begin(), pairs.end(), MasterLayoutPair{item.masterIndex, item.layoutIndex});
    switch (slideRangeRadio) {
    case SlideRangeRadioEnum::AllSlides:
        // Every positive slide index counts, without a check against MaxSlideNB.
        return item.slideIndex > 0;
    case SlideRangeRadioEnum::CurrentSlide:
        return item.slideIndex == curSlide;
    case SlideRangeRadioEnum::SpecificSlide:
        break;
    }
    // Both ends inclusive.
    return startSlide <= item.slideIndex && item.slideIndex <= endSlide;
}

std::int64_t EditFontsModel::visibleCount(const EditFontsItemModel& item, const PairSet& pairs) const
{
    std::int64_t count = 0;
    for (const EditFontsFontStruct& use : item.allFontItems) {
        if (isSameTypeAsPreference(use) && inSlideRange(use, pairs))
            ++count;
    }
    return count;
}

// Declared const yet rewrites counts through the shared pointers, so every model copy sharing
// these items sees the new counts; published counts are left to the caller.
std::vector<EditFontsItemRef> EditFontsModel::items() const
{
    const PairSet pairs = getMasterLayoutPairSet();
    std::vector<EditFontsItemRef> visible;
    for (const EditFontsItemRef& item : allItems) {
        item->count = visibleCount(*item, pairs);
        if (item->count != 0)
            visible.push_back(item);
    }
    // stable_sort keeps allItems order among ties: counts A 3, B 5, C 3 give B, A, C.
    std::stable_sort(visible.begin(), visible.end(),
                     [](const EditFontsItemRef& a, const EditFontsItemRef& b) { return a->count > b->count; });
    return visible;
}

// Leaves out result, allItems, the slide dictionary and the items' checks, so ticking a family
// never makes two models differ.
bool operator==(const EditFontsModel& a, const EditFontsModel& b)
{
    return a.curSlide == b.curSlide && a.slideRangeRadio == b.slideRangeRadio && a.startSlide == b.startSlide
        && a.endSlide == b.endSlide && a.MinSlideNB == b.MinSlideNB && a.MaxSlideNB == b.MaxSlideNB
        && a.includeMasterAndLayoutChkBox == b.includeMasterAndLayoutChkBox
        && a.includeChartsChkBox == b.includeChartsChkBox && a.fontsToShow == b.fontsToShow
        && a.selectAllPicker == b.selectAllPicker && a.allFonts == b.allFonts && a.selectedFont == b.selectedFont;
}

} // namespace zuvo
