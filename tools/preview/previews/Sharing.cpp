// The sharing views' previews, as the design-time canvas builds them.
#include "Previews.h"

#include "sharing/ui/ReferAFriend.h"
#include "sharing/ui/ReferOrAddPopUp.h"
#include "sharing/ui/SendPresentationItemView.h"
#include "sharing/ui/SendPresentationUIView.h"

#include <QVBoxLayout>

ZUVO_PREVIEW("chooser", "the send chooser in send mode")
{
    return new zuvo::SendPresentationUIView(false);
}

ZUVO_PREVIEW("chooser-row", "one chooser row, \"test test\", whose buttons do nothing")
{
    // On the canvas, the row sits in a frame of the canvas's own.
    auto* canvas = new QWidget;
    canvas->setObjectName(QStringLiteral("canvas"));
    auto* layout = new QVBoxLayout(canvas);
    layout->addWidget(new zuvo::SendPresentationItemView(QStringLiteral("test test"), true, false,
                                                         [](const QString&, const QString&, bool) { }));
    layout->addStretch();
    canvas->resize(400, 120);
    return canvas;
}

ZUVO_PREVIEW("refer", "the refer-a-friend panel, empty")
{
    return new zuvo::ReferAFriend;
}

ZUVO_PREVIEW("refer-or-add", "the refer-or-add pop-up")
{
    return new zuvo::ReferOrAddPopUp;
}
