// The settings window's working copy and its ways out, over the real
// settings store and file in a home of the test's own.
#include "core/SettingsHelper.h"
#include "core/Paths.h"
#include "settings/SettingsWindowModel.h"
#include "Files.h"

#include <QDir>
#include <QFile>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <thread>

using namespace zuvo;
using namespace zuvo::test;

namespace {

QString SettingsFile()
{
    return SettingsHelper::SettingsPath();
}

// Passing allow_exceptions as false makes nlohmann return a discarded value for malformed JSON
// instead of throwing, so a bad file fails the comparisons rather than aborting the run.
nlohmann::json Stored()
{
    return nlohmann::json::parse(ReadFileBytes(SettingsFile()).toStdString(), nullptr, false);
}

// Replaces the whole file with a compact dump of j. A failed open records a fatal failure and
// returns from this helper only, and the calling test carries on.
void WriteStored(const nlohmann::json& j)
{
    QFile file(SettingsFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray::fromStdString(j.dump()));
}

// Same reset as the favourites fixture: default settings both in memory and in the file before
// each test.
class WindowModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(StaticHelper::UserDataPath()));
        SettingsHelper::SetCurrent(SettingsModel());
        SettingsHelper::SaveSettings();
    }
};

// index is qint64 so that negative values and values beyond int range can be passed; tags lists
// the tabs present; shown is the tab expected to open.
struct TabCase {
    qint64 index;
    QList<int> tags;
    int shown;
};

class FirstTab : public ::testing::TestWithParam<TabCase> {};

// FirstTab returns the index when it is one of the tags, otherwise 0 (General). So 3 opens tab 3
// only when tag 3 exists, while 7, -1 and 2^32 all fall back to 0.
TEST_P(FirstTab, OpensTheTabTaggedOrGeneral)
{
    EXPECT_EQ(SettingsWindowModel::FirstTab(GetParam().index, GetParam().tags), GetParam().shown);
}

const QList<int> ThreeTabs{0, 1, 2};
const QList<int> FourTabs{0, 1, 2, 3};
INSTANTIATE_TEST_SUITE_P(Indexes, FirstTab,
                         ::testing::Values(TabCase{0, ThreeTabs, 0}, TabCase{1, ThreeTabs, 1},
                                           TabCase{2, ThreeTabs, 2}, TabCase{3, ThreeTabs, 0},
                                           TabCase{3, FourTabs, 3}, TabCase{7, FourTabs, 0},
                                           TabCase{-1, FourTabs, 0}, TabCase{qint64(1) << 32, FourTabs, 0}));

// Update changes only the settings in memory. Constructing the window model reloads from the file,
// where the value is still true, and both the copy and Current() now show true.
TEST_F(WindowModel, OpeningDropsWhatWasChangedOnlyInMemory)
{
    SettingsHelper::Update([](SettingsModel& s) { s.ShortcutsEnabled = false; });
    SettingsWindowModel model;
    EXPECT_TRUE(model.settings().ShortcutsEnabled);
    EXPECT_TRUE(SettingsHelper::Current().ShortcutsEnabled);
}

// Trace: the stored [B, Unknown, B, A] loads as [B, Unknown, A], with the repeat dropped and the
// unknown id kept. Checking C gives [B, Unknown, A, C]. Unchecking B gives [Unknown, A, C].
// Checking A again changes nothing. Checking B appends it to give [Unknown, A, C, B]. Unchecking
// btnNever, which was never present, is ignored.
TEST_F(WindowModel, FavouritesKeepTheStoredOrderOnceEachAndAppendNewOnesInTheOrderChecked)
{
    nlohmann::json j = Stored();
    j["FavFeatures"] = {"btnB", "btnUnknown", "btnB", "btnA"};
    WriteStored(j);

    SettingsWindowModel model;
    EXPECT_EQ(model.favFeatures(), (QStringList{"btnB", "btnUnknown", "btnA"}));
    model.setFavourite(QStringLiteral("btnC"), true);
    model.setFavourite(QStringLiteral("btnB"), false);
    model.setFavourite(QStringLiteral("btnA"), true); // already there: stays put
    model.setFavourite(QStringLiteral("btnB"), true);
    model.setFavourite(QStringLiteral("btnNever"), false);
    model.Save();

    EXPECT_EQ(Stored()["FavFeatures"], nlohmann::json({"btnUnknown", "btnA", "btnC", "btnB"}));
    EXPECT_EQ(SettingsHelper::Current().FavFeatures, (QStringList{"btnUnknown", "btnA", "btnC", "btnB"}));
}

// Save writes only the fields the tabs edit, so the stale Email in the copy does not overwrite the
// Email another thread stored after the copy was made.
TEST_F(WindowModel, SaveWritesTheEditedFieldsAndKeepsWhatAnotherThreadStoredMeanwhile)
{
    SettingsWindowModel model;
    model.settings().ShortcutsEnabled = false;
    model.settings().AutoSwitchTozuvo = false;
    model.settings().FlipAIEditingDirection = true;
    model.settings().FavFeaturesEnabled = true;
    model.settings().Email = QStringLiteral("stale@example.com"); // no tab edits it

    // The thread is joined before Save, so its write has finished and the test checks the merge,
    // not a race.
    std::thread signIn([] {
        SettingsHelper::SetSetting(QStringLiteral("Email"), QStringLiteral("user@example.com"));
    });
    signIn.join();
    model.Save();

    const nlohmann::json stored = Stored();
    EXPECT_EQ(stored["ShortcutsEnabled"], false);
    EXPECT_EQ(stored["AutoSwitchTozuvo"], false);
    EXPECT_EQ(stored["FlipAIEditingDirection"], true);
    EXPECT_EQ(stored["FavFeaturesEnabled"], true);
    EXPECT_EQ(stored["Email"], "user@example.com");
    EXPECT_FALSE(SettingsHelper::Current().ShortcutsEnabled);
}

