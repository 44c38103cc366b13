// The outline window's preview: the mail-folder sample, its model held by
// the preview.
#include "Previews.h"

#include "outline/ui/ContentView_Tree.h"

ZUVO_PREVIEW("outline", "the outline window over the mail-folder sample")
{
    auto* model = zuvo::ContentView_Tree::MakeSample();
    auto* view = new zuvo::ContentView_Tree(*model);
    model->setParent(view);
    view->setObjectName(QStringLiteral("Outline"));
    // The canvas's size: the view sets none.
    view->resize(360, 520);
    return view;
}
