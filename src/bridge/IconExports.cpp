/*
 * These exports open the Insert Icons window and start icon replacement, adapting the host's C
 * callbacks to the QString handlers the icon code takes. Both openers check the handler and window
 * support first, then connectivity, showing an alert when offline. ShowInsertIcons loads the
 * user's categories through IconsHelper::RunTask and shows the window from the main thread. The
 * text variant shows it at once with a search term. sendIconsInformationzas copies the host's
 * change records and starts IconStepping with a callback that forwards each change.
 */
#include "bridge/ExportGuard.h"
#include "core/Connectivity.h"
#include "core/MainThread.h"
#include "core/UnsafeHelper.h"
#include "icons/IconStepping.h"
#include "icons/IconsHelper.h"
#include "icons/ui/InsertIconsView.h"
#include "platform/WindowApplication.h"
#include "widgets/PlainAlerts.h"

#include <zuvo/addin.h>

#include <vector>

using namespace zuvo;

namespace {

// Borrows the string's UTF-16 storage, so the pointer is valid only while text lives unchanged;
// the callbacks use it just for the duration of the host call.
const ZuvoChar* Units(const QString& text)
{
    return reinterpret_cast<const ZuvoChar*>(text.utf16());
}

// Captures the C handler by value; each call passes path and tag with their lengths in UTF-16
// units.
IconInsertHandler Wrap(ZuvoIconInsertHandler handler)
{
    return [handler](const QString& path, const QString& tag, int32_t position) {
        handler(Units(path), static_cast<int32_t>(path.size()), Units(tag), static_cast<int32_t>(tag.size()), position);
    };
}

// The connectivity check both openers start with; false after the alert.
bool Online()
{
    if (StaticHelper::InternetAvailable())
        return true;
    // The alert is shown and the caller gets false, which both openers turn into -1.
    PlainAlerts::showPopupWithResult(QStringLiteral("Insert Icons"), QStringLiteral("Please check your internet connection."),
                                         PlainAlerts::AlertStyle::critical, false);
    return false;
}

} // namespace

extern "C" {

int32_t ShowInsertIcons(ZuvoIconInsertHandler handler)
{
    // Returns 0 once the task is started, before the categories are loaded or the window appears;
    // later failures are only logged.
    return GuardedExport("ShowInsertIcons(inserthandler:)", int32_t{-1}, [&]() -> int32_t {
        if (handler == nullptr || !CanShowWindows())
            return -1;
        if (!Online())
            return -1;
        IconsHelper::RunTask([handler] {
            QStringList categories = IconsHelper::GetUserIconsCategoriesAsync();
            StaticHelper::ForceInvokeOnMainThread([handler, categories = std::move(categories)] {
                // This lambda runs after the outer guard has returned, so it needs a guard of its
                // own.
                GuardedExport("ShowInsertIcons(inserthandler:)", [&] {
                    // An empty category list selects mode L, otherwise S.
                    const QString mode = categories.isEmpty() ? QStringLiteral("L") : QStringLiteral("S");
                    InsertIconsView::ShowDialog(Wrap(handler), QString(), categories, mode);
                });
            });
        });
        return 0;
    });
}

int32_t ShowInsertIcons_withText(ZuvoIconInsertHandler handler, const ZuvoChar* searchText)
{
    return GuardedExport("ShowInsertIcons_withText(inserthandler:searchText:)", int32_t{-1}, [&]() -> int32_t {
        if (handler == nullptr || searchText == nullptr || !CanShowWindows())
            return -1;
        if (!Online())
            return -1;
        // Shows the window directly on the calling path, with one empty category and mode L.
        InsertIconsView::ShowDialog(Wrap(handler), UnsafeHelper::GetNullTerminatedUTF16String(searchText),
                                    QStringList{QString()}, QStringLiteral("L"));
        return 0;
    });
}

int32_t sendIconsInformationzas(const vbaChangeIconModel* model)
{
    return GuardedExport("sendIconsInformationzas(model:)", int32_t{-1}, [&]() -> int32_t {
        // A negative count, or a positive count with either array null, fails before anything is
        // read.
        if (model == nullptr || model->funcPtr == nullptr || model->count < 0
            || (model->count > 0 && (model->arrOfName == nullptr || model->arrOfIcons == nullptr)))
            return -1;
        // Everything is copied now: the host may free the record on return.
        std::vector<IconStepping::ChangeRequest> requests;
        requests.reserve(static_cast<std::size_t>(model->count));
        for (int32_t i = 0; i < model->count; ++i) {
            if (model->arrOfName[i] == nullptr)
                return -1;
            // Each request holds the name, its icon entry and a 1-based position, so the first
            // record gets 1.
            requests.push_back({UnsafeHelper::GetNullTerminatedUTF16String(model->arrOfName[i]), model->arrOfIcons[i], i + 1});
        }
        // Copied out so that the lambda holds only the function pointer, not the record.
        const ZuvoChangeIconCallback callback = model->funcPtr;
        IconStepping::Start(std::move(requests), [callback](const QString& path, const QString& tag, int32_t newIndex,
                                                            int32_t entry) {
            callback(Units(path), static_cast<int32_t>(path.size()), Units(tag), static_cast<int32_t>(tag.size()),
                     newIndex, entry);
        });
        return 0;
    });
}

} // extern "C"
