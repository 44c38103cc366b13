/*
 * Exercises the settings store through SettingsHelper against a real file in a temporary home:
 * defaults when there is no file, saving and reloading, recovery from damaged or unreadable
 * content with a .bak copy, setting and getting by name, the shared stamp list and saves from two
 * threads. SetUpTestSuite points HOME at one temporary folder before anything reads the user data
 * path. SetUp deletes the file and its backup and reloads, so each test starts from defaults. The
 * two Initialize tests depend on their order: the formatting test needs Initialize not to have run
 * yet.
 */
#include "core/Json.h"
#include "core/SettingsHelper.h"
#include "core/Paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

using namespace zuvo;

namespace {

// The user data folder is fixed for the life of the process, so the whole
// suite shares one temporary home, set before anything reads it.
QTemporaryDir& Home()
{
    // Function-local static: created on the first call and removed with its contents at exit.
    static QTemporaryDir home;
    return home;
}

class Settings : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // mkpath then creates the user data folder under the new home, so writeFile can open the
        // settings path.
        qputenv("HOME", Home().path().toUtf8());
        QDir().mkpath(StaticHelper::UserDataPath());
    }

    void SetUp() override
    {
        // Both files go so that no test sees what an earlier one saved or set aside; the reload
        // then yields defaults.
        QFile::remove(path());
        QFile::remove(path() + QStringLiteral(".bak"));
        SettingsHelper::ReloadSettings();
    }

    static QString path() { return SettingsHelper::SettingsPath(); }

    // ASSERT_TRUE in a void helper returns only from the helper, not from the calling test.
    static void writeFile(const QByteArray& content)
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    static QByteArray readFile(const QString& name)
    {
        QFile file(name);
        // A missing or unreadable file reads as empty bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Throws if the file is not valid JSON.
    static nlohmann::json fileJson() { return nlohmann::json::parse(readFile(path()).toStdString()); }

    // The JSON text of a default model, used as a well-formed file for tests to alter.
    static std::string fullFile()
    {
        return SettingsModel().ToJson().dump();
    }
};

} // namespace

// Reading with no file yields the built-in defaults, including seven stamps from Confidential to
// Review, and does not create the file.
TEST_F(Settings, NoFileGivesDefaultsAndWritesNothing)
{
    const SettingsModel s = SettingsHelper::Current();
    EXPECT_TRUE(s.ShortcutsEnabled);
    EXPECT_TRUE(s.AutoSwitchTozuvo);
    EXPECT_TRUE(s.anchorShape);
    EXPECT_TRUE(s.FavFeatures.isEmpty());
    EXPECT_FALSE(s.newVersion);
    EXPECT_EQ(s.From, Language::Empty());
    ASSERT_EQ(s.savedStampsModel->stampsList.size(), 7u);
    EXPECT_EQ(s.savedStampsModel->stampsList[0]->name, QStringLiteral("Confidential"));
    EXPECT_EQ(s.savedStampsModel->stampsList[6]->name, QStringLiteral("Review"));
    EXPECT_EQ(s.defaultStampDesign, QStringLiteral("Stamp_3"));
    EXPECT_FALSE(QFile::exists(path()));
}

// A save writes all thirteen top-level keys; clearing the in-memory model and reloading then
// brings the changed values back from disk.
TEST_F(Settings, SaveWritesEveryKeyAndReloadReadsThemBack)
{
    SettingsHelper::Update([](SettingsModel& s) {
        s.FavFeatures = {QStringLiteral("btnAlignInMatrix"), QStringLiteral("btnSearchBar")};
        s.Email = QStringLiteral("ana@example.com");
        s.To = Language{QStringLiteral("German"), QStringLiteral("de")};
        s.savedStampsModel->stampsList.push_back(std::make_shared<StampModel>(QStringLiteral("Final")));
    });
    SettingsHelper::SaveSettings();
    const nlohmann::json j = fileJson();
    EXPECT_EQ(j.size(), 13u);
    EXPECT_EQ(j["To"]["code"], "de");
    EXPECT_EQ(j["savedStampsModel"]["stampsList"].size(), 8u);
    EXPECT_EQ(j["savedStampsModel"]["stampsList"][0]["fillColor"], 10733922);
    // Reset first, so the values checked below can only come from the file.
    SettingsHelper::SetCurrent(SettingsModel());
    SettingsHelper::ReloadSettings();
    const SettingsModel s = SettingsHelper::Current();
    EXPECT_EQ(s.FavFeatures, (QStringList{QStringLiteral("btnAlignInMatrix"), QStringLiteral("btnSearchBar")}));
    EXPECT_EQ(s.Email, QStringLiteral("ana@example.com"));
    EXPECT_EQ(s.To.name, QStringLiteral("German"));
    EXPECT_EQ(s.savedStampsModel->stampsList.back()->name, QStringLiteral("Final"));
}

