/*
 * Serialises EditColorsColorStruct records to and from JSON, groups them into one entry per
 * colour, and holds the edit-colours dialog state. Each EditColorItemModel owns the records of one
 * colour and emits a signal only when its checked state or published count actually changes.
 * EditColorModel counts, for each item, the records whose slide falls in the chosen range and
 * whose format type matches the ticked checkboxes. items() recomputes those counts, drops items
 * left at zero and sorts the rest. Apply writes the slide bounds, preferences, checked colours and
 * new colour into the shared result.
 */
#include "colors/EditColorModel.h"

#include "colors/ColorIntegers.h"
#include "helpers/ColorExtensions.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_map>

void to_json(nlohmann::json& j, const EditColorsColorStruct& record)
{
    // from_json reads the same three keys, and at() throws when any of them is missing.
    j = nlohmann::json{{"rgb", record.rgb}, {"slideIndex", record.slideIndex}, {"colorType", record.colorType}};
}

void from_json(const nlohmann::json& j, EditColorsColorStruct& record)
{
    record.rgb = j.at("rgb").get<int32_t>();
    record.slideIndex = j.at("slideIndex").get<int32_t>();
    record.colorType = j.at("colorType").get<int32_t>();
}

namespace zuvo {

EditColorItemModel::EditColorItemModel(bool isChecked, QColor color, int64_t count,
                                       std::vector<EditColorsColorStruct> records)
    : Color(std::move(color)), allColorItems(std::move(records)), count(count), checked(isChecked), published(count)
{
}

void EditColorItemModel::setChecked(bool value)
{
    if (checked == value)
        return;
    checked = value;
    emit isCheckedChanged(value);
}

void EditColorItemModel::setCountPublished(int64_t value)
{
    if (published == value)
        return;
    published = value;
    emit countPublishedChanged(value);
}

bool EditColorItemModel::useBlackFont() const
{
    if (!Color.isValid())
        return false;
    const QColor rgb = Color.toRgb();
    // The components' fractions are summed: yellow (255, 255, 0) sums to 2.0 and gets black text,
    // pure red sums to 1.0 and does not; an invalid colour gives false.
    return rgb.redF() + rgb.greenF() + rgb.blueF() > 1.5;
}

ColorGroups GroupByColor(const EditColorsColorStruct* records, std::size_t count)
{
    ColorGroups groups;
    std::unordered_map<int32_t, std::size_t> index;
    for (std::size_t i = 0; i < count; ++i) {
        // Only the low 24 bits form the key, so 0x01FF0000 and 0x00FF0000 fall into one group.
        // Groups keep the order in which their colours first appear, and each record keeps its
        // full rgb.
        const int32_t key = records[i].rgb & 0xFFFFFF;
        auto [it, added] = index.try_emplace(key, groups.size());
        if (added)
            groups.emplace_back(ColorFromRgb(key), std::vector<EditColorsColorStruct>{});
        groups[it->second].second.push_back(records[i]);
    }
    return groups;
}

EditColorModel::EditColorModel() : curSlide(2)
{
    themeColors = QList<QColor>(10, QColor(255, 0, 0));
    // Sample data: two items of twenty Fill records each, on slides 1 and 2; their counts stay 0
    // until items() recomputes them.
    const auto sample = [](int32_t rgb, int32_t slide) {
        return std::vector<EditColorsColorStruct>(20, EditColorsColorStruct{rgb, slide, ColorFormatType::Fill});
    };
    allItems.push_back(std::make_shared<EditColorItemModel>(false, QColor(255, 0, 0), 0, sample(0xFF0000, 1)));
    allItems.push_back(std::make_shared<EditColorItemModel>(false, QColor(0, 0, 255), 0, sample(0x0000FF, 2)));
}

EditColorModel::EditColorModel(int64_t curSlide, int64_t maxSlide, const QColor& selected,
                               const ColorGroups& groups, std::shared_ptr<EditColorResult> result,
                               QList<QColor> themeColors)
    : result(std::move(result)), themeColors(std::move(themeColors)), curSlide(curSlide), endSlide(maxSlide),
      MaxSlideNB(maxSlide)
{
    setSelectedColor(selected);
    allItems.reserve(groups.size());
    for (const auto& [color, records] : groups) {
        auto item = std::make_shared<EditColorItemModel>(false, color, 0, records);
        // Counted with the filter settings as they stand right after construction.
        const int64_t visible = countVisible(*item);
        item->count = visible;
        item->setCountPublished(visible);
        allItems.push_back(std::move(item));
    }
}

bool EditColorModel::inSlideRange(int64_t indx) const
{
    switch (slideRangeRadio) {
    case SlideRangeRadioEnum::AllSlides:
        // AllSlides takes any positive index; SpecificSlide falls through to the inclusive test
        // below, so start 2 and end 4 accept slides 2, 3 and 4.
        return indx > 0;
    case SlideRangeRadioEnum::CurrentSlide:
        return indx == curSlide;
    case SlideRangeRadioEnum::SpecificSlide:
        break;
    }
    return startSlide <= indx && indx <= endSlide;
}

bool EditColorModel::isSameTypeAsPreference(int32_t type) const
{
    // An empty type never matches; otherwise the preference built from the three checkboxes must
    // contain it, so with all three unticked no record is visible.
    const ColorFormatType t(type);
    if (t.isEmpty())
        return false;
    ColorFormatType preference;
    if (shapeFillChkBox)
        preference.insert(ColorFormatType::Fill);
    if (shapeOutlineChkBox)
        preference.insert(ColorFormatType::Outline);
    if (fontColorsChkBox)
        preference.insert(ColorFormatType::Text);
    return preference.contains(t);
}

bool EditColorModel::isVisible(const EditColorsColorStruct& record) const
{
    return inSlideRange(record.slideIndex) && isSameTypeAsPreference(record.colorType);
}

int64_t EditColorModel::countVisible(const EditColorItemModel& item) const
{
    int64_t n = 0;
    for (const EditColorsColorStruct& record : item.allColorItems)
        n += isVisible(record) ? 1 : 0;
    return n;
}

std::vector<EditColorItemRef> EditColorModel::items() const
{
    std::vector<EditColorItemRef> visible;
    for (const EditColorItemRef& item : allItems) {
        // Counts are written through the shared pointers even though the method is const; the
        // stable sort keeps group order among equal counts.
        item->count = countVisible(*item);
        if (item->count != 0)
            visible.push_back(item);
    }
    std::stable_sort(visible.begin(), visible.end(),
                     [](const EditColorItemRef& a, const EditColorItemRef& b) { return a->count > b->count; });
    return visible;
}

void EditColorModel::setSelectedColor(const QColor& color)
{
    selectedColor = color;
    selectedColorHex = HexString(color);
}

QString EditColorModel::CleanHex(const QString& text)
{
    QString clean;
    // Upper-cases, keeps only hex digits and stops at six: "#ff-80zz00" gives "FF8000".
    for (QChar c : text.toUpper()) {
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))
            clean.append(c);
        if (clean.size() == 6)
            break;
    }
    return clean;
}

