#include "core/AddinApplication.h"
#include "core/Logger.h"
#include "core/MainThread.h"

#include <QCoreApplication>

namespace zuvo {

namespace {

// A block must never unwind into Qt's event loop.
void RunGuarded(const std::function<void()>& block)
{
    try {
        block();
    } catch (...) {
        // Logging allocates; if the failure was an allocation, it may throw again.
        try {
            QString message = QStringLiteral("Unknown exception in a main-thread block");
            try {
                throw;
            } catch (const std::exception& error) {
                message = QString::fromUtf8(error.what());
            } catch (...) {
            }
            Logger::Error(message, false, QStringLiteral("ForceInvokeOnMainThread(waitUntilDone:block:)"));
        } catch (...) {
        }
    }
}

} // namespace

void StaticHelper::ForceInvokeOnMainThread(bool waitUntilDone, std::function<void()> block)
{
    if (!block)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        // No main loop exists that could ever run a queued block.
        RunGuarded(block);
        return;
    }
    const bool onMain = AddinApplication::IsMainThread();
    if (waitUntilDone && onMain) {
        RunGuarded(block);
        return;
    }
    QMetaObject::invokeMethod(
        app, [block = std::move(block)] { RunGuarded(block); },
        waitUntilDone ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
}

} // namespace zuvo
