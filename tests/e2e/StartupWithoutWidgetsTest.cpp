// A host whose application object cannot show windows (a plain
// QCoreApplication): start-up must not try to, and keeps the pending release
// notes for a start that can show them.
#include "E2E.h"

#include <QCoreApplication>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace zuvo::test;

TEST(StartupWithoutWidgets, PendingReleaseNotesWaitAndNothingEndsTheProcess)
{
    TemporaryHome home;
    ASSERT_TRUE(home.isValid());
    StartedBackend();
    WriteFile(home.file(QStringLiteral("/UserSettings.json")), R"({"newVersion": true})");
    WriteFile(home.file(QStringLiteral("/DevMode")), {});

    ASSERT_EQ(ZUVO_EXPORT_FN(InitializeAddin)(), 0);

    const auto settings =
        nlohmann::json::parse(ReadFile(home.file(QStringLiteral("/UserSettings.json"))).toStdString(), nullptr, false);
    ASSERT_TRUE(settings.is_object());
    EXPECT_EQ(settings.value("newVersion", false), true);
}

void NoInsertion(const ZuvoChar*, int32_t, const ZuvoChar*, int32_t, int32_t) {}

// Runs after start-up above: the icon windows cannot open, so neither the
// connectivity check nor the categories are asked for.
TEST(StartupWithoutWidgets, TheIconWindowsOpenNothing)
{
    auto& backend = StartedBackend();
    backend.clearRequests();
    EXPECT_EQ(ZUVO_EXPORT_FN(ShowInsertIcons)(NoInsertion), -1);
    EXPECT_EQ(ZUVO_EXPORT_FN(ShowInsertIcons_withText)(NoInsertion, reinterpret_cast<const ZuvoChar*>(u"cat")), -1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(backend.requestsTo("/api/Icons/GeticonsCategories").empty());
    EXPECT_TRUE(backend.requestsTo("/connectivity/ipv4").empty());
}

void NoCallback() {}

// The agenda panel cannot open either: the export returns at once instead of
// building a window the application cannot show (which would end the
// process) or waiting in a modal loop.
TEST(StartupWithoutWidgets, TheAgendaPanelOpensNothing)
{
    const int32_t theme[10] = {};
    const EditColorsColorStruct colour{0xFF0000, 1, 1};
    ZUVO_EXPORT_FN(AgendaFunctions)(&colour, 1, theme, NoCallback);
    QCoreApplication::processEvents();
    SUCCEED();
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
