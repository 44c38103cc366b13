#pragma once

#include "Tour.h"

#include <cstdint>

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

// The commands as buttons of the program's window.
void Install(HostContext& context);

} // namespace GridMacros
