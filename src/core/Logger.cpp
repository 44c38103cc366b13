#include "Logger.h"

#include <cstdio>

namespace zuvo {

std::optional<Logger::LogLevel> Logger::LevelFromRaw(int32_t raw)
{
    if (raw >= 1 && raw <= 4)
        return static_cast<LogLevel>(raw);
    return std::nullopt;
}

QString Logger::LevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return QStringLiteral("Debug");
    case LogLevel::Info: return QStringLiteral("Info");
    case LogLevel::Error: return QStringLiteral("Error");
    case LogLevel::Fatal: return QStringLiteral("Fatal");
    }
    return QString();
}

QString Logger::FormatEntry(LogLevel level, const QString& message, const QString& function, const QDateTime& when)
{
    QString body = message;
    body.replace(QLatin1Char('\n'), QStringLiteral("\n\t"));
    return QStringLiteral("[") + LevelName(level) + QStringLiteral("] ") + when.toString(QStringLiteral("HH:mm:ss"))
        + QStringLiteral(" ") + when.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" :  [") + function
        + QStringLiteral("]: \n\t") + body + QStringLiteral("\n");
}

void Logger::Init()
{
}

void Logger::Log(LogLevel level, const QString& message, const QString& function, bool)
{
    // Until the local files and the remote service are wired in, entries go
    // to standard error so that nothing is silently lost.
    const QByteArray line = FormatEntry(level, message, function, QDateTime::currentDateTime()).toUtf8();
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
}

void Logger::Error(const std::exception& error, const QString& function)
{
    Error(QString::fromUtf8(error.what()), false, function);
}

} // namespace zuvo