// One bad member does not spoil the file: a missing key and a wrong type each take their default
// while valid members are kept.
TEST_F(Settings, AMissingOrWrongMemberTakesItsDefaultAndKeepsTheRest)
{
    nlohmann::json j = nlohmann::json::parse(fullFile());
    j.erase("defaultStampDesign");
    // Text where a bool is expected: FlipAIEditingDirection falls back to false.
    j["FlipAIEditingDirection"] = "yes";
    j["Email"] = "kept@example.com";
    j["ShortcutsEnabled"] = false;
    // Kept as written, so the comparisons below are byte for byte.
    const std::string original = j.dump();
    writeFile(QByteArray::fromStdString(original));
    SettingsHelper::ReloadSettings();
    const SettingsModel s = SettingsHelper::Current();
    EXPECT_EQ(s.Email, QStringLiteral("kept@example.com"));
    EXPECT_FALSE(s.ShortcutsEnabled);
    EXPECT_FALSE(s.FlipAIEditingDirection);
    EXPECT_EQ(s.defaultStampDesign, QStringLiteral("Stamp_3"));
    // The file is not touched by reading, and its content is kept aside.
    EXPECT_EQ(readFile(path()).toStdString(), original);
    EXPECT_EQ(readFile(path() + QStringLiteral(".bak")).toStdString(), original);
}

// Text that is not JSON gives defaults, and the first save through SetSetting copies the old bytes
// to .bak before writing the new file.
TEST_F(Settings, NotJsonGivesDefaultsAndIsCopiedAsideBeforeAnySave)
{
    writeFile("{ this is not json");
    SettingsHelper::ReloadSettings();
    EXPECT_TRUE(SettingsHelper::Current().ShortcutsEnabled);
    SettingsHelper::SetSetting(QStringLiteral("Email"), QStringLiteral("new@example.com"));
    EXPECT_EQ(readFile(path() + QStringLiteral(".bak")), QByteArray("{ this is not json"));
    EXPECT_EQ(fileJson()["Email"], "new@example.com");
}

TEST_F(Settings, AFileNestedTooDeepGivesDefaultsAndIsCopiedAsideBeforeAnySave)
{
    // Read as it is, such a file would end the process: the document must
    // not be copied or walked level by level.
    const QByteArray deep = QByteArray(100000, '[') + QByteArray(100000, ']');
    // Arrays nested 100000 deep are handled like unparsable text: defaults, then a .bak copy at
    // the first save.
    writeFile(deep);
    SettingsHelper::ReloadSettings();
    EXPECT_TRUE(SettingsHelper::Current().ShortcutsEnabled);
    SettingsHelper::SetSetting(QStringLiteral("Email"), QStringLiteral("new@example.com"));
    EXPECT_EQ(readFile(path() + QStringLiteral(".bak")), deep);
    EXPECT_EQ(fileJson()["Email"], "new@example.com");
}

// A folder at the settings path reads as no settings and is neither moved nor copied to .bak.
TEST_F(Settings, AFolderInTheFilesPlaceIsLeftWhereItIs)
{
    // Readable, yet no file: nothing to keep aside.
    ASSERT_TRUE(QDir().mkdir(path()));
    SettingsHelper::ReloadSettings();
    EXPECT_TRUE(SettingsHelper::Current().ShortcutsEnabled);
    EXPECT_TRUE(QFileInfo(path()).isDir());
    EXPECT_FALSE(QFileInfo::exists(path() + QStringLiteral(".bak")));
    // Removed so the next test's SetUp can use the path as a file again.
    ASSERT_TRUE(QDir().rmdir(path()));
}

