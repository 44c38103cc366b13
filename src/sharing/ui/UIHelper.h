#pragma once

#include "platform/CustomZuvoWindow.h"

#include <QPointer>

namespace zuvo {

// Opens and closes the refer-a-friend panel. Main thread only.
class UIHelper {
public:
    UIHelper() = delete;

    // Closes the panel still open, then opens a new one: a frameless window
    // centred on the program's main window (the screen without one), key and
    // in front, registered with WindowManager. It closes itself when the
    // keyboard goes to another window.
    static void showReferAFriend();
    // Closes the panel that is open, if any.
    static void CloseView();
    // The panel open now, or null.
    static QPointer<CustomZuvoWindow> OpenPanel();
};

} // namespace zuvo
