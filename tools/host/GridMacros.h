#pragma once

#include "Tour.h"

#include <cstdint>
#include <vector>

class Slide;

// The macro code's matrix and table commands: each sends the slide's shapes
// to the add-in, applies the records that come back and reports the call.
// Each returns the export's result.
namespace GridMacros {

// A ragged grid of shapes of several sizes, one of them a group.
void LayOutRaggedGrid(Slide& slide);

int32_t AlignShapes(HostContext& context, int32_t rows, int32_t cols, float spacing);
int32_t AddTableColumn(HostContext& context, bool resize);
int32_t AddTableRow(HostContext& context, bool resize, bool toBottom);
int32_t RemoveTableColumn(HostContext& context, bool resize);
int32_t RemoveTableRow(HostContext& context, bool resize);

// The gaps between neighbouring columns (or rows) of the slide's shapes, as
// the add-in groups them; empty with fewer than two.
std::vector<float> Gaps(HostContext& context, bool rows);
// Opens the add-in's matrix-spacing window over the slide's mean gaps and
// re-spaces the columns (or rows) live at every change it reports. Returns
// the export's result once the window has closed.
int32_t ChangeMatrixSpacing(HostContext& context);

// The commands as buttons of the program's window.
void Install(HostContext& context);

} // namespace GridMacros
