/*
 * Exposes C entry points for template search and download and for opening the template dialog and
 * the saved-slides or snippet dialog. Search and download check their arguments, hand the
 * completion to InsertTemplateHelper and return 0 at once, so any result reaches the host only
 * through that completion. The two dialog exports return 0 once their work is queued, so 0 means
 * the dialog was requested. The template dialog first shows a loader, gathers the permission, the
 * categories and connectivity on the helper's pool, and then shows either the dialog or an offline
 * alert back on the main thread. Each block queued for the main thread has its own GuardedExport,
 * so an exception there is caught inside that block.
 */
#include "bridge/ExportGuard.h"
#include "core/Connectivity.h"
#include "core/MainThread.h"
#include "platform/View.h"
#include "templates/ui/InsertTemplateUI.h"
#include "templates/ui/SavedSlidesOrSnippetUI.h"
#include "widgets/LoaderUI.h"
#include "core/UnsafeHelper.h"
#include "platform/WindowApplication.h"
#include "templates/InsertTemplateHelper.h"
#include "widgets/PlainAlerts.h"

#include <zuvo/addin.h>

using namespace zuvo;

extern "C" {

int32_t SearchTemplates(const ZuvoChar* searchText, ZuvoTemplateCompletion completion)
{
    return GuardedExport("SearchTemplates(searchText:completion:)", int32_t{-1}, [&]() -> int32_t {
        // A null argument is refused with -1 before any network or UI work starts.
        if (searchText == nullptr || completion == nullptr)
            return -1;
        if (!StaticHelper::InternetAvailable()) {
            // The alert shows only when windows can be shown, but -1 is returned either way and
            // the completion is never called.
            if (CanShowWindows())
                PlainAlerts::showPopupWithResult(QStringLiteral("Templates"),
                                                     QStringLiteral("Please check your internet connection."),
                                                     PlainAlerts::AlertStyle::critical, false);
            return -1;
        }
        // The text is copied out of the host's buffer here, so searchText need not stay valid
        // after the call.
        const QString word = UnsafeHelper::GetNullTerminatedUTF16String(searchText);
        InsertTemplateHelper::Search(InsertTemplateHelper::EncodeQueryValue(word), completion);
        return 0;
    });
}

int32_t DownloadTemplate(int64_t docId, ZuvoTemplateCompletion completion)
{
    return GuardedExport("DownloadTemplate(docId:completion:)", int32_t{-1}, [&]() -> int32_t {
        // docId goes through unchecked; only a null completion is refused.
        if (completion == nullptr)
            return -1;
        InsertTemplateHelper::DownloadPresentation(docId, completion);
        return 0;
    });
}

int32_t DeleteOldTemplates(void)
{
    // The fallback is 0, the same as success, so the host cannot tell a failure in ResetState from
    // a normal return.
    return GuardedExport("DeleteOldTemplates()", int32_t{0}, []() -> int32_t {
        InsertTemplateHelper::ResetState();
        return 0;
    });
}

int32_t ShowInsertTemplate(ZuvoInsertHandler insertHandler)
{
    return GuardedExport("ShowInsertTemplate(insertHandler:)", int32_t{-1}, [&]() -> int32_t {
        if (insertHandler == nullptr || !CanShowWindows())
            return -1;
        // The handler is converted before capture so the pool task, which can outlive this call,
        // holds its own copy by value.
        const TemplateInsertHandler handler = insertHandler;
        // The loader is requested before the pool task starts; the offline branch below closes it
        // again.
        StaticHelper::ForceInvokeOnMainThread(false, [] { LoaderUI::show(QStringLiteral("Loader_01.png")); });
        // The permission, the categories and the connectivity check wait for
        // the network: on the pool, so the loader keeps turning.
        InsertTemplateHelper::pool().start([handler] {
            // These three calls run on the pool thread, and their results are captured by value
            // into the main-thread block.
            const bool permission = InsertTemplateHelper::getPermission(true);
            const QStringList categories =
                InsertTemplateHelper::GetFileCategories(QStringLiteral("templates/"), true, false);
            // Connectivity is checked after the permission and the categories, so when offline
            // both are fetched and then discarded.
            const bool online = StaticHelper::InternetAvailable();
            StaticHelper::ForceInvokeOnMainThread(false, [handler, permission, categories, online] {
                GuardedExport("ShowInsertTemplate(insertHandler:)", [&] {
                    if (!online) {
                        LoaderUI::close();
                        PlainAlerts::showPopupWithResult(QStringLiteral("Templates"),
                                                             QStringLiteral("Please check your internet connection."),
                                                             PlainAlerts::AlertStyle::critical, false);
                        return;
                    }
                    View::ShowWindowDialog(new InsertTemplateUI(handler, permission, categories),
                                           titled | fullSizeContentView | closable);
                });
            });
        });
        return 0;
    });
}

int32_t ShowInsertSnippetOrSlide(VbaBool isSnippet, ZuvoInsertHandler insertHandler)
{
    return GuardedExport("ShowInsertSnippetOrSlide(isSnippet:insertHandler:)", int32_t{-1}, [&]() -> int32_t {
        if (insertHandler == nullptr || !CanShowWindows())
            return -1;
        const SavedItemInsertHandler handler = insertHandler;
        // A nonzero isSnippet opens the snippet list; zero opens saved slides.
        const bool snippets = isSnippet != 0;
        StaticHelper::ForceInvokeOnMainThread(false, [handler, snippets] {
            GuardedExport("ShowInsertSnippetOrSlide(isSnippet:insertHandler:)", [&] {
                View::ShowWindowDialog(new SavedSlidesOrSnippetUI(snippets, handler),
                                       titled | fullSizeContentView | closable);
            });
        });
        return 0;
    });
}

} // extern "C"
