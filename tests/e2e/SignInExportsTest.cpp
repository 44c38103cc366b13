// The sign-in exports as the macro code calls them, without a sign-in page.
#include "E2E.h"
#include "FakeBackend.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QThread>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace zuvo::test;

namespace {

zuvo::backend::FakeBackend& Backend() { return StartedBackend(); }


const auto* const environment = ::testing::AddGlobalTestEnvironment(new AddinEnvironment);

// success starts at 1, a value that neither -1 nor 0 from the callback can be mistaken for.
struct Silent {
    int calls = 0;
    bool onMainThread = false;
    VbaBool success = 1;
} silent;

void SilentDone(VbaBool success)
{
    ++silent.calls;
    // Records whether the callback came on the application's main thread.
    silent.onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    silent.success = success;
}

// A callback that does nothing, used to show that setLogin accepts any callback that is not null.
void NoRequest() {}

nlohmann::json Settings()
{
    // Parsed with exceptions off, so an unreadable file yields a discarded value instead of
    // throwing.
    return nlohmann::json::parse(ReadFile(Home().file(QStringLiteral("/UserSettings.json"))).toStdString(), nullptr, false);
}

} // namespace

TEST(SignInExports, NullCallbacksAreRefused)
{
    // Each export refuses a null callback with -1 and accepts a real one with 0.
    EXPECT_EQ(ZUVO_EXPORT_FN(SignIn)(nullptr), -1);
    EXPECT_EQ(ZUVO_EXPORT_FN(SignInSilent)(nullptr), -1);
    EXPECT_EQ(ZUVO_EXPORT_FN(setLogin)(nullptr), -1);
    EXPECT_EQ(ZUVO_EXPORT_FN(setLogin)(&NoRequest), 0);
}

TEST(SignInExports, SilentSignInWithoutAnAccountReportsFalseOnTheMainThread)
{
    silent = {};
    ASSERT_EQ(ZUVO_EXPORT_FN(SignInSilent)(&SilentDone), 0);
    // The callback is never called from inside SignInSilent itself.
    EXPECT_EQ(silent.calls, 0);
    ASSERT_TRUE(PumpUntil([] { return silent.calls > 0; }));
    // Pumps further to catch any second, unwanted call.
    Pump(50ms);
    EXPECT_EQ(silent.calls, 1);
    EXPECT_TRUE(silent.onMainThread);
    EXPECT_EQ(silent.success, 0);
    // Nothing reached the identity service: there was no account to refresh.
    for (const auto& request : Backend().requests())
        EXPECT_EQ(request.path.find("/tfp/"), std::string::npos) << request.path;
}

TEST(SignInExports, ARememberedUserSignsInSilentlyAndSignOutForgetsHim)
{
    // The settings as an earlier sign-in left them.
    const std::u16string shortcuts = u"ShortcutsEnabled";
    // Writes one setting first, then the file is read back and edited as a signed-in session would
    // have left it.
    ASSERT_EQ(ZUVO_EXPORT_FN(SetSettingsBoolean)(shortcuts.c_str(), -1), 0);
    nlohmann::json settings = Settings();
    settings["Email"] = "kept@example.com";
    settings["LoggedUser"] = "Kept User";
    settings["From"] = {{"name", "German"}, {"code", "de"}};
    WriteFile(Home().file(QStringLiteral("/UserSettings.json")), QByteArray::fromStdString(settings.dump()));
    // Re-initialising makes the library pick up the edited file.
    ASSERT_EQ(ZUVO_EXPORT_FN(InitializeAddin)(), 0);

    silent = {};
    ASSERT_EQ(ZUVO_EXPORT_FN(SignInSilent)(&SilentDone), 0);
    ASSERT_TRUE(PumpUntil([] { return silent.calls > 0; }));
    // -1 reports success, and the remembered address is kept.
    EXPECT_EQ(silent.success, -1);
    EXPECT_EQ(Settings()["Email"], "kept@example.com");

    // Sign-out has emptied the remembered user before it returns.
    EXPECT_EQ(ZUVO_EXPORT_FN(SignOut)(), 0);
    settings = Settings();
    EXPECT_EQ(settings["Email"], "");
    EXPECT_EQ(settings["LoggedUser"], "");
    // Both language choices are reset to the code "empty".
    EXPECT_EQ(settings["From"]["code"], "empty");
    EXPECT_EQ(settings["To"]["code"], "empty");

    silent = {};
    ASSERT_EQ(ZUVO_EXPORT_FN(SignInSilent)(&SilentDone), 0);
    ASSERT_TRUE(PumpUntil([] { return silent.calls > 0; }));
    // With the user forgotten, a silent sign-in now reports 0.
    EXPECT_EQ(silent.success, 0);
}
