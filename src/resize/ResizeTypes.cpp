/*
 * Maps the resize enums to their picker labels, and raw integers from the C boundary back to enum
 * values. The raw lookups scan the All arrays, so a value is accepted only if it is listed there.
 * The labels come from switches, and an enum holding a value outside its cases gets an empty
 * string.
 */
#include "resize/ResizeTypes.h"

namespace zuvo {

QString Description(UnitsEnum unit)
{
    switch (unit) {
    case UnitsEnum::CM:
        return QStringLiteral("cm");
    case UnitsEnum::Inch:
        return QStringLiteral("inch");
    case UnitsEnum::PT:
        return QStringLiteral("pt");
    }
    // Reached only by a UnitsEnum holding a value outside its three cases, such as one cast from
    // an integer.
    return QString();
}

std::optional<SizeChoices> SizeChoicesFromRaw(int32_t rawValue)
{
    // Linear scan: raw 2 returns Height, while raw 3 or -1 returns nullopt.
    for (SizeChoices choice : AllSizeChoices) {
        if (static_cast<int32_t>(choice) == rawValue)
            return choice;
    }
    return std::nullopt;
}

QString Description(SizeChoices choice)
{
    switch (choice) {
    case SizeChoices::Percentage:
        return QStringLiteral("Percent of Current Size");
    case SizeChoices::Width:
        return QStringLiteral("Target Width");
    case SizeChoices::Height:
        return QStringLiteral("Target Height");
    }
    // Same fallback for an out-of-range SizeChoices.
    return QString();
}

std::optional<PpSlideSizeType> PpSlideSizeTypeFromRaw(int32_t rawValue)
{
    // The scan follows picker order but matches on the numeric value, so 7 returns Custom and 0
    // returns nullopt, since every number is listed exactly once.
    for (PpSlideSizeType size : AllSlideSizes) {
        if (static_cast<int32_t>(size) == rawValue)
            return size;
    }
    return std::nullopt;
}

QString Description(PpSlideSizeType size)
{
    switch (size) {
    case PpSlideSizeType::ppSlideSize35MM:
        return QStringLiteral("35MM");
    case PpSlideSizeType::ppSlideSizeA3Paper:
        return QStringLiteral("A3 Paper (297x420 mm)");
    case PpSlideSizeType::ppSlideSizeA4Paper:
        return QStringLiteral("A4 Paper (210x297 mm)");
    case PpSlideSizeType::ppSlideSizeB4ISOPaper:
        return QStringLiteral("B4 ISO Paper (250x353 mm)");
    case PpSlideSizeType::ppSlideSizeB4JISPaper:
        return QStringLiteral("B4 JIS Paper (257x364 mm)");
    case PpSlideSizeType::ppSlideSizeB5ISOPaper:
        return QStringLiteral("B5 ISO Paper (176x250 mm)");
    case PpSlideSizeType::ppSlideSizeB5JISPaper:
        return QStringLiteral("B5 JIS Paper (182x257 mm)");
    case PpSlideSizeType::ppSlideSizeBanner:
        return QStringLiteral("Banner");
    case PpSlideSizeType::ppSlideSizeCustom:
        return QStringLiteral("Custom");
    case PpSlideSizeType::ppSlideSizeHagakiCard:
        return QStringLiteral("Hagaki Card (100x148 mm)");
    case PpSlideSizeType::ppSlideSizeLedgerPaper:
        return QStringLiteral("Ledger Paper (432x279 mm)");
    case PpSlideSizeType::ppSlideSizeLetterPaper:
        return QStringLiteral("Letter Paper (8.5x11 in)");
    case PpSlideSizeType::ppSlideSizeOnScreen:
        return QStringLiteral("On Screen");
    case PpSlideSizeType::ppSlideSizeOverhead:
        return QStringLiteral("Overhead");
    }
    // Empty for a PpSlideSizeType outside the fourteen named values.
    return QString();
}

} // namespace zuvo
