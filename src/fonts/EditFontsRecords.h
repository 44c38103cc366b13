#pragma once

#include "fonts/EditFontsModel.h"

#include <zuvo/addin.h>

#include <optional>
#include <vector>

namespace zuvo {

// The macro code's font uses in their native form, in array order; none when
// a use has no name.
std::optional<std::vector<EditFontsFontStruct>> ReadFontUses(const EditFontsFontVBAStruct* records, int32_t count);

// The master and layout of every slide, in array order.
std::vector<SlideMasterLayout> ReadSlideLayouts(const SlideMasterLayoutVBATuple* records, int32_t count);

} // namespace zuvo
