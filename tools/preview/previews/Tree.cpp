// The stand-alone tree view's preview.
#include "Previews.h"

#include "outline/ui/TreeUIView.h"

ZUVO_PREVIEW("tree", "the stand-alone tree view with its sample tree")
{
    auto* view = new zuvo::TreeUIView;
    // The canvas's room: every row in sight.
    view->resize(360, 320);
    return view;
}
