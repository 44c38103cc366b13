#pragma once

#include <QDateTime>
#include <QString>

#include <exception>
#include <optional>

namespace zuvo {

// The one logging facility. Every entry carries the signature text of the
// function that logged it, e.g. "SetSetting(propName:newValue:)". Logging
// never blocks the caller and never fails visibly.
class Logger {
public:
    enum class LogLevel : int32_t { Debug = 1, Info = 2, Error = 3, Fatal = 4 };

    Logger() = delete;

    static std::optional<LogLevel> LevelFromRaw(int32_t raw);
    static QString LevelName(LogLevel level);

    static void Init();
    static void Log(LogLevel level, const QString& message, const QString& function, bool wait = false);
    static void Debug(const QString& message, bool wait, const QString& function) { Log(LogLevel::Debug, message, function, wait); }
    static void Debug(const QString& message, const QString& function) { Log(LogLevel::Debug, message, function); }
    static void Info(const QString& message, const QString& function) { Log(LogLevel::Info, message, function); }
    static void Error(const QString& message, bool wait, const QString& function) { Log(LogLevel::Error, message, function, wait); }
    static void Error(const QString& message, const QString& function) { Log(LogLevel::Error, message, function); }
    static void Error(const std::exception& error, const QString& function);

    // One local log entry, exactly as the daily file holds it.
    static QString FormatEntry(LogLevel level, const QString& message, const QString& function, const QDateTime& when);
};

} // namespace zuvo
