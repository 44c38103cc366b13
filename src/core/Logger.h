#pragma once

#include "core/LogBody.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>

namespace zuvo {

// The one logging facility. Every entry carries the signature text of the
// function that logged it, e.g. "SetSetting(propName:newValue:)", and the
// time at which it was logged. Logging never blocks the caller (unless it
// asks to wait) and never fails visibly: a problem of the logger's own goes
// to standard output and the entry is dropped.
//
// Entries are handed to one background writer. Every level but Debug is
// posted to the back end's logging service; in developer mode every entry is
// also appended to the day's file in "/Logs" of the user data folder.
class Logger {
public:
    enum class LogLevel : int32_t { Debug = 1, Info = 2, Error = 3, Fatal = 4 };

    Logger() = delete;

    static std::optional<LogLevel> LevelFromRaw(int32_t raw);
    static QString LevelName(LogLevel level);

    // Creates the log folder (and every missing folder above it) and deletes
    // the daily files older than LogToRetainDays days.
    static void Init();

    // With wait, blocks until the entry is written and its remote post has
    // finished; nothing in the add-in waits.
    static void Log(LogLevel level, const QString& message, const QString& function, bool wait = false);
    static void Debug(const QString& message, bool wait, const QString& function) { Log(LogLevel::Debug, message, function, wait); }
    static void Debug(const QString& message, const QString& function) { Log(LogLevel::Debug, message, function); }
    static void Info(const QString& message, const QString& function) { Log(LogLevel::Info, message, function); }
    static void Error(const QString& message, bool wait, const QString& function) { Log(LogLevel::Error, message, function, wait); }
    static void Error(const QString& message, const QString& function) { Log(LogLevel::Error, message, function); }
    static void Error(const std::exception& error, const QString& function);

    // Appends message and a line feed to the file of that name in the user
    // data folder, on the caller's thread, in any mode and without a level.
    static void logToTextFile(const QString& message, const QString& filename);

    // One local log entry, exactly as the daily file holds it.
    static QString FormatEntry(LogLevel level, const QString& message, const QString& function, const QDateTime& when);
    // The remote record of an entry, filled from the running add-in.
    static LogBody CreateLogBody(const QString& message, const QString& function, LogLevel level);

    // The days whose files survive start-up, today included.
    static constexpr int LogToRetainDays = 5;
    // The user data folder + "/Logs".
    static QString logPath();
    // "yyyy-MM-dd.log".
    static QString GetLogFileName(const QDate& date);
    // The file names of today and of the days before it that are kept.
    static QStringList RetainedLogFileNames(const QDate& today);
    // Deletes every "*.log" file in the log folder that is not retained.
    static void DeleteOldLogs(const QDate& today);
};

} // namespace zuvo
