#pragma once

namespace zuvo {

// Whether a message box of the program is on screen, shared by the exports
// and the program's windows.
struct MsgBoxState {
    // True while a message box of the program is shown, so that keyboard
    // handling elsewhere leaves keys to it. Set by showZuvoMsgBox and by the
    // message box when it appears; cleared when a message box closes, when a
    // modal window is about to close, by the window-closing operations of
    // View and after a sign-in hand-off.
    static inline bool shown = false;
};

} // namespace zuvo
