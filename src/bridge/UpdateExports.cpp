// The update check, the installer's download and its hand-over to the desktop.
#include "core/AddinApplication.h"
#include "bridge/ExportGuard.h"
#include "auth/UpdateHelper.h"

#include <zuvo/addin.h>

using namespace zuvo;

extern "C" {

int32_t CheckForUpdates(ZuvoUpdateCompletion completed)
{
    return GuardedExport("CheckForUpdates(checkForUpdatesCompleted:)", int32_t(-1), [&] {
        if (completed == nullptr)
            return int32_t(-1);
        // Ensure is called before every UpdateHelper call in this file.
        AddinApplication::Ensure();
        // The bool becomes VBA's truth values: true is sent as -1 and false as 0.
        UpdateHelper::CheckForUpdates([completed](bool available) { completed(available ? VbaBool(-1) : VbaBool(0)); });
        return int32_t(0);
    });
}

int32_t DownloadUpdate(ZuvoUpdateCompletion completed)
{
    return GuardedExport("DownloadUpdate(updateDownloadCompleted:)", int32_t(-1), [&] {
        if (completed == nullptr)
            return int32_t(-1);
        AddinApplication::Ensure();
        // The same mapping applies here: a stored download reports -1 and a failed one reports 0.
        UpdateHelper::DownloadUpdate([completed](bool stored) { completed(stored ? VbaBool(-1) : VbaBool(0)); });
        return int32_t(0);
    });
}

int32_t OpenUpdateFile(void)
{
    // The fallback is 0, the same as success, so the host cannot tell a failure from a normal
    // return.
    return GuardedExport("OpenUpdateFile()", int32_t(0), [] {
        AddinApplication::Ensure();
        UpdateHelper::OpenUpdateFile();
        return int32_t(0);
    });
}

} // extern "C"
