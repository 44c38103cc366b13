#pragma once

// What the command suites share: a temporary home in developer mode, so that
// log entries reach the day's log file, and the loopback back end for the
// remote records. Both are set up before any test runs.

#include "core/AuthenticationManager.h"
#include "FakeBackend.h"
#include "platform/KeyCodes.h"
#include "core/Logger.h"
#include "core/Paths.h"
#include "TestSupport.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <ostream>

namespace zuvo::test {

// The modifier flags as the tables write them.
constexpr quint64 Command = MacModifier::Command;
constexpr quint64 Shift = MacModifier::Shift;
constexpr quint64 Control = MacModifier::Control;
constexpr quint64 Option = MacModifier::Option;

class CommandsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        qputenv("HOME", home.path().toUtf8());
        static backend::FakeBackend* backend = new backend::FakeBackend();
        ASSERT_GT(backend->start(), 0);
        qputenv("ZUVO_SERVER_API_URL", QByteArray::fromStdString(backend->baseUrl()));
        Logger::Init();
        QFile marker(StaticHelper::UserDataPath() + QStringLiteral("/DevMode"));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
};

inline QString LogText()
{
    QFile file(Logger::logPath() + QLatin1Char('/') + Logger::GetLogFileName(QDate::currentDate()));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Everything logged so far, once the writer has caught up with this call.
inline QString LogSoFar()
{
    const QString marker = QStringLiteral("marker ") + QUuid::createUuid().toString();
    Logger::Info(marker, QStringLiteral("test"));
    EXPECT_TRUE(PumpUntil([&] { return LogText().contains(marker); }));
    return LogText();
}

// How often the log holds text.
inline qsizetype LogCount(const QString& text)
{
    return LogSoFar().count(text);
}

inline void SetSignedInUser()
{
    UserLicense::SetCurrentUser(std::make_shared<UserLicense>(QStringLiteral("Ada"), QStringLiteral("ada@example.com")));
}

inline void ClearSignedInUser()
{
    UserLicense::SetCurrentUser(nullptr);
}

} // namespace zuvo::test
