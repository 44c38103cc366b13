/*
 * Turns the macro code's raw arrays into the model's value types, reading count records from each
 * pointer in order. A use's name comes from its null-terminated UTF-16 buffer, and each flag
 * counts as set when it is nonzero.
 */
#include "fonts/EditFontsRecords.h"

#include "core/UnsafeHelper.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace zuvo {

std::optional<std::vector<EditFontsFontStruct>> ReadFontUses(const EditFontsFontVBAStruct* records, int32_t count)
{
    std::vector<EditFontsFontStruct> uses;
    // A negative count reserves nothing and the loop does not run, giving an empty list.
    uses.reserve(std::size_t(std::max(count, 0)));
    // A deck repeats a few families over and over: every use of one family
    // shares one string instead of allocating its own.
    std::unordered_map<std::u16string_view, QString> names;
    for (int32_t i = 0; i < count; ++i) {
        const EditFontsFontVBAStruct& use = records[i];
        // One nameless record discards every use read so far.
        if (use.fontNamePtr == nullptr)
            return std::nullopt;
        // The view points into the record's own buffer, so the map's keys are valid only during
        // this call.
        const std::u16string_view units(reinterpret_cast<const char16_t*>(use.fontNamePtr),
                                        std::size_t(UnsafeHelper::LengthOfNullTerminatedString(use.fontNamePtr)));
        auto name = names.find(units);
        if (name == names.end())
            name = names.emplace(units, UnsafeHelper::GetNullTerminatedUTF16String(use.fontNamePtr)).first;
        uses.push_back({name->second, use.slideIndex, use.masterIndex, use.layoutIndex, use.isMasterOrLayout != 0,
                        use.isChart != 0, use.isComplexFont != 0});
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
