// The agenda preferences: the record's file form, the store and the two
// models, without a window.
#include "agenda/AgendaModels.h"
#include "agenda/AgendaSettingsHelper.h"
#include "CommandsTestSupport.h"
#include "core/Json.h"

#include <QFile>

#include <fcntl.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>

using namespace zuvo;
using namespace zuvo::test;
using Numbering = AgendaSettingsModel::Numbering;
using Type = Numbering::NumberingType;
using Sign = Numbering::NumberingSign;

namespace {

// Registers the shared environment at static initialisation; gtest owns the pointer.
const auto* environment = ::testing::AddGlobalTestEnvironment(new CommandsEnvironment);

QString FilePath()
{
    return AgendaSettingsHelper::AgendaSettingsPath();
}

// Where the store copies a damaged or unreadable settings file before replacing it.
QString BackupPath()
{
    return FilePath() + QStringLiteral(".bak");
}

// An unreadable or absent file reads as empty bytes.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT works here because the function returns void; a failed open aborts only this helper, not
// the calling test.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Null when the file is absent or not JSON.
nlohmann::json FileJson()
{
    return json::Parse(Read(FilePath())).value_or(nlohmann::json());
}

// The default record's text with one edit applied to its JSON.
QByteArray DefaultsWith(const std::function<void(nlohmann::ordered_json&)>& edit)
{
    // ordered_json keeps the members in the record's own order, so the edited text matches the
    // file layout; dump(2) indents by two spaces.
    nlohmann::ordered_json j = *AgendaSettingsModel().ToJson();
    edit(j);
    return QByteArray::fromStdString(j.dump(2));
}

class AgendaStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both the file and any backup are removed, and the store reloads, so backups seen by a
        // test are its own.
        QFile::remove(FilePath());
        QFile::remove(BackupPath());
        AgendaSettingsHelper::ReloadSettings();
    }
};

TEST(AgendaRecord, DefaultsAreWrittenInTableOrderAndReadBack)
{
    const nlohmann::ordered_json j = *AgendaSettingsModel().ToJson();
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it)
        keys.push_back(it.key());
    // The members are written in a fixed order, not sorted by name.
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "designName", "layoutName", "createSections",
                                              "setChildrenChapterSettings", "createSlideNumbers", "shapeHeight",
                                              "verticalSpacing", "marginTop", "marginLeft", "marginBottom",
                                              "marginRight", "createLinks", "numbering", "titlePref", "chapters",
                                              "highlightedChapter", "childrenChapters", "iconPref"}));
    const std::string text = j.dump(2);
    // Whole numbers are written without a fraction, e.g. 40 and not 40.0.
    EXPECT_NE(text.find("\"shapeHeight\": 40,"), std::string::npos) << "whole numbers without a fraction";
    // Levels are objects of numeric type and sign: the defaults are type 0, sign 0 and then type
    // 4, sign 1.
    EXPECT_NE(text.find("\"levels\": [\n      {\n        \"type\": 0,\n        \"sign\": 0\n      },\n      {\n"
                        "        \"type\": 4,\n        \"sign\": 1"),
              std::string::npos);
    // Colours are stored as integers 0xRRGGBB: 16777215 is 0xFFFFFF, white, and 8631366 below is
    // 0x83B446, the highlighted green the panes show.
    EXPECT_EQ(j["titlePref"]["shapePreferences"].dump(),
              R"({"shapeColor":2763320,"shapeTextColor":16777215,"font":"Arial","fontSize":25,"bold":true,)"
              R"("underline":false,"italic":false,"autofitTextToShape":false})");
    EXPECT_EQ(j["highlightedChapter"].dump(),
              R"({"shapeColor":8631366,"shapeTextColor":16777215,"font":"Arial","fontSize":20,"bold":true,)"
              R"("underline":false,"italic":false,"autofitTextToShape":true,"customSettings":true})");
    EXPECT_EQ(j["childrenChapters"]["customSettings"], false);
    EXPECT_EQ(j["iconPref"].dump(), R"({"fillColor":12874308,"outlineColor":16777215,"highlighterColor":12874308})");

    QStringList replaced;
    // Reading the default text back replaces nothing and gives the default record.
    const AgendaSettingsModel back = AgendaSettingsModel::FromJson(*json::Parse(QByteArray::fromStdString(text)), &replaced);
    EXPECT_TRUE(replaced.isEmpty()) << replaced.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(back, AgendaSettingsModel());
    // The same levels read back as enums: 0 is none, 4 is lettersUpper and sign 1 is dot.
    EXPECT_EQ(back.numbering.levels, (std::vector<Numbering::Level>{{Type::none, Sign::none}, {Type::lettersUpper, Sign::dot}}));
}

