// Exports of the window layer: the program's windows, the scroll-wheel hooks
// and undo in the document window.
#include "bridge/ExportGuard.h"
#include "platform/HostWindows.h"
#include "core/ScrollWheelHandler.h"
#include "core/UnsafeHelper.h"
#include "platform/WindowManager.h"

#include <zuvo/addin.h>

using namespace zuvo;

extern "C" {

int32_t SetMainWindowNumber(void)
{
    // The fallback is 0, so a failure here looks like success to the host.
    return GuardedExport("SetMainWindowNumber()", int32_t(0), [] {
        HostWindows::RecordMainWindow();
        return int32_t(0);
    });
}

int64_t HookMouseWheel(const ZuvoChar* windowTitle, ZuvoScrollWheelHandler handler)
{
    return GuardedExport("HookMouseWheel(windowTitle:handler:)", int64_t(-1), [&] {
        // A null title or handler is refused with -1 before anything is hooked.
        if (windowTitle == nullptr || handler == nullptr)
            return int64_t(-1);
        const QString title = UnsafeHelper::GetNullTerminatedUTF16String(windowTitle);
        // A title of only spaces, such as "  ", is refused just like an empty one.
        if (title.trimmed().isEmpty())
            return int64_t(-1);
        return ScrollWheelHandler::AddScrollWheelEventListener(title, handler);
    });
}

int32_t UnHookMouseWheel(int64_t windowNumber)
{
    return GuardedExport("UnHookMouseWheel(windowNumber:)", int32_t(0), [&] {
        // Any number is passed through as it is, including the -1 a refused hook returned.
        ScrollWheelHandler::RemoveScrollWheelEventListener(windowNumber);
        return int32_t(0);
    });
}

int32_t Undo(void)
{
    // The result is 0 only when the undo in the document window reports success; a false result or
    // an error gives -1.
    return GuardedExport("Undo()", int32_t(-1), [] { return HostWindows::UndoInDocumentWindow() ? int32_t(0) : int32_t(-1); });
}

void closeAllWindows(void)
{
    // There is no return value, so a failure inside closeAllWindows is never reported to the host.
    GuardedExport("closeAllWindows()", [] { WindowManager::shared().closeAllWindows(); });
}

} // extern "C"
