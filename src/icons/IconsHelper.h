#pragma once

#include "icons/IconRecords.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace zuvo {

class Cancellation;

// The icon library's client of the back end. Every operation blocks its
// caller until the answer is in and is meant for the icon tasks' pool
// (RunTask), never the main or the network thread: the bearer token may
// wait for a refresh. Every failure is logged ("IconsError: ...") and gives
// the empty result.
//
// Only http and https addresses are fetched. The token goes only where
// AuthenticationManager::SendsBearerTo allows; any other address gets the
// bare "Bearer " that a signed-out user sends. A request follows redirects
// only within its own scheme, host and port. A body above MaxBodyBytes is
// refused.
class IconsHelper {
public:
    IconsHelper() = delete;

    static constexpr qint64 MaxBodyBytes = 16 * 1024 * 1024;

    // The base address + "/api/Icons/Search" and "/api/Icons/GeticonsCategories",
    // each fixed at its first use.
    static QString IconsApi();
    static QString IconsApiGetCategories();

    // A search for category (the search text), lower-cased, untrimmed.
    // A cancellation given aborts the request when it fires; the result is
    // then empty and nothing is logged.
    static IconSearchResponse GetIconsFromServerAsync(const QString& category, const QString& mode,
                                                      Cancellation* cancellation = nullptr);
    static IconSearchResponse SendIconSearchRequestAsync(const IconsSearchRequest& requestObj,
                                                         Cancellation* cancellation = nullptr);
    // The user's category names in reply order; empty on any failure.
    static QStringList GetUserIconsCategoriesAsync();
    // The SVG at svgUrl in a new file "<uuid>.svg" of the temporary
    // sub-folder "icons"; none on any failure (no file is left then).
    static std::optional<QString> DownloadIconAsync(const QUrl& svgUrl, Cancellation* cancellation = nullptr);

    // Runs work on the icon tasks' pool.
    static void RunTask(std::function<void()> work);
};

} // namespace zuvo