TEST_F(WindowModel, DiscardWritesNothingAndBringsBackAStampRemovedFromTheSharedList)
{
    const QByteArray before = ReadFileBytes(SettingsFile());
    SettingsWindowModel model;
    model.settings().ShortcutsEnabled = false;
    model.setFavourite(QStringLiteral("btnA"), true);
    // The copy and the settings in memory share one stamp list.
    ASSERT_EQ(model.settings().savedStampsModel, SettingsHelper::Current().savedStampsModel);
    // The erase goes through the shared pointer, so the model's copy loses the stamp too; only the
    // file still holds it.
    SettingsHelper::Update([](SettingsModel& s) { s.savedStampsModel->stampsList.erase(s.savedStampsModel->stampsList.begin()); });

    // Discard reloads the current settings from the file. That brings back the stamp, the
    // shortcuts switch and the empty favourites, and it writes no bytes.
    SettingsWindowModel::Discard();

    EXPECT_EQ(ReadFileBytes(SettingsFile()), before);
    // Seven is the stamp count SetUp wrote to the file.
    EXPECT_EQ(SettingsHelper::Current().savedStampsModel->stampsList.size(), 7u);
    EXPECT_TRUE(SettingsHelper::Current().ShortcutsEnabled);
    EXPECT_TRUE(SettingsHelper::Current().FavFeatures.isEmpty());
}

TEST_F(WindowModel, SaveKeepsAStampRemovedFromTheSharedList)
{
    SettingsWindowModel model;
    // The copy holds the same stamp list, so Save writes the list as it now stands: one fewer than
    // the seven in the file.
    SettingsHelper::Update([](SettingsModel& s) { s.savedStampsModel->stampsList.pop_back(); });
    model.Save();
    EXPECT_EQ(Stored()["savedStampsModel"]["stampsList"].size(), 6u);
}

TEST_F(WindowModel, TheAnchorIsStoredAtOnceMirroredIntoTheCopyAndSurvivesDiscard)
{
    // StoredAnchorIsFirst reads the file, and SetUp stored the default, which is true.
    EXPECT_TRUE(SettingsWindowModel::StoredAnchorIsFirst());
    SettingsWindowModel model;
    model.chooseAnchor(false);
    EXPECT_EQ(Stored()["anchorShape"], false);
    EXPECT_FALSE(model.settings().anchorShape);

    // chooseAnchor has already written the file, so the reload done by Discard keeps false.
    SettingsWindowModel::Discard();
    EXPECT_FALSE(SettingsWindowModel::StoredAnchorIsFirst());
    model.chooseAnchor(true);
    EXPECT_EQ(Stored()["anchorShape"], true);
    EXPECT_TRUE(model.settings().anchorShape);
}

// chooseAnchor writes the anchor alone; the other pending edits in the copy stay unstored until
// Save.
TEST_F(WindowModel, TheAnchorChoiceStoresOnlyTheAnchor)
{
    SettingsWindowModel model;
    model.settings().ShortcutsEnabled = false;
    model.setFavourite(QStringLiteral("btnA"), true);
    model.chooseAnchor(false);
    EXPECT_EQ(Stored()["ShortcutsEnabled"], true);
    EXPECT_EQ(Stored()["FavFeatures"], nlohmann::json::array());
}

TEST_F(WindowModel, ResetDefaultsClearsTheRememberedUserFavouritesAndStamps)
{
    nlohmann::json j = Stored();
    j["FavFeatures"] = {"btnA"};
    j["Email"] = "user@example.com";
    j["LoggedUser"] = "User";
    j["anchorShape"] = false;
    j["savedStampsModel"]["stampsList"] = nlohmann::json::array();
    WriteStored(j);
    SettingsWindowModel model;
    // This confirms the empty stamp list was loaded from the file, so the seven after the reset
    // must come from the defaults.
    ASSERT_TRUE(model.settings().savedStampsModel->stampsList.empty());

    SettingsWindowModel::ResetDefaults();

    const nlohmann::json stored = Stored();
    EXPECT_EQ(stored["FavFeatures"], nlohmann::json::array());
    EXPECT_EQ(stored["Email"], "");
    EXPECT_EQ(stored["LoggedUser"], "");
    EXPECT_EQ(stored["anchorShape"], true);
    EXPECT_EQ(stored["savedStampsModel"]["stampsList"].size(), 7u);
}

// Saving after no change writes the same settings again.
TEST_F(WindowModel, SavingUnchangedRewritesTheSameSettings)
{
    // nlohmann objects compare by key and value regardless of key order, so this checks content,
    // not formatting.
    const nlohmann::json before = Stored();
    SettingsWindowModel model;
    model.Save();
    EXPECT_EQ(Stored(), before);
}

} // namespace
