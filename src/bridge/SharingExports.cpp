// The sharing exports: the send and export chooser, the size check, the
// refer-a-friend panel and the feedback form.
#include "zuvo/addin.h"

#include "bridge/ExportGuard.h"
#include "platform/WindowApplication.h"
#include "sharing/EmailPresentationHelper.h"
#include "sharing/ReferralClient.h"
#include "sharing/ui/SendPresentationUIView.h"
#include "sharing/ui/UIHelper.h"
#include "widgets/PlainAlerts.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

using namespace zuvo;

// The pointer cast in checkFileSize relies on ZuvoChar and char16_t having the same size.
static_assert(sizeof(ZuvoChar) == sizeof(char16_t));

extern "C" {

void ShowEmailPresentation(ZuvoCreateFileCallback createFile)
{
    GuardedExport("ShowEmailPresentation(createFile:)", [&] {
        if (!CanShowWindows())
            return;
        // Mode 0 opens the chooser for sending; ShowExportPresentation uses 1 for exporting.
        EmailPresentationHelper::ShowEmailPresentationUI(createFile, 0);
    });
}

void ShowExportPresentation(ZuvoCreateFileCallback createFile)
{
    GuardedExport("ShowExportPresentation(createFile:)", [&] {
        if (!CanShowWindows())
            return;
        EmailPresentationHelper::ShowEmailPresentationUI(createFile, 1);
    });
}

void checkFileSize(const ZuvoChar* fileName, ZuvoProceedCallback proceed)
{
    GuardedExport("checkFileSize(fileName:proceed:)", [&] {
        // Any note from the size check is shown in a popup only when windows can be shown;
        // otherwise it is dropped.
        EmailPresentationHelper::checkFileSizeNative(reinterpret_cast<const char16_t*>(fileName), proceed,
                                                     [](const QString& note) {
                                                         if (CanShowWindows())
                                                             PlainAlerts::showPopup(note);
                                                     });
    });
}

void showReferAFriend(void)
{
    GuardedExport("showReferAFriend()", [&] {
        if (!CanShowWindows())
            return;
        UIHelper::showReferAFriend();
    });
}

void userFeedback(void)
{
    GuardedExport("userFeedback()", [&] {
        if (!CanShowWindows())
            return;
        // The feedback address is opened only when it parses as valid and its scheme is http or
        // https. Case does not matter, so "HTTPS" passes, while a mailto or file scheme returns
        // silently.
        const QUrl url = ReferralClient::FeedbackUrl();
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
            return;
        QDesktopServices::openUrl(url);
    });
}

} // extern "C"
