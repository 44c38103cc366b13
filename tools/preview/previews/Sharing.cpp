// The sharing views' previews, as the design-time canvas builds them.
#include "Previews.h"

#include "sharing/ui/ReferAFriend.h"
#include "sharing/ui/ReferOrAddPopUp.h"
#include "sharing/ui/SendPresentationItemView.h"
#include "sharing/ui/SendPresentationUIView.h"

ZUVO_PREVIEW("chooser", "the send chooser in send mode")
{
    return new zuvo::SendPresentationUIView(false);
}

ZUVO_PREVIEW("chooser-row", "one chooser row, \"test test\", whose buttons do nothing")
{
    return new zuvo::SendPresentationItemView(QStringLiteral("test test"), true, false,
                                              [](const QString&, const QString&, bool) { });
}

ZUVO_PREVIEW("refer", "the refer-a-friend panel, empty")
{
    return new zuvo::ReferAFriend;
}

ZUVO_PREVIEW("refer-or-add", "the refer-or-add pop-up")
{
    return new zuvo::ReferOrAddPopUp;
}
