// Start-up after an update, in developer mode: the release notes of the
// running version, then those since "1.1.0.0", and the update noted as seen.
// A process of its own: start-up reads the settings once.
#include "core/BuildConfig.h"
#include "E2E.h"
#include "FakeBackend.h"
#include "TestSupport.h"

#include <QApplication>
#include <QFile>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace zuvo::test;
using zuvo::backend::FakeBackend;

namespace {

// The versions of the release-notes windows in the order they were shown.
class ShownNotes : public QObject {
public:
    QStringList versions;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("showReleaseNotess"))
            versions << watched->property("fromVersion").toString();
        return false;
    }
};

} // namespace

TEST(StartupReleaseNotes, AfterAnUpdateInDeveloperModeTwoWindowsOpenOnce)
{
    TemporaryHome home;
    ASSERT_TRUE(home.isValid());
    FakeBackend backend;
    ASSERT_GT(backend.start(), 0);
    qputenv("ZUVO_SERVER_API_URL", backend.baseUrl().c_str());
    WriteFile(home.file(QStringLiteral("/UserSettings.json")), R"({"newVersion": true})");
    WriteFile(home.file(QStringLiteral("/DevMode")), {});

    ShownNotes shown;
    qApp->installEventFilter(&shown);
    ASSERT_EQ(ZUVO_EXPORT_FN(InitializeAddin)(), 0);
    const QString running = QString::fromStdString(ZUVO_PROGRAM_FOLDER_INSTALLED ? ZUVO_PROJECT_VERSION : "99.99.99.99");
    EXPECT_EQ(shown.versions, (QStringList{running, QStringLiteral("1.1.0.0")}));
    const auto settings =
        nlohmann::json::parse(ReadFile(home.file(QStringLiteral("/UserSettings.json"))).toStdString(), nullptr, false);
    ASSERT_TRUE(settings.is_object());
    EXPECT_EQ(settings["newVersion"], false);

    // The next start, out of developer mode, shows nothing.
    ASSERT_TRUE(QFile::remove(home.file(QStringLiteral("/DevMode"))));
    ZUVO_EXPORT_FN(test)();
    EXPECT_EQ(shown.versions.size(), 2);

    // `test` runs the whole start-up again, settings file read afresh.
    WriteFile(home.file(QStringLiteral("/UserSettings.json")), R"({"newVersion": true})");
    ZUVO_EXPORT_FN(test)();
    EXPECT_EQ(shown.versions, (QStringList{running, QStringLiteral("1.1.0.0"), running}));

    qApp->removeEventFilter(&shown);
    ZUVO_EXPORT_FN(closeAllWindows)();
    Pump();
}