// The depth limit covers members the model does not know as well: once one nests past
// json::MaxDepth, the valid members are refused too.
TEST_F(Settings, AnUnknownMemberNestedPastTheLimitRefusesTheWholeFile)
{
    for (const int depth : {json::MaxDepth - 1, json::MaxDepth}) {
        nlohmann::json j = nlohmann::json::parse(fullFile());
        j["ShortcutsEnabled"] = false;
        // The member's value nests depth levels inside the outer object.
        nlohmann::json nested = 1;
        for (int i = 0; i < depth; ++i)
            nested = nlohmann::json::array({nested});
        j["unknown"] = nested;
        writeFile(QByteArray::fromStdString(j.dump()));
        SettingsHelper::ReloadSettings();
        // The root object adds one level: with MaxDepth - 1 the member reaches MaxDepth and is
        // read, so ShortcutsEnabled stays false and no backup is made; with MaxDepth it reaches
        // MaxDepth + 1, giving the default true and a .bak.
        const bool withinTheLimit = depth + 1 <= json::MaxDepth;
        EXPECT_EQ(SettingsHelper::Current().ShortcutsEnabled, !withinTheLimit) << depth;
        EXPECT_EQ(QFile::exists(path() + QStringLiteral(".bak")), !withinTheLimit) << depth;
        // Cleared so the next depth starts without a backup.
        QFile::remove(path() + QStringLiteral(".bak"));
    }
}

// Inside the stamp list a bad field takes its default, a record without a name is dropped, and the
// other records and top-level members are kept.
TEST_F(Settings, ADamagedStampFieldKeepsItsDefaultAndTheRestOfTheList)
{
    nlohmann::json j = nlohmann::json::parse(fullFile());
    // First record: an unknown position text and no outlineColor; second: no name; third: a number
    // for design and text for fillColor.
    j["savedStampsModel"]["stampsList"] = nlohmann::json::array(
        {{{"name", "Mine"}, {"position", "TopLeft"}, {"design", "Stamp_1"}, {"fillColor", 1}, {"textColor", 3}},
         {{"position", "topLeft"}, {"design", "Stamp_2"}},
         {{"name", "Second"}, {"position", "bottomLeft"}, {"design", 7}, {"fillColor", "red"}, {"outlineColor", 2},
          {"textColor", 3}}});
    // A top-level member set alongside the damaged list must still be read.
    j["LoggedUser"] = "Ana";
    writeFile(QByteArray::fromStdString(j.dump()));
    SettingsHelper::ReloadSettings();
    const SettingsModel s = SettingsHelper::Current();
    EXPECT_EQ(s.LoggedUser, QStringLiteral("Ana"));
    // The nameless record is dropped; the others keep what they had.
    ASSERT_EQ(s.savedStampsModel->stampsList.size(), 2u);
    const StampModel defaults;
    const StampModel& mine = *s.savedStampsModel->stampsList[0];
    EXPECT_EQ(mine.name, QStringLiteral("Mine"));
    EXPECT_EQ(mine.position, defaults.position); // unknown position text
    EXPECT_EQ(mine.design, QStringLiteral("Stamp_1"));
    EXPECT_EQ(mine.fillColor, 1);
    EXPECT_EQ(mine.outlineColor, defaults.outlineColor); // missing
    EXPECT_EQ(mine.textColor, 3);
    const StampModel& second = *s.savedStampsModel->stampsList[1];
    EXPECT_EQ(second.name, QStringLiteral("Second"));
    EXPECT_EQ(second.position, StampPosition::bottomLeft);
    EXPECT_EQ(second.design, defaults.design);
    EXPECT_EQ(second.fillColor, defaults.fillColor);
    EXPECT_EQ(second.outlineColor, 2);
}