void EditColorModel::setSelectedColorHex(const QString& text)
{
    selectedColorHex = CleanHex(text);
    // Partial text is kept in selectedColorHex, but the colour changes only once six digits are
    // present.
    if (selectedColorHex.size() == 6)
        selectedColor = ColorFromHex(selectedColorHex);
}

void EditColorModel::Apply() const
{
    const SlideBounds slides = AppliedSlides(slideRangeRadio, curSlide, startSlide, endSlide, MaxSlideNB);
    result->fromSlide = static_cast<int32_t>(slides.lower);
    result->toSlide = static_cast<int32_t>(slides.upper);
    ColorFormatType preference;
    if (shapeFillChkBox)
        preference.insert(ColorFormatType::Fill);
    if (shapeOutlineChkBox)
        preference.insert(ColorFormatType::Outline);
    if (fontColorsChkBox)
        preference.insert(ColorFormatType::Text);
    result->userPref = preference;
    std::vector<int32_t> changed;
    // Goes through items(), so only checked items with visible records under the current filters
    // count; each contributes its first record's unmasked rgb. result must point to a record.
    for (const EditColorItemRef& item : items()) {
        if (item->isChecked() && !item->allColorItems.empty())
            changed.push_back(item->allColorItems.front().rgb);
    }
    result->colorsChanged = std::move(changed);
    // Stored in OLE order, red in the low byte: pure red becomes 0x0000FF.
    result->newColor = ToOle(selectedColor);
}

bool operator==(const EditColorModel& a, const EditColorModel& b)
{
    // Items are compared by id and position only; their counts and checked states, the theme
    // colours and the result take no part.
    if (a.allItems.size() != b.allItems.size())
        return false;
    for (std::size_t i = 0; i < a.allItems.size(); ++i) {
        if (a.allItems[i]->id != b.allItems[i]->id)
            return false;
    }
    return a.curSlide == b.curSlide && a.slideRangeRadio == b.slideRangeRadio && a.startSlide == b.startSlide
        && a.endSlide == b.endSlide && a.MinSlideNB == b.MinSlideNB && a.MaxSlideNB == b.MaxSlideNB
        && a.shapeFillChkBox == b.shapeFillChkBox && a.shapeOutlineChkBox == b.shapeOutlineChkBox
        && a.fontColorsChkBox == b.fontColorsChkBox && a.seeShapesWithColors == b.seeShapesWithColors
        && a.selectedColor == b.selectedColor && a.selectedColorHex == b.selectedColorHex;
}

} // namespace zuvo
