/*
 * Backs the checking macros: a failed soft check is logged as an error, and the main-thread
 * assertion stops the process only when an application object exists and the caller is on another
 * thread.
 */
#include "core/Check.h"

#include "core/AddinApplication.h"
#include "core/Logger.h"

#include <QCoreApplication>

namespace zuvo::detail {

void CheckFailed(const char* condition, const char* file, int line)
{
    Logger::Error(QStringLiteral("Check failed: %1 (%2:%3)")
                      .arg(QString::fromUtf8(condition), QString::fromUtf8(file), QString::number(line)),
                  QStringLiteral("ZUVO_CHECK"));
}

void AssertMainThread(const char* file, int line)
{
    if (QCoreApplication::instance() == nullptr || AddinApplication::IsMainThread())
        return;
    qFatal("Main-thread state touched from another thread at %s:%d", file, line);
}

} // namespace zuvo::detail