// The position text "deleted" reads as StampPosition::deleted, an unknown field is ignored, and an
// empty list stays empty instead of being replaced by the defaults.
TEST_F(Settings, StampListAcceptsDeletedPositionAndEmptyList)
{
    nlohmann::json j = nlohmann::json::parse(fullFile());
    j["savedStampsModel"]["stampsList"] = nlohmann::json::array(
        {{{"name", "A"}, {"position", "deleted"}, {"design", "Stamp_1"}, {"fillColor", 1}, {"outlineColor", 2},
          {"textColor", 3}, {"extra", true}}});
    writeFile(QByteArray::fromStdString(j.dump()));
    SettingsHelper::ReloadSettings();
    auto list = SettingsHelper::Current().savedStampsModel;
    ASSERT_EQ(list->stampsList.size(), 1u);
    EXPECT_EQ(list->stampsList[0]->position, StampPosition::deleted);
    EXPECT_EQ(Description(StampPosition::deleted), QStringLiteral("-1"));

    j["savedStampsModel"]["stampsList"] = nlohmann::json::array();
    writeFile(QByteArray::fromStdString(j.dump()));
    SettingsHelper::ReloadSettings();
    EXPECT_TRUE(SettingsHelper::Current().savedStampsModel->stampsList.empty());
}

// A member the model does not know is read without error, left out of the next save and, unlike
// damaged content, causes no .bak.
TEST_F(Settings, UnknownMembersAreIgnoredAndDropped)
{
    nlohmann::json j = nlohmann::json::parse(fullFile());
    j["SomethingNew"] = 5;
    writeFile(QByteArray::fromStdString(j.dump()));
    SettingsHelper::ReloadSettings();
    SettingsHelper::SaveSettings();
    EXPECT_FALSE(fileJson().contains("SomethingNew"));
    EXPECT_FALSE(QFile::exists(path() + QStringLiteral(".bak")));
}

// "AnchorShape" sets the value that GetSetting returns under "anchorShape", and neither name works
// the other way; a value of the wrong type for its setting is ignored.
TEST_F(Settings, TheTwoAnchorNamesAndTypeMismatches)
{
    SettingsHelper::SetSetting(QStringLiteral("AnchorShape"), false);
    EXPECT_EQ(SettingsHelper::GetSetting<bool>(QStringLiteral("anchorShape")), false);
    EXPECT_FALSE(SettingsHelper::GetSetting<bool>(QStringLiteral("AnchorShape")).has_value());

    // A name only the reader knows changes nothing but still rewrites the file.
    QFile::remove(path());
    // Setting through the reader's name leaves the value false, yet still saves and so recreates
    // the removed file.
    SettingsHelper::SetSetting(QStringLiteral("anchorShape"), true);
    EXPECT_EQ(SettingsHelper::GetSetting<bool>(QStringLiteral("anchorShape")), false);
    EXPECT_TRUE(QFile::exists(path()));

    // Text for a bool and a QStringList for FavFeatures are both ignored, leaving the defaults.
    SettingsHelper::SetSetting(QStringLiteral("ShortcutsEnabled"), QStringLiteral("false"));
    EXPECT_EQ(SettingsHelper::GetSetting<bool>(QStringLiteral("ShortcutsEnabled")), true);
    SettingsHelper::SetSetting(QStringLiteral("FavFeatures"), QStringList{QStringLiteral("x")});
    EXPECT_TRUE(SettingsHelper::Current().FavFeatures.isEmpty());
    // Asking for a string setting as bool gives an empty optional.
    EXPECT_FALSE(SettingsHelper::GetSetting<bool>(QStringLiteral("Email")).has_value());
}

// Copies of the settings and the value fetched by name all point at one stamp list until a reload
// replaces it.
TEST_F(Settings, CopiesShareOneStampList)
{
    SettingsModel a = SettingsHelper::Current();
    SettingsModel b = SettingsHelper::Current();
    a.savedStampsModel->stampsList.push_back(std::make_shared<StampModel>(QStringLiteral("Shared")));
    EXPECT_EQ(b.savedStampsModel->stampsList.back()->name, QStringLiteral("Shared"));
    auto viaName = SettingsHelper::GetSetting<SavedStampsRef>(QStringLiteral("savedStampsModel"));
    ASSERT_TRUE(viaName.has_value());
    EXPECT_EQ(viaName->get(), a.savedStampsModel.get());
    // After a reload the old list is no longer part of the settings.
    SettingsHelper::ReloadSettings();
    EXPECT_NE(SettingsHelper::Current().savedStampsModel.get(), a.savedStampsModel.get());
}

