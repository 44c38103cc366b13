#pragma once

#include "core/SlideRange.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace zuvo {

// One use of a font family in the deck, as the host found it.
struct EditFontsFontStruct {
    QString fontName;
    std::int64_t slideIndex = 0;
    std::int64_t masterIndex = 0;
    std::int64_t layoutIndex = 0;
    bool isMasterOrLayout = false;
    bool isChart = false;
    bool isComplexFont = false;
    friend bool operator==(const EditFontsFontStruct&, const EditFontsFontStruct&) = default;
};

// The master and layout one slide uses.
struct SlideMasterLayout {
    std::int64_t slideIndex = 0;
    std::int64_t masterIndex = 0;
    std::int64_t layoutIndex = 0;
    bool masterShapesShown = false;
};

// The deck's font uses grouped by family name, in the order each name first
// appears; each group keeps the host's order.
using FontUses = std::vector<std::pair<QString, std::vector<EditFontsFontStruct>>>;

// Groups uses by name, first appearance first.
FontUses GroupFontUses(std::vector<EditFontsFontStruct> uses);

// The options the user applied with, as bits the host reads.
enum EditFontsPreferences : std::int32_t {
    EditFontsPreferencesNone = 0,
    IncludeMasterAndLayouts = 1,
    IncludeCharts = 2,
    IsComplexOnly = 4,
};

// One family of the list. Shared by the model, its copies and the window's
// row, which follows its check and its published count.
class EditFontsItemModel : public QObject {
    Q_OBJECT
public:
    EditFontsItemModel(bool isChecked, QString font, std::int64_t count, std::vector<EditFontsFontStruct> allFontItems);

    bool isChecked() const { return checked; }
    void setChecked(bool isChecked);
    std::int64_t countPublished() const { return published; }
    void setCountPublished(std::int64_t count);

    const QString font;
    // The uses that count now; rewritten each time the visible list is made.
    std::int64_t count = 0;
    const std::vector<EditFontsFontStruct> allFontItems;

signals:
    void isCheckedChanged(bool isChecked);
    void countPublishedChanged(std::int64_t count);

private:
    bool checked = false;
    std::int64_t published = 0;
};

using EditFontsItemRef = std::shared_ptr<EditFontsItemModel>;

// What the window hands back; shared by the model and the export.
struct EditFontsResult {
    std::int64_t fromSlide = 0;
    std::int64_t toSlide = 0;
    std::int32_t userPref = EditFontsPreferencesNone;
    QString newFont;
    QStringList fontsChanged;
};

// The state of one Edit Fonts window. A value; its result and items are
// shared. Two models are equal when the fields that decide the visible list
// and the window's controls are.
class EditFontsModel {
public:
    enum class FontsType { Standard, ComplexScript };
    enum class SelectAllEnum { UnSelectAll, Mixed, SelectAll };
    static constexpr std::array<FontsType, 2> AllFontsTypes{FontsType::Standard, FontsType::ComplexScript};
    static constexpr std::array<SelectAllEnum, 3> AllSelectAllCases{SelectAllEnum::UnSelectAll, SelectAllEnum::Mixed,
                                                                     SelectAllEnum::SelectAll};
    static QString Description(FontsType type);
    static QString Description(SelectAllEnum choice);

    // installedFamilies: the families the system offers, in its order.
    EditFontsModel(std::int64_t curSlide, std::int64_t maxSlideNB, FontUses allItems,
                   const std::vector<SlideMasterLayout>& slideMasterLayoutTuple, std::shared_ptr<EditFontsResult> result,
                   const QStringList& installedFamilies);

    std::shared_ptr<EditFontsResult> result;
    std::int64_t curSlide = 1;
    SlideRangeRadioEnum slideRangeRadio = SlideRangeRadioEnum::AllSlides;
    std::int64_t startSlide = 1;
    std::int64_t endSlide = 1;
    std::int64_t MinSlideNB = 1;
    std::int64_t MaxSlideNB = 1;
    bool includeMasterAndLayoutChkBox = true;
    bool includeChartsChkBox = true;
    FontsType fontsToShow = FontsType::Standard;
    SelectAllEnum selectAllPicker = SelectAllEnum::UnSelectAll;
    QStringList allFonts;
    QString selectedFont = QStringLiteral("Arial");
    std::vector<EditFontsItemRef> allItems;

    // The visible list: every item's count is rewritten, the items with uses
    // left are sorted by count, largest first, ties in allItems order.
    std::vector<EditFontsItemRef> items() const;

    // Whether a use passes the boxes and the font kind.
    bool isSameTypeAsPreference(const EditFontsFontStruct& item) const;

    // The options Apply hands back for the current boxes and kind.
    std::int32_t preferences() const;

    friend bool operator==(const EditFontsModel& a, const EditFontsModel& b);

private:
    struct MasterLayoutPair {
        std::int64_t master;
        std::int64_t layout;
        friend bool operator==(const MasterLayoutPair&, const MasterLayoutPair&) = default;
        friend auto operator<=>(const MasterLayoutPair&, const MasterLayoutPair&) = default;
    };
    using PairSet = std::vector<MasterLayoutPair>; // sorted, unique

    SlideBounds getSlideRange() const;
    PairSet getMasterLayoutPairSet() const;
    bool inSlideRange(const EditFontsFontStruct& item, const PairSet& pairs) const;
    std::int64_t visibleCount(const EditFontsItemModel& item, const PairSet& pairs) const;

    // Slide number -> the master and layout pairs its uses on masters count by.
    std::map<std::int64_t, std::vector<MasterLayoutPair>> slideToMasterLayoutDict;
};

} // namespace zuvo
