/*
 * Implements the checker model: a preview record, construction from the host's record, the raw
 * copy of that record, and the number rules for font sizes, field ranges and row counters. The
 * default constructor delegates to the record constructor with PreviewRecord, so the preview and a
 * live window are built the same way. Each font size from the record goes through Store, the same
 * rule the steppers use.
 */
#include "checker/CheckerModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace zuvo {

namespace {

// These empty functions have the three callback signatures, so the preview's buttons can call them
// and nothing happens.
void Nothing(int32_t*, int32_t*, VbaBool) { }
void NoRange(int32_t, int32_t) { }
void NoFooter(int32_t) { }

CheckerVBAModel PreviewRecord()
{
    CheckerVBAModel r{};
    r.doubleWordsCount = r.multipleSpaceCount = r.emptyPlaceholdersCount = r.commentsCount = 10;
    r.notesCount = r.stampsCount = r.outOfWorkSpaceCount = r.unusedLayoutsCount = 10;
    r.titleNotFollowingLayoutCount = 10;
    for (ZuvoCheckerCallback* callback :
         {&r.doubleWordsIterate, &r.doubleWordsDelete, &r.multipleSpaceIterate, &r.multipleSpaceDelete,
          &r.emptyPlaceholdersIterate, &r.emptyPlaceholdersDelete, &r.commentsIterate, &r.commentsDelete,
          &r.notesDelete, &r.ducumentPropertiesDelete, &r.stampsIterate, &r.stampsDelete, &r.outOfWorkSpaceIterate,
          &r.outOfWorkSpaceDelete, &r.animationsDelete, &r.unusedLayoutsDelete, &r.titleNotFollowingLayoutIterate,
          &r.titleNotFollowingLayoutDelete})
        *callback = Nothing;
    r.fontSizeMinMaxSet = NoRange;
    r.footerFontSizeSet = NoFooter;
    r.minFontSize = 10;
    r.maxFontSize = 50;
    r.footerSize = 22;
    return r;
}

} // namespace

CheckerModel::CheckerModel() : CheckerModel(PreviewRecord()) { }

CheckerModel::CheckerModel(const CheckerVBAModel& record) : vbaModel(record)
{
    notesCount = record.notesCount;
    unusedLayoutsCount = record.unusedLayoutsCount;
    // A record size that is not finite or lies outside Int32 leaves the member's default of 10, 50
    // or 22.
    setMinFontSizeDouble(static_cast<double>(record.minFontSize));
    setMaxFontSizeDouble(static_cast<double>(record.maxFontSize));
    setFooterFontSizeDouble(static_cast<double>(record.footerSize));
}

CheckerVBAModel CheckerModel::CopyRecord(const void* record)
{
    static_assert(sizeof(CheckerVBAModel) >= RecordBytes);
    CheckerVBAModel copy;
    // Zeroing first makes every byte past RecordBytes zero; record must point to at least
    // RecordBytes readable bytes.
    std::memset(&copy, 0, sizeof copy);
    std::memcpy(&copy, record, RecordBytes);
    return copy;
}

void CheckerModel::Store(int64_t& field, double value)
{
    // Truncation of a value outside Int32 has no meaning for a font size.
    if (!std::isfinite(value))
        return;
    // For example, 12.9 stores 12 and -3.7 stores -3.
    const double truncated = std::trunc(value);
    if (truncated < static_cast<double>(std::numeric_limits<int32_t>::min())
        || truncated > static_cast<double>(std::numeric_limits<int32_t>::max()))
        return;
    field = static_cast<int64_t>(truncated);
}

int32_t CheckerModel::ToInt32(int64_t value)
{
    // For example, 3000000000 becomes 2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

std::pair<double, double> CheckerFieldRange(double lower, double upper)
{
    // NaN becomes minFont (1); otherwise a value is clamped, so 0 gives 1 and 2000 gives 1000.
    const auto inside = [](double v) {
        if (std::isnan(v))
            return static_cast<double>(CheckerModel::minFont);
        return std::clamp(v, static_cast<double>(CheckerModel::minFont), static_cast<double>(CheckerModel::maxFont));
    };
    lower = inside(lower);
    upper = inside(upper);
    // For example, lower 60 with upper 20 gives {20, 20}.
    return {std::min(lower, upper), upper};
}

int64_t CheckerRowCounter::clamp(int64_t v) const
{
    // A max of -1 marks a row that only deletes all, so no clamping applies.
    if (max == -1)
        return v;
    // For example, with max 0 every value gives 0.
    if (max < min)
        return max;
    return std::min(std::max(v, min), max);
}

std::string CheckerRowCounter::text() const
{
    // For example, current 3 and max 12 give "3/12"; a max of -1 shows as "3/-1".
    return std::to_string(current) + "/" + std::to_string(max);
}

} // namespace zuvo