// Saves from a second thread interleaved with stamp edits on this one lose neither: the last user
// name and all 200 added stamps reach the file.
TEST_F(Settings, SavesOnOneThreadWhileStampsChangeOnAnotherKeepTheFileWhole)
{
    // Sign-in saves from its own thread while a window edits the stamp list.
    constexpr int Rounds = 200;
    std::thread saver([] {
        for (int i = 0; i < Rounds; ++i)
            SettingsHelper::SetSetting(QStringLiteral("LoggedUser"), QStringLiteral("user %1").arg(i));
    });
    for (int i = 0; i < Rounds; ++i) {
        SettingsHelper::Update([i](SettingsModel& s) {
            s.savedStampsModel->stampsList.push_back(std::make_shared<StampModel>(QStringLiteral("S%1").arg(i)));
        });
    }
    saver.join();
    SettingsHelper::SaveSettings();
    const nlohmann::json j = fileJson();
    EXPECT_EQ(j["LoggedUser"], "user 199");
    // The seven default stamps plus one per round.
    EXPECT_EQ(j["savedStampsModel"]["stampsList"].size(), 7u + Rounds);
}

// Before Initialize, saves are compact; after it, they are indented by two spaces per level.
TEST_F(Settings, CompactUntilInitializeThenPrettyPrinted)
{
    SettingsHelper::SaveSettings();
    EXPECT_FALSE(readFile(path()).contains('\n'));
    SettingsHelper::Initialize();
    SettingsHelper::SaveSettings();
    EXPECT_TRUE(readFile(path()).contains("\n  \"ShortcutsEnabled\": true"));
}

// After the test of Initialize's formatting, which needs it not to have run.
TEST_F(Settings, InitializeRemovesWhatInterruptedSavesLeftAndNothingElse)
{
    const QString folder = StaticHelper::UserDataPath();
    // Leftovers are the settings name plus a six-character alphanumeric suffix; the kept names
    // differ by suffix length, a non-alphanumeric character, the .bak suffix or another base name.
    const QStringList leftovers{QStringLiteral("UserSettings.json.a1B2c3"), QStringLiteral("UserSettings.json.ZZZZZZ")};
    const QStringList kept{QStringLiteral("UserSettings.json.bak"), QStringLiteral("UserSettings.json.a1B2c"),
                           QStringLiteral("UserSettings.json.a1B2c3d"), QStringLiteral("UserSettings.json.a1-2c3"),
                           QStringLiteral("Other.json.a1B2c3")};
    for (const QString& name : leftovers + kept) {
        QFile file(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{");
        file.close();
        // Written before this process started.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    // Only the two leftovers may go.
    SettingsHelper::Initialize();
    for (const QString& name : leftovers)
        EXPECT_FALSE(QFile::exists(folder + QLatin1Char('/') + name)) << name.toStdString();
    for (const QString& name : kept) {
        EXPECT_TRUE(QFile::exists(folder + QLatin1Char('/') + name)) << name.toStdString();
        // Kept files are removed here so later tests see a clean folder.
        QFile::remove(folder + QLatin1Char('/') + name);
    }
}

// Each call builds a new list of new records with equal content, so changing one default list
// cannot alter another.
TEST(StampDefaults, EveryReadIsANewListOfNewRecords)
{
    auto a = SavedStampsModel::defaultValue();
    auto b = SavedStampsModel::defaultValue();
    ASSERT_NE(a.get(), b.get());
    ASSERT_NE(a->stampsList[0].get(), b->stampsList[0].get());
    EXPECT_EQ(a->stampsList[0]->ToJson(), b->stampsList[0]->ToJson());
    // The second default stamp uses Stamp_3, the same design as defaultStampDesign.
    EXPECT_EQ(a->stampsList[1]->fillColor, 10733922);
    EXPECT_EQ(a->stampsList[1]->design, QStringLiteral("Stamp_3"));
}
