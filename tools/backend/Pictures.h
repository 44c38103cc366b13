#pragma once

#include <cstdint>
#include <string>

namespace zuvo::backend {

// A PNG of that size: a field of colour (0xRRGGBB) with a lighter diagonal
// band, so that scaled copies still differ from a plain fill. Drawn without
// text, so no application object is needed.
std::string DrawPng(int width, int height, std::uint32_t rgb);

} // namespace zuvo::backend
