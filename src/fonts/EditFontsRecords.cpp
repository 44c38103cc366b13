#include "fonts/EditFontsRecords.h"

#include "core/UnsafeHelper.h"

#include <algorithm>

namespace zuvo {

std::optional<std::vector<EditFontsFontStruct>> ReadFontUses(const EditFontsFontVBAStruct* records, int32_t count)
{
    std::vector<EditFontsFontStruct> uses;
    uses.reserve(std::size_t(std::max(count, 0)));
    for (int32_t i = 0; i < count; ++i) {
        const EditFontsFontVBAStruct& use = records[i];
        if (use.fontNamePtr == nullptr)
            return std::nullopt;
        uses.push_back({UnsafeHelper::GetNullTerminatedUTF16String(use.fontNamePtr), use.slideIndex, use.masterIndex,
                        use.layoutIndex, use.isMasterOrLayout != 0, use.isChart != 0, use.isComplexFont != 0});
    }
    return uses;
}

std::vector<SlideMasterLayout> ReadSlideLayouts(const SlideMasterLayoutVBATuple* records, int32_t count)
{
    std::vector<SlideMasterLayout> slides;
    slides.reserve(std::size_t(std::max(count, 0)));
    for (int32_t i = 0; i < count; ++i) {
        const SlideMasterLayoutVBATuple& tuple = records[i];
        slides.push_back({tuple.slideIndex, tuple.masterIndex, tuple.layoutIndex, tuple.MasterShapesShown != 0});
    }
    return slides;
}

} // namespace zuvo