TEST(AgendaRecord, FractionsAndNonFiniteNumbers)
{
    AgendaSettingsModel m;
    m.marginTop = 12.3456;
    m.verticalSpacing = 3.3000000000000003;
    const std::string text = m.ToJson()->dump();
    // Fractions are written with just the digits needed to read back the same double, so 12.3456
    // stays short while 3.3000000000000003 keeps all its digits.
    EXPECT_NE(text.find("\"marginTop\":12.3456"), std::string::npos);
    EXPECT_NE(text.find("\"verticalSpacing\":3.3000000000000003"), std::string::npos);
    for (double bad : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        AgendaSettingsModel n;
        n.titlePref.shapePreferences.fontSize = bad;
        // A non-finite value anywhere in the record makes ToJson return no value.
        EXPECT_FALSE(n.ToJson().has_value());
    }
}

// One damaged member: what the record holds after reading, and that only that
// member fell back.
struct Damage {
    const char* name;
    std::function<void(nlohmann::ordered_json&)> edit;
    std::function<void(AgendaSettingsModel&)> expected; // applied to a default record
    // The dotted path, with [index] for array entries, that FromJson is expected to report in its
    // replaced list.
    const char* replacedPath;
};

class AgendaDamagedMember : public ::testing::TestWithParam<Damage> {};

