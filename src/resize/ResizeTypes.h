#pragma once

#include "core/OptionSet.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace zuvo {

// A unit of length of the resize window, in the order of its unit pickers.
enum class UnitsEnum { CM, Inch, PT };

inline constexpr std::array<UnitsEnum, 3> AllUnits{UnitsEnum::CM, UnitsEnum::Inch, UnitsEnum::PT};

// The text shown for a unit: "cm", "inch", "pt".
QString Description(UnitsEnum unit);

// What the resize window's target value means. The raw values cross the C
// boundary.
enum class SizeChoices : int32_t { Percentage = 0, Width = 1, Height = 2 };

inline constexpr std::array<SizeChoices, 3> AllSizeChoices{SizeChoices::Percentage, SizeChoices::Width,
                                                           SizeChoices::Height};

// The choice of a raw value; none for any value but 0, 1 and 2.
std::optional<SizeChoices> SizeChoicesFromRaw(int32_t rawValue);
// The choice's label: "Percent of Current Size", "Target Width", "Target Height".
QString Description(SizeChoices choice);

// What the host scales besides the shapes' size, as a bit set.
struct ResizeOptionsEnum : OptionSet<ResizeOptionsEnum> {
    using OptionSet<ResizeOptionsEnum>::OptionSet;

    static const ResizeOptionsEnum None;
    static const ResizeOptionsEnum FontSize;
    static const ResizeOptionsEnum LineWeight;
    static const ResizeOptionsEnum TextMargin;
    static const ResizeOptionsEnum TextIndent;
};

inline constexpr ResizeOptionsEnum ResizeOptionsEnum::None{0};
inline constexpr ResizeOptionsEnum ResizeOptionsEnum::FontSize{1};
inline constexpr ResizeOptionsEnum ResizeOptionsEnum::LineWeight{2};
inline constexpr ResizeOptionsEnum ResizeOptionsEnum::TextMargin{4};
inline constexpr ResizeOptionsEnum ResizeOptionsEnum::TextIndent{8};

// The presentation program's slide-size numbers.
enum class PpSlideSizeType : int32_t {
    ppSlideSizeOnScreen = 1,
    ppSlideSizeLetterPaper = 2,
    ppSlideSizeA4Paper = 3,
    ppSlideSize35MM = 4,
    ppSlideSizeOverhead = 5,
    ppSlideSizeBanner = 6,
    ppSlideSizeCustom = 7,
    ppSlideSizeLedgerPaper = 8,
    ppSlideSizeA3Paper = 9,
    ppSlideSizeB4ISOPaper = 10,
    ppSlideSizeB5ISOPaper = 11,
    ppSlideSizeB4JISPaper = 12,
    ppSlideSizeB5JISPaper = 13,
    ppSlideSizeHagakiCard = 14,
};

// Every size in the order of the size picker (alphabetical by name).
inline constexpr std::array<PpSlideSizeType, 14> AllSlideSizes{
    PpSlideSizeType::ppSlideSize35MM,        PpSlideSizeType::ppSlideSizeA3Paper,
    PpSlideSizeType::ppSlideSizeA4Paper,     PpSlideSizeType::ppSlideSizeB4ISOPaper,
    PpSlideSizeType::ppSlideSizeB4JISPaper,  PpSlideSizeType::ppSlideSizeB5ISOPaper,
    PpSlideSizeType::ppSlideSizeB5JISPaper,  PpSlideSizeType::ppSlideSizeBanner,
    PpSlideSizeType::ppSlideSizeCustom,      PpSlideSizeType::ppSlideSizeHagakiCard,
    PpSlideSizeType::ppSlideSizeLedgerPaper, PpSlideSizeType::ppSlideSizeLetterPaper,
    PpSlideSizeType::ppSlideSizeOnScreen,    PpSlideSizeType::ppSlideSizeOverhead,
};

// The size of a raw value; none for 0, negative values and 15 and above.
std::optional<PpSlideSizeType> PpSlideSizeTypeFromRaw(int32_t rawValue);
// The size's caption in the picker, such as "A4 Paper (210x297 mm)".
QString Description(PpSlideSizeType size);

} // namespace zuvo
