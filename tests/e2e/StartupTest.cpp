// Start-up over a user data folder that already holds settings and old logs,
// with a settings export called before it. A process of its own: the settings
// are loaded once, by whatever touches them first.
#include "E2E.h"
#include "TestSupport.h"

#include <QDate>
#include <QDir>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace zuvo::test;

namespace {

QString LogName(int daysAgo)
{
    return QDate::currentDate().addDays(-daysAgo).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log");
}

} // namespace

TEST(Startup, KeepsTheUsersSettingsAndPrunesOldLogs)
{
    TemporaryHome home;
    ASSERT_TRUE(home.isValid());
    // A settings file of an older version: members missing, one of another type.
    WriteFile(home.file(QStringLiteral("/UserSettings.json")),
              R"({"ShortcutsEnabled": false, "Email": "kept@example.com", "FavFeatures": ["btnA"], "newVersion": "yes"})");
    for (int daysAgo : {0, 4, 5, 30})
        WriteFile(home.file(QStringLiteral("/Logs/")) + LogName(daysAgo), "old entry\n");

    // An export before start-up loads the file before it saves.
    const std::u16string flip = u"FlipAIEditingDirection";
    ASSERT_EQ(ZUVO_EXPORT_FN(SetSettingsBoolean)(flip.c_str(), -1), 0);
    const auto saved = nlohmann::json::parse(ReadFile(home.file(QStringLiteral("/UserSettings.json"))).toStdString(),
                                             nullptr, false);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["ShortcutsEnabled"], false);
    EXPECT_EQ(saved["Email"], "kept@example.com");
    EXPECT_EQ(saved["FavFeatures"], nlohmann::json{"btnA"});
    EXPECT_EQ(saved["FlipAIEditingDirection"], true);
    EXPECT_EQ(saved["newVersion"], false);
    EXPECT_EQ(saved.size(), 13u);
    // What the defaults replaced is kept aside.
    EXPECT_TRUE(ReadFile(home.file(QStringLiteral("/UserSettings.json.bak"))).contains("\"newVersion\": \"yes\""));

    EXPECT_EQ(ZUVO_EXPORT_FN(InitializeAddin)(), 0);

    const std::u16string shortcuts = u"ShortcutsEnabled";
    EXPECT_EQ(ZUVO_EXPORT_FN(GetSettingsBoolean)(shortcuts.c_str()), 0);
    EXPECT_EQ(ZUVO_EXPORT_FN(GetSettingsBoolean)(flip.c_str()), -1);
    QStringList logs = QDir(home.file(QStringLiteral("/Logs"))).entryList(QDir::Files);
    logs.sort();
    EXPECT_EQ(logs, (QStringList{LogName(4), LogName(0)}));
}
