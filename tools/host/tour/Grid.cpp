// The matrix commands: a ragged grid of shapes, aligned as a matrix.
#include "../GridMacros.h"
#include "../HostWindow.h"
#include "../Tour.h"

ZUVO_TOUR_STEP(600, "align a ragged grid")
{
    Slide& slide = context.window.slide();
    GridMacros::LayOutRaggedGrid(slide);
    context.window.slideChanged();
    context.report(QStringLiteral("host: a ragged grid of %1 shapes, before:\n%2")
                       .arg(slide.shapes().size())
                       .arg(slide.positions()));
    if (GridMacros::AlignShapes(context, 2, 3, 20) != 0)
        return false;
    context.report(QStringLiteral("host: after AlignMatrix:\n%1").arg(slide.positions()));
    return true;
}
