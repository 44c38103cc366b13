// Colour exports: lighten and darken, the colour picker, Edit Colors and the
// colour-fixing analysis.
#include "bridge/ExportGuard.h"
#include "colors/HLSColor.h"

#include <zuvo/addin.h>

using namespace zuvo;

extern "C" {

int32_t LightenBGRColor(int32_t red, int32_t green, int32_t blue, float amount)
{
    return GuardedExport("LightenBGRColor(red:green:blue:amount:)", int32_t(-1), [&] {
        return HLSColor(CustomColor::FromBytes(red, green, blue)).Lighter(amount).ToOle();
    });
}

int32_t DarkenBGRColor(int32_t red, int32_t green, int32_t blue, float amount)
{
    return GuardedExport("DarkenBGRColor(red:green:blue:amount:)", int32_t(-1), [&] {
        return HLSColor(CustomColor::FromBytes(red, green, blue)).Darker(amount).ToOle();
    });
}

} // extern "C"
