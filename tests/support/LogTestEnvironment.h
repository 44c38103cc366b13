#pragma once

// What the logger suites share: a temporary home (the user data folder is
// fixed for the life of the process) and the loopback back end that receives
// the remote records (the logging address is fixed at its first use). Both
// are set up before any test runs.

#include "FakeBackend.h"
#include "core/Logger.h"
#include "core/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace zuvo::test {

class LogTestEnvironment : public ::testing::Environment {
public:
    static backend::FakeBackend& Backend()
    {
        static backend::FakeBackend* backend = new backend::FakeBackend();
        return *backend;
    }

    void SetUp() override
    {
        static QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        qputenv("HOME", home.path().toUtf8());
        ASSERT_GT(Backend().start(), 0);
        qputenv("ZUVO_SERVER_API_URL", QByteArray::fromStdString(Backend().baseUrl()));
        Logger::Init();
    }
};

inline QString DevModeMarker()
{
    return StaticHelper::UserDataPath() + QStringLiteral("/DevMode");
}

inline void SetDevMode(bool on)
{
    if (on) {
        QFile marker(DevModeMarker());
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    } else {
        QFile::remove(DevModeMarker());
    }
}

inline QString TodaysLogFile()
{
    return Logger::logPath() + QLatin1Char('/') + Logger::GetLogFileName(QDate::currentDate());
}

inline QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

inline void RemoveLogFiles()
{
    QDir folder(Logger::logPath());
    for (const QString& name : folder.entryList(QDir::Files))
        folder.remove(name);
}

// The remote records received so far, decoded.
inline std::vector<nlohmann::json> ReceivedRecords()
{
    std::vector<nlohmann::json> records;
    for (const auto& request : LogTestEnvironment::Backend().requestsTo("/api/LoggingService/Log"))
        records.push_back(nlohmann::json::parse(request.body, nullptr, false));
    return records;
}

// The record with that message, if it arrived.
inline std::optional<nlohmann::json> ReceivedRecord(const std::string& message)
{
    for (const auto& record : ReceivedRecords()) {
        if (record.is_object() && record.value("message", "") == message)
            return record;
    }
    return std::nullopt;
}

} // namespace zuvo::test
