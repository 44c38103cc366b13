// Log entries of the macro code.
#include "commands/RibbonItem.h"
#include "commands/SelectionContext.h"
#include "bridge/ExportGuard.h"
#include "core/Logger.h"
#include "core/UnsafeHelper.h"

#include <zuvo/addin.h>

using namespace zuvo;

namespace {

// Tabs and the Unicode space separators; line breaks are content.
bool IsBlankMessage(const QString& message)
{
    // An empty message counts as blank, because the loop never runs and true is returned.
    for (QChar c : message) {
        if (c != QLatin1Char('\t') && c.category() != QChar::Separator_Space)
            return false;
    }
    return true;
}

} // namespace

extern "C" {

// An unknown level or a null pointer returns -1, and a blank message returns 0 without logging.
int32_t LogNew(int32_t level, int32_t versionMajor, int32_t versionMinor, int32_t versionBuild,
               const ZuvoChar* functionName, const ZuvoChar* message)
{
    return GuardedExport("LogNew(level:major:minor:build:funcNamePtr:messagePtr:)", int32_t(-1), [&] {
        const auto logLevel = Logger::LevelFromRaw(level);
        if (!logLevel || functionName == nullptr || message == nullptr)
            return int32_t(-1);
        const QString text = UnsafeHelper::GetNullTerminatedUTF16String(message);
        if (IsBlankMessage(text))
            return int32_t(0);
        const QString name = UnsafeHelper::GetNullTerminatedUTF16String(functionName);
        // Joins the name with the host's version; for example, name Foo with 16, 80 and 1 gives
        // (VBA) Foo, a line break, then powerpoint version: 16.80.1.
        const QString function = QStringLiteral("(VBA) ") + name + QStringLiteral(" \n powerpoint version: ")
            + QString::number(versionMajor) + QLatin1Char('.') + QString::number(versionMinor) + QLatin1Char('.')
            + QString::number(versionBuild);
        Logger::Log(*logLevel, text, function);
        // An Info entry about a command counts as a use of it.
        if (*logLevel == Logger::LogLevel::Info && StaticHelper::RibbonItems.contains(name))
            SelectionContext::lastUsedFeature(name);
        return int32_t(0);
    });
}

} // extern "C"
