// The sharing views' previews.
#include "Previews.h"

#include "sharing/ui/ReferOrAddPopUp.h"

ZUVO_PREVIEW("refer-or-add", "the refer-or-add pop-up")
{
    return new zuvo::ReferOrAddPopUp;
}