TEST_P(AgendaDamagedMember, TakesItsDefaultKeepsTheRestAndCopiesTheFileAside)
{
    const Damage& d = GetParam();
    // Start from a record that differs from the defaults everywhere the
    // damage does not reach, so that "kept" is visible.
    const auto edited = [&](nlohmann::ordered_json& j) {
        j["marginRight"] = 33;
        j["titlePref"]["title"] = "Kept";
        d.edit(j);
    };
    const QByteArray text = DefaultsWith(edited);
    QStringList replaced;
    // Parsed in memory first, to check the repair without the store.
    const AgendaSettingsModel read = AgendaSettingsModel::FromJson(*json::Parse(text), &replaced);
    AgendaSettingsModel expected;
    expected.marginRight = 33;
    expected.titlePref.title = QStringLiteral("Kept");
    d.expected(expected);
    EXPECT_EQ(read, expected);
    EXPECT_TRUE(replaced.contains(QString::fromLatin1(d.replacedPath))) << replaced.join(QLatin1Char(',')).toStdString();

    // Through the store: the damaged file goes aside, and start-up writes the
    // mended record.
    QFile::remove(BackupPath());
    // The damaged text is copied aside byte for byte, Current takes the mended record, and the
    // file is rewritten with it.
    Write(FilePath(), text);
    AgendaSettingsHelper::Initialize();
    EXPECT_EQ(AgendaSettingsHelper::Current(), expected);
    EXPECT_EQ(Read(BackupPath()), text);
    EXPECT_EQ(AgendaSettingsModel::FromJson(FileJson()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    AgendaStore, AgendaDamagedMember,
    ::testing::Values(
        Damage{"NoIconPref", [](auto& j) { j.erase("iconPref"); }, [](auto&) {}, "iconPref"},
        Damage{"NoCustomSettingsInChildren", [](auto& j) { j["childrenChapters"].erase("customSettings"); },
               [](auto&) {}, "childrenChapters.customSettings"},
        Damage{"ChildrenCustomSettingsDefaultIsFalse",
               [](auto& j) {
                   // Null customSettings falls back to false while the bold edited beside it is
                   // kept.
                   j["childrenChapters"]["customSettings"] = nullptr;
                   j["childrenChapters"]["bold"] = true;
               },
               [](auto& m) { m.childrenChapters.bold = true; }, "childrenChapters.customSettings"},
        Damage{"ShapeHeightNull", [](auto& j) { j["shapeHeight"] = nullptr; }, [](auto&) {}, "shapeHeight"},
        Damage{"CapitalisedKey",
               [](auto& j) {
                   // Member names are case-sensitive: MarginTop is ignored and the missing
                   // marginTop takes its default.
                   j.erase("marginTop");
                   j["MarginTop"] = 1;
               },
               [](auto&) {}, "marginTop"},
        Damage{"TypeSix", [](auto& j) { j["numbering"]["levels"][1]["type"] = 6; },
               [](auto& m) { m.numbering.levels[1].type = Type::none; }, "numbering.levels[1].type"},
        Damage{"TypeMinusOne", [](auto& j) { j["numbering"]["levels"][1]["type"] = -1; },
               [](auto& m) { m.numbering.levels[1].type = Type::none; }, "numbering.levels[1].type"},
        Damage{"TypeFraction", [](auto& j) { j["numbering"]["levels"][1]["type"] = 2.5; },
               [](auto& m) { m.numbering.levels[1].type = Type::none; }, "numbering.levels[1].type"},
        Damage{"SignThree", [](auto& j) { j["numbering"]["levels"][1]["sign"] = 3; },
               [](auto& m) { m.numbering.levels[1].sign = Sign::none; }, "numbering.levels[1].sign"},
        Damage{"BooleanAsOne", [](auto& j) { j["createLinks"] = 1; }, [](auto&) {}, "createLinks"},
        Damage{"ColourAsText", [](auto& j) { j["chapters"]["shapeColor"] = "0xFF"; }, [](auto&) {},
               "chapters.shapeColor"},
        Damage{"ColourFraction", [](auto& j) { j["iconPref"]["fillColor"] = 1.5; }, [](auto&) {},
               "iconPref.fillColor"},
        Damage{"NoShapePreferences",
               [](auto& j) {
                   // A missing nested record takes its default while its sibling top, set to 20,
                   // is kept.
                   j["titlePref"].erase("shapePreferences");
                   j["titlePref"]["top"] = 20;
               },
               [](auto& m) { m.titlePref.top = 20; }, "titlePref.shapePreferences"},
        Damage{"LevelNotAnObject", [](auto& j) { j["numbering"]["levels"][1] = 4; },
               [](auto& m) { m.numbering.levels[1] = {}; }, "numbering.levels[1]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AgendaStore, WholeFilesThatAreNotARecordGiveTheDefaults)
{
    // An array, text that is not JSON, and a number too large for a double: each gives the full
    // defaults, not what Current held before.
    for (const QByteArray& text : {QByteArray("[1, 2]"), QByteArray("not json"),
                                   QByteArray("{\"shapeHeight\": 1e400}")}) {
        // Current is set to a non-default record first, so a result equal to the defaults shows it
        // was replaced.
        AgendaSettingsHelper::SetCurrent([] {
            AgendaSettingsModel m;
            m.marginTop = 1;
            return m;
        }());
        QFile::remove(BackupPath());
        Write(FilePath(), text);
        AgendaSettingsHelper::Initialize();
        EXPECT_EQ(AgendaSettingsHelper::Current(), AgendaSettingsModel()) << text.toStdString();
        EXPECT_EQ(Read(BackupPath()), text);
        EXPECT_EQ(AgendaSettingsModel::FromJson(FileJson()), AgendaSettingsModel());
    }
}

TEST_F(AgendaStore, UnusualValuesAreKeptAndNeedNoBackup)
{
    // No levels and thirteen levels are both kept as written.
    for (int levels : {0, 13}) {
        const QByteArray text = DefaultsWith([&](auto& j) {
            j["numbering"]["levels"] = nlohmann::ordered_json::array();
            for (int i = 0; i < levels; ++i)
                j["numbering"]["levels"].push_back({{"type", i % 6}, {"sign", i % 3}});
            // A negative colour, a colour above 24 bits and a negative margin are well-typed, so
            // they are kept without a backup.
            j["chapters"]["shapeColor"] = -1;
            j["chapters"]["shapeTextColor"] = 0x1000000;
            j["marginLeft"] = -3;
            j["unknownMember"] = "dropped";
        });
        Write(FilePath(), text);
        AgendaSettingsHelper::Initialize();
        const AgendaSettingsModel m = AgendaSettingsHelper::Current();
        ASSERT_EQ(m.numbering.levels.size(), static_cast<std::size_t>(levels));
        if (levels == 13) {
            EXPECT_EQ(m.numbering.levels[7], (Numbering::Level{Type::numbers, Sign::dot}));
        }
        EXPECT_EQ(m.chapters.shapeColor, -1);
        EXPECT_EQ(m.chapters.shapeTextColor, 0x1000000);
        EXPECT_EQ(m.marginLeft, -3);
        EXPECT_FALSE(QFile::exists(BackupPath()));
        const nlohmann::json file = FileJson();
        // The unknown member is dropped when the file is rewritten.
        EXPECT_FALSE(file.contains("unknownMember"));
        EXPECT_EQ(file["chapters"]["shapeColor"], -1);
        EXPECT_EQ(file["numbering"]["levels"].size(), static_cast<std::size_t>(levels));
    }
}

TEST_F(AgendaStore, StartWithoutAFileWritesTheDefaultsPrettyPrinted)
{
    AgendaSettingsHelper::Initialize();
    EXPECT_EQ(AgendaSettingsHelper::Current(), AgendaSettingsModel());
    const QByteArray text = Read(FilePath());
    // A start with no file writes the defaults indented by two spaces and makes no backup.
    EXPECT_TRUE(text.startsWith("{\n  \"name\": \"Agenda Settings 1\",\n")) << text.left(60).toStdString();
    EXPECT_FALSE(QFile::exists(BackupPath()));
}

TEST_F(AgendaStore, SetSettingWritesOneFieldAndSavesEveryTime)
{
    AgendaSettingsHelper::Initialize();
    const int64_t before = AgendaSettingsHelper::SaveCount();
    // A double for a double field sets it and writes the file.
    AgendaSettingsHelper::setSetting(QStringLiteral("marginTop"), 12.5);
    EXPECT_EQ(AgendaSettingsHelper::Current().marginTop, 12.5);
    EXPECT_EQ(FileJson()["marginTop"], 12.5);

    // Another type: nothing changes, nothing is logged, the file is written.
    QFile::remove(FilePath());
    AgendaSettingsHelper::setSetting(QStringLiteral("marginTop"), int64_t(12));
    EXPECT_EQ(AgendaSettingsHelper::Current().marginTop, 12.5);
    EXPECT_EQ(FileJson()["marginTop"], 12.5);

    // An unknown name (names are case-sensitive): logged, file rewritten.
    QFile::remove(FilePath());
    AgendaSettingsHelper::setSetting(QStringLiteral("MarginTop"), 1.0);
    EXPECT_EQ(AgendaSettingsHelper::Current().marginTop, 12.5);
    EXPECT_TRUE(QFile::exists(FilePath()));
    // The exact message for an unknown name is logged once; the rejected int64 value above logged
    // nothing.
    EXPECT_EQ(LogCount(QStringLiteral("[setSetting(propName:newValue:)]: \n\tSetting property (MarginTop) not added to switch case")), 1);
    EXPECT_EQ(LogCount(QStringLiteral("Setting property (marginTop)")), 0);

    // A record replaces the whole field, nested records included.
    AgendaSettingsModel::TitlePref title;
    title.title = QStringLiteral("Plan");
    title.shapePreferences.font = QStringLiteral("Courier");
    title.shapePreferences.bold = false;
    // The whole title record is replaced, nested shape preferences included. Four setSetting calls
    // made four saves.
    AgendaSettingsHelper::setSetting(QStringLiteral("titlePref"), title);
    EXPECT_EQ(AgendaSettingsHelper::Current().titlePref, title);
    EXPECT_EQ(FileJson()["titlePref"]["shapePreferences"]["font"], "Courier");
    EXPECT_EQ(AgendaSettingsHelper::SaveCount() - before, 4);
}

TEST_F(AgendaStore, AFileDamagedAfterStartIsReloadedAsDefaultsWithoutBeingWritten)
{
    AgendaSettingsHelper::Initialize();
    // 55 differs from the default 40, so the fallback below is visible.
    AgendaSettingsHelper::setSetting(QStringLiteral("shapeHeight"), 55.0);
    const QByteArray damaged = DefaultsWith([](auto& j) {
        j["shapeHeight"] = "tall";
        j["marginBottom"] = 7;
    });
    Write(FilePath(), damaged);
    // Reloading a damaged file falls back only for the bad member, keeps marginBottom 7, copies
    // the file aside and leaves the file itself as written.
    AgendaSettingsHelper::ReloadSettings();
    EXPECT_EQ(AgendaSettingsHelper::Current().shapeHeight, 40);
    EXPECT_EQ(AgendaSettingsHelper::Current().marginBottom, 7);
    EXPECT_EQ(Read(FilePath()), damaged);
    EXPECT_EQ(Read(BackupPath()), damaged);
}

// While it lives, the process can open no file: the tests run as root, who
// reads any file whatever its permissions, so this is how a file that cannot
// be read is made here.
class NoNewFileDescriptors {
public:
    NoNewFileDescriptors()
    {
        // Probes descriptors from 0 upward with fcntl until one is not open; the soft limit is
        // then set to that number. Since a new descriptor always takes the lowest free number,
        // which is at or above the limit, every open fails. The destructor restores the saved
        // limits.
        getrlimit(RLIMIT_NOFILE, &saved);
        int lowestFree = 0;
        while (fcntl(lowestFree, F_GETFD) != -1)
            ++lowestFree;
        rlimit blocked = saved;
        blocked.rlim_cur = static_cast<rlim_t>(lowestFree);
        setrlimit(RLIMIT_NOFILE, &blocked);
    }
    ~NoNewFileDescriptors() { setrlimit(RLIMIT_NOFILE, &saved); }

private:
    rlimit saved{};
};

TEST_F(AgendaStore, AFileThatCannotBeReadGoesAsideEvenOverAnOlderBackup)
{
    // A backup left by an earlier damaged file.
    Write(BackupPath(), "{\"older\": true}");
    const QByteArray mine = DefaultsWith([](auto& j) { j["marginTop"] = 7; });
    Write(FilePath(), mine);
    {
        const NoNewFileDescriptors blocked;
        // Proves the file really cannot be opened while the block is in place.
        ASSERT_FALSE(QFile(FilePath()).open(QIODevice::ReadOnly));
        AgendaSettingsHelper::ReloadSettings();
    }
    // An unreadable file reloads as the defaults.
    EXPECT_EQ(AgendaSettingsHelper::Current(), AgendaSettingsModel());
    // The next save puts the defaults in its place; what it held is kept.
    AgendaSettingsHelper::setSetting(QStringLiteral("marginBottom"), 5.0);
    // After the next save the backup holds the unreadable file's bytes, replacing the older
    // backup, and the file holds the defaults plus the new marginBottom.
    EXPECT_EQ(Read(BackupPath()).toStdString(), mine.toStdString());
    EXPECT_EQ(AgendaSettingsModel::FromJson(FileJson()).marginBottom, 5);
}

TEST_F(AgendaStore, AReaderPollingThroughSavesAlwaysParsesAWholeRecord)
{
    AgendaSettingsHelper::Initialize();
    std::atomic<bool> done = false;
    std::atomic<int> partial = 0;
    std::atomic<int> reads = 0;
    // A second thread reads the file as fast as it can while the main thread saves. A failed open
    // is skipped without counting; a read that does not parse, or lacks the last member iconPref,
    // counts as partial.
    std::thread reader([&] {
        while (!done) {
            QFile file(FilePath());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const std::optional<nlohmann::json> j = json::Parse(file.readAll());
            if (!j || !j->contains("iconPref"))
                ++partial;
            ++reads;
        }
    });
    for (int i = 0; i < 1000; ++i)
        AgendaSettingsHelper::setSetting(QStringLiteral("marginTop"), double(i));
    done = true;
    reader.join();
    // No read ever saw a half-written file, and at least one read happened; the last save's 999 is
    // on disk.
    EXPECT_EQ(partial, 0);
    EXPECT_GT(reads, 0);
    EXPECT_EQ(FileJson()["marginTop"], 999);
}

// --- The models ------------------------------------------------------------

TEST_F(AgendaStore, ColourModelReadsTheSevenColoursByName)
{
    AgendaSettingsModel m;
    m.titlePref.shapePreferences.shapeTextColor = 0x010203;
    m.chapters.shapeColor = 0x1FF0000; // bits above 23 are not read
    m.childrenChapters.shapeTextColor = 0x00FF00;
    // The record is saved, then Current is reset to defaults; the model below still sees the saved
    // colours.
    AgendaSettingsHelper::SetCurrent(m);
    AgendaSettingsHelper::SaveSettings();
    AgendaSettingsHelper::SetCurrent(AgendaSettingsModel());
    AgendaColorModel colors({}, {QColor(1, 1, 1)});
    // Built from the file, not from what the store held before.
    EXPECT_EQ(colors.getColor(QStringLiteral("titleTextColor")), QColor(1, 2, 3));
    EXPECT_EQ(colors.getColor(QStringLiteral("highlighedShapeColor")), QColor(0x83, 0xB4, 0x46));
    EXPECT_EQ(colors.getColor(QStringLiteral("highlighedTextColor")), QColor(255, 255, 255));
    // 0x1FF0000 reads as pure red: only the low 24 bits are used.
    EXPECT_EQ(colors.getColor(QStringLiteral("remainingShapeColor")), QColor(255, 0, 0));
    EXPECT_EQ(colors.getColor(QStringLiteral("remainingTextColor")), QColor(0, 0, 0));
    EXPECT_EQ(colors.getColor(QStringLiteral("childrenShapeColor")), QColor(255, 255, 255));
    EXPECT_EQ(colors.getColor(QStringLiteral("childrenTextColor")), QColor(0, 255, 0));
    EXPECT_EQ(colors.getColor(QStringLiteral("highlightedShapeColor")), QColor(255, 0, 0)) << "spelled with a t";

    // Clearing the copy's theme colours leaves the two models equal.
    AgendaColorModel other = colors;
    other.themeColors.clear();
    EXPECT_TRUE(other == colors) << "theme colours are not compared";

    // A name outside the table: "none" on the standard output, nothing set.
    testing::internal::CaptureStdout();
    // The setter rejects this name, prints "none" and changes nothing, though the getter above
    // answers to it.
    other.setColor(QColor(9, 9, 9), QStringLiteral("highlightedShapeColor"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "none\n");
    EXPECT_TRUE(other == colors);
    other.setColor(QColor(9, 9, 9), QStringLiteral("childrenTextColor"));
    EXPECT_EQ(other.getColor(QStringLiteral("childrenTextColor")), QColor(9, 9, 9));
    EXPECT_FALSE(other == colors);
}

TEST_F(AgendaStore, ColourModelGroupsTheDecksColoursInFirstAppearanceOrder)
{
    // 0x1102030 has the same low 24 bits as the first record, so it joins that group; groups
    // follow the order of first appearance.
    const std::vector<EditColorsColorStruct> records{{0x102030, 1, 1}, {0x405060, 2, 2}, {0x1102030, 3, 4}};
    const AgendaColorModel colors(GroupByColor(records.data(), records.size()), {});
    ASSERT_EQ(colors.allItems.size(), 2u);
    EXPECT_EQ(colors.allItems[0]->Color, QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(colors.allItems[0]->count, 2);
    EXPECT_FALSE(colors.allItems[0]->isChecked());
    ASSERT_EQ(colors.allItems[0]->allColorItems.size(), 2u);
    // The member from the third record carries its slide index, 3.
    EXPECT_EQ(colors.allItems[0]->allColorItems[1].slideIndex, 3);
    EXPECT_EQ(colors.allItems[1]->Color, QColor(0x40, 0x50, 0x60));
    EXPECT_EQ(colors.allItems[1]->count, 1);
}

TEST_F(AgendaStore, FontModelKeepsAFamilyThatIsNotInstalled)
{
    AgendaSettingsModel m;
    m.highlightedChapter.font = QStringLiteral("Nowhere Sans");
    m.titlePref.shapePreferences.font = QStringLiteral("Title Face");
    AgendaSettingsHelper::SetCurrent(m);
    AgendaSettingsHelper::SaveSettings();
    // The list keeps the given order rather than being sorted.
    const AgendaFontsModel fonts({QStringLiteral("Zeta"), QStringLiteral("Arial")});
    EXPECT_EQ(fonts.items(), (QStringList{QStringLiteral("Zeta"), QStringLiteral("Arial")})) << "not sorted";
    // Selections come from the saved file and may name families absent from the list; the
    // chapters' selection keeps the default.
    EXPECT_EQ(fonts.selectedHighlightedFont, QStringLiteral("Nowhere Sans"));
    EXPECT_EQ(fonts.selectedTitleFont, QStringLiteral("Title Face"));
    EXPECT_EQ(fonts.selectedChaptersFont, QStringLiteral("Arial"));
    EXPECT_FALSE(fonts.items().contains(fonts.selectedHighlightedFont));
}

} // namespace
