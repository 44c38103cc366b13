// A settings file that exists but cannot be read. Mode 000 stops no one
// running as root, so CTest runs this suite as another user (AsUser.sh).
#include "core/Logger.h"
#include "core/SettingsHelper.h"
#include "core/Paths.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace zuvo;

namespace {

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString TodaysLog()
{
    return ReadFile(Logger::logPath() + QLatin1Char('/') + Logger::GetLogFileName(QDate::currentDate()));
}

} // namespace

// A settings file with mode 000 reads as defaults; the first save renames it to .bak, writes a new
// file and logs a warning.
TEST(UnreadableSettings, AreRenamedAsideBeforeTheFirstSaveWithAWarning)
{
    // Root reads mode-000 files anyway, so the unreadable case cannot be produced.
    if (::geteuid() == 0)
        GTEST_SKIP() << "Running as root, for whom mode 000 stops no read: run through tests/support/AsUser.sh.";
    Logger::Init();
    // Developer mode, so that the log reaches a file the test can read.
    QFile(StaticHelper::UserDataPath() + QStringLiteral("/DevMode")).open(QIODevice::WriteOnly);

    const QString path = SettingsHelper::SettingsPath();
    const QByteArray original = R"({"ShortcutsEnabled": false, "Email": "kept@example.com"})";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(original);
    }
    // Mode 0 takes away read and write permission from everyone.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);

    SettingsHelper::Initialize();
    EXPECT_TRUE(SettingsHelper::Current().ShortcutsEnabled) << "the defaults";
    SettingsHelper::SetSetting(QStringLiteral("Email"), QStringLiteral("new@example.com"));

    const QString backup = path + QStringLiteral(".bak");
    // The renamed file keeps mode 000, so it is opened up before its bytes are compared.
    ASSERT_EQ(::chmod(QFile::encodeName(backup).constData(), 0600), 0) << "the file is kept aside";
    EXPECT_EQ(ReadFile(backup), original);
    EXPECT_TRUE(ReadFile(path).contains("new@example.com"));

    QString log;
    // The warning may reach the log file later, so it is polled every 50 ms for up to about five
    // seconds.
    for (int i = 0; i < 100 && !log.contains(QStringLiteral("UserSettings.json cannot be read")); ++i) {
        QThread::msleep(50);
        log = TodaysLog();
    }
    EXPECT_TRUE(log.contains(QStringLiteral("Warning: UserSettings.json cannot be read"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("renamed to UserSettings.json.bak"))) << log.toStdString();
}
