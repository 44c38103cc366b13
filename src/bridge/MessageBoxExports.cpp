// The program's message box for the macro code, and the diagnostic popup.
#include "bridge/ExportGuard.h"
#include "widgets/PlainAlerts.h"
#include "platform/MsgBoxState.h"
#include "core/Paths.h"
#include "core/UnsafeHelper.h"
#include "platform/View.h"
#include "platform/WindowApplication.h"
#include "widgets/ZuvoMsgBoxUI.h"

#include <zuvo/addin.h>

#include <utility>

using namespace zuvo;

namespace {

// The primary and secondary button titles of a button set; "" means no
// secondary button.
std::pair<QString, QString> ButtonTitles(int32_t buttons)
{
    // Chooses the two button titles by the host's button-set number. For example, 2 gives Yes and
    // No, and 4 gives Sign In with no secondary button. Any number outside 1 to 4 (say 0 or 7)
    // falls to a lone Ok.
    switch (buttons) {
    case 1:
        return {QStringLiteral("Ok"), QStringLiteral("Cancel")};
    case 2:
        return {QStringLiteral("Yes"), QStringLiteral("No")};
    case 3:
        return {QStringLiteral("Current Slide"), QStringLiteral("All Slides")};
    case 4:
        return {QStringLiteral("Sign In"), QString()};
    default:
        return {QStringLiteral("Ok"), QString()};
    }
}

} // namespace

extern "C" {

// Shows the message box and returns nothing. The user's choice is read afterwards through
// getZuvoMsgBox. A null title or message, or no way to show windows, returns at once, and
// MsgBoxState::shown is then left unchanged.
void showZuvoMsgBox(const ZuvoChar* title, const ZuvoChar* message, int32_t alertType, int32_t buttons)
{
    GuardedExport("showZuvoMsgBox(title:message:alertType:buttons:)", [&] {
        if (title == nullptr || message == nullptr || !CanShowWindows())
            return;
        // The shown flag is set before the box is built, so it is already set while the dialog
        // runs.
        MsgBoxState::shown = true;
        const auto [primary, secondary] = ButtonTitles(buttons);
        auto* box = new ZuvoMsgBoxUI(UnsafeHelper::GetNullTerminatedUTF16String(title),
                                     UnsafeHelper::GetNullTerminatedUTF16String(message), alertType, primary,
                                     secondary);
        // The four trailing flags, in the order centerWindow, harvey, movable, msgBox, ask for a
        // centred, movable window marked as a message box.
        View::ShowWindowDialog(box, titled | closable | fullSizeContentView, true, false, true, true);
    });
}

int32_t getZuvoMsgBox(void)
{
    // The answer is whatever ZuvoMsgBoxUI::getResult holds, and -1 is the fallback handed to
    // GuardedExport.
    return GuardedExport("getZuvoMsgBox()", int32_t(-1), [] { return ZuvoMsgBoxUI::getResult(); });
}

void popup(void)
{
    // Opens the popup over the user data folder, and does nothing when windows cannot be shown.
    GuardedExport("popup()", [] {
        if (CanShowWindows())
            PlainAlerts::showPopup(StaticHelper::UserDataPath());
    });
}

} // extern "C"
