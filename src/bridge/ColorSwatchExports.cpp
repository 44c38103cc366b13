// Colour swatches: small pictures of one colour for the macro code's lists.
#include "helpers/ColorSwatch.h"
#include "bridge/ExportGuard.h"

#include <zuvo/addin.h>

using namespace zuvo;

extern "C" {

void getImageFromColor(int32_t control)
{
    GuardedExport("getImageFromColor(control:)", [&] { ColorSwatch::Write(control); });
}

} // extern "C"
