#pragma once

#include "core/SlideRange.h"

#include <zuvo/addin.h>

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// JSON form of one occurrence: "rgb", "slideIndex", "colorType", all required.
// Beside the record (the global namespace), where the library looks them up.
void to_json(nlohmann::json& j, const EditColorsColorStruct& record);
void from_json(const nlohmann::json& j, EditColorsColorStruct& record);

namespace zuvo {

// The roles in which a colour occurs, as bits.
struct ColorFormatType {
    int32_t rawValue = 0;

    static constexpr int32_t None = 0;
    static constexpr int32_t Fill = 1;
    static constexpr int32_t Outline = 2;
    static constexpr int32_t Text = 4;

    constexpr ColorFormatType() = default;
    constexpr explicit ColorFormatType(int32_t raw) : rawValue(raw) {}
    constexpr bool isEmpty() const { return rawValue == 0; }
    constexpr void insert(int32_t bits) { rawValue |= bits; }
    // Every bit of other is in this set.
    constexpr bool contains(ColorFormatType other) const { return (rawValue & other.rawValue) == other.rawValue; }
    friend constexpr bool operator==(ColorFormatType, ColorFormatType) = default;
};

// One distinct colour of the deck: one cell of Edit Colors' list. Shared by
// the model's copies and the cell that shows it.
class EditColorItemModel : public QObject {
    Q_OBJECT
public:
    EditColorItemModel(bool isChecked, QColor Color, int64_t count, std::vector<EditColorsColorStruct> allColorItems);

    const QUuid id = QUuid::createUuid();
    const QColor Color;
    // Every occurrence of the colour, in the host's order.
    const std::vector<EditColorsColorStruct> allColorItems;
    // Occurrences that pass the current filters; rewritten by items().
    int64_t count = 0;

    bool isChecked() const { return checked; }
    void setChecked(bool value);
    // The number the cell shows.
    int64_t countPublished() const { return published; }
    void setCountPublished(int64_t value);

    // The cell's number is drawn black on light colours, white otherwise.
    bool useBlackFont() const;

signals:
    void isCheckedChanged(bool checked);
    void countPublishedChanged(int64_t count);

private:
    bool checked = false;
    int64_t published = 0;
};

using EditColorItemRef = std::shared_ptr<EditColorItemModel>;

// What Edit Colors hands back, shared by the export, the model and the window.
struct EditColorResult {
    int32_t fromSlide = 0;
    int32_t toSlide = 0;
    ColorFormatType userPref;
    int32_t newColor = 0;                // 0x00BBGGRR
    std::vector<int32_t> colorsChanged;  // as the host sent them
};

// The host's records grouped by colour (their low 24 bits), in the order of
// each colour's first occurrence, records in the host's order.
using ColorGroups = std::vector<std::pair<QColor, std::vector<EditColorsColorStruct>>>;
ColorGroups GroupByColor(const EditColorsColorStruct* records, std::size_t count);

// The state of one Edit Colors window, also the colour choice of the stamp,
// Harvey-ball and agenda windows. A value: copies share the result and the
// items.
class EditColorModel {
public:
    // Sample values for previews.
    EditColorModel();
    EditColorModel(int64_t curSlide, int64_t MaxSlideNB, const QColor& selectedColor, const ColorGroups& allItems,
                   std::shared_ptr<EditColorResult> result, QList<QColor> themeColors);

    std::shared_ptr<EditColorResult> result = std::make_shared<EditColorResult>();
    QList<QColor> themeColors;
    int64_t curSlide = 1;
    SlideRangeRadioEnum slideRangeRadio = SlideRangeRadioEnum::AllSlides;
    int64_t startSlide = 1;
    int64_t endSlide = 1;
    int64_t MinSlideNB = 1;
    int64_t MaxSlideNB = 5;
    bool shapeFillChkBox = true;
    bool shapeOutlineChkBox = false;
    bool fontColorsChkBox = false;
    bool seeShapesWithColors = false;
    QColor selectedColor = QColor(255, 0, 0);
    QString selectedColorHex = QStringLiteral("FF0000");
    std::vector<EditColorItemRef> allItems;

    // The visible list: colours with at least one record passing the
    // filters, by count, largest first (equal counts keep their order).
    // Rewrites every item's count; computed afresh on every call.
    std::vector<EditColorItemRef> items() const;
    bool inSlideRange(int64_t indx) const;
    bool isSameTypeAsPreference(int32_t type) const;
    bool isVisible(const EditColorsColorStruct& record) const;

    QColor getSelectedColor() const { return selectedColor; }
    void setSelectedColor(const QColor& color);
    // The hex field's text, cleaned: upper case, hex digits only, at most
    // six. Six digits also set the colour; fewer leave it as it was.
    void setSelectedColorHex(const QString& text);
    static QString CleanHex(const QString& text);

    // What "Apply" hands back, written into result.
    void Apply() const;

    friend bool operator==(const EditColorModel& a, const EditColorModel& b);

private:
    int64_t countVisible(const EditColorItemModel& item) const;
};

} // namespace zuvo
