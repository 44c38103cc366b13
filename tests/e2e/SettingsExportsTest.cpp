// The settings, version, environment and favourites exports, called as the
// macro code calls them; how every length-then-fetch pair answers a null array.
#include "core/BuildConfig.h"
#include "E2E.h"
#include "TestSupport.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace zuvo::test;

namespace {

const auto* environment = ::testing::AddGlobalTestEnvironment(new AddinEnvironment({.backend = false}));

nlohmann::json SettingsFile()
{
    return nlohmann::json::parse(ReadFile(Home().file(QStringLiteral("/UserSettings.json"))).toStdString(), nullptr,
                                 false);
}

class Settings : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto reset = ZUVO_EXPORT_FN(ResetAllSettingsValues);
        ASSERT_NE(reset, nullptr);
        ASSERT_EQ(reset(), 0);
    }

    static int32_t Set(const QString& name, VbaBool value)
    {
        const std::u16string text = Utf16(name);
        return ZUVO_EXPORT_FN(SetSettingsBoolean)(text.c_str(), value);
    }
    static VbaBool Get(const QString& name)
    {
        const std::u16string text = Utf16(name);
        return ZUVO_EXPORT_FN(GetSettingsBoolean)(text.c_str());
    }
};

} // namespace

TEST(Version, WritesTheFourPartsOfTheInstalledVersion)
{
    auto getVersion = ZUVO_EXPORT_FN(GetCurrentVersion);
    ASSERT_NE(getVersion, nullptr);
    GuardedBuffer<VersionStruct> version(1);
    ASSERT_EQ(getVersion(version.data()), 0);
    EXPECT_TRUE(version.guardIntact());
    if (!ZUVO_PROGRAM_FOLDER_INSTALLED) {
        EXPECT_EQ(version[0].Major, 99);
        GTEST_SKIP() << "the program folder lies outside the build tree";
    }
    const QStringList parts = QStringLiteral(ZUVO_PROJECT_VERSION).split(QLatin1Char('.'));
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(version[0].Major, parts[0].toInt());
    EXPECT_EQ(version[0].Minor, parts[1].toInt());
    EXPECT_EQ(version[0].Build, parts[2].toInt());
    EXPECT_EQ(version[0].Revision, parts[3].toInt());
}

TEST(Version, RejectsANullRecord)
{
    EXPECT_EQ(ZUVO_EXPORT_FN(GetCurrentVersion)(nullptr), -1);
}

TEST(Environment, IsTheBuildsServerEnvironment)
{
    EXPECT_EQ(ZUVO_EXPORT_FN(GetEnvironment)(), ZUVO_SERVER_TYPE);
}

struct BooleanCase {
    const char* name;
    const char16_t* setName;
    VbaBool value;
    const char16_t* getName;
    VbaBool expected;
};

class BooleanSetting : public Settings, public ::testing::WithParamInterface<BooleanCase> {};

TEST_P(BooleanSetting, SetThenGet)
{
    const BooleanCase& c = GetParam();
    EXPECT_EQ(ZUVO_EXPORT_FN(SetSettingsBoolean)(c.setName, c.value), 0);
    EXPECT_EQ(ZUVO_EXPORT_FN(GetSettingsBoolean)(c.getName), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BooleanSetting,
    ::testing::Values(
        BooleanCase{"ShortcutsOff", u"ShortcutsEnabled", 0, u"ShortcutsEnabled", 0},
        BooleanCase{"AutoSwitchOff", u"AutoSwitchTozuvo", 0, u"AutoSwitchTozuvo", 0},
        BooleanCase{"OneReadsAsTrue", u"FlipAIEditingDirection", 1, u"FlipAIEditingDirection", -1},
        BooleanCase{"FiveReadsAsTrue", u"newVersion", 5, u"newVersion", -1},
        BooleanCase{"AnchorWrittenAsAnchorShape", u"AnchorShape", 0, u"anchorShape", 0},
        BooleanCase{"AnchorNotWrittenAsAnchorShapeLowerCase", u"anchorShape", 0, u"anchorShape", -1},
        BooleanCase{"AnchorNotReadAsAnchorShape", u"AnchorShape", -1, u"AnchorShape", 0},
        BooleanCase{"FavouritesFlagReadOnly", u"FavFeaturesEnabled", -1, u"FavFeaturesEnabled", 0},
        BooleanCase{"LeadingSpaceIsAnotherName", u" ShortcutsEnabled", 0, u"ShortcutsEnabled", -1},
        BooleanCase{"TextSettingUnchanged", u"Email", -1, u"Email", 0},
        BooleanCase{"LineBreakIsNotBlank", u"\n", -1, u"\n", 0}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(Settings, BlankOrNullNamesAreRejected)
{
    for (const char16_t* name : {u"", u"  \t "}) {
        EXPECT_EQ(ZUVO_EXPORT_FN(SetSettingsBoolean)(name, -1), -1);
        EXPECT_EQ(ZUVO_EXPORT_FN(GetSettingsBoolean)(name), 0);
    }
    EXPECT_EQ(ZUVO_EXPORT_FN(SetSettingsBoolean)(nullptr, -1), -1);
    EXPECT_EQ(ZUVO_EXPORT_FN(GetSettingsBoolean)(nullptr), 0);
}

TEST_F(Settings, EveryWriteSavesTheWholeFile)
{
    ASSERT_EQ(Set(QStringLiteral("FlipAIEditingDirection"), -1), 0);
    nlohmann::json file = SettingsFile();
    ASSERT_TRUE(file.is_object());
    EXPECT_EQ(file.size(), 13u);
    EXPECT_EQ(file["FlipAIEditingDirection"], true);
    // An unknown name changes nothing but still rewrites the file.
    ASSERT_TRUE(QFile::remove(Home().file(QStringLiteral("/UserSettings.json"))));
    ASSERT_EQ(Set(QStringLiteral("NoSuchSetting"), -1), 0);
    file = SettingsFile();
    ASSERT_TRUE(file.is_object());
    EXPECT_EQ(file["FlipAIEditingDirection"], true);
}

TEST_F(Settings, AnUnknownNameIsLogged)
{
    // What was logged is read back from the developer-mode log file.
    WriteFile(Home().file(QStringLiteral("/DevMode")), {});
    ASSERT_EQ(Set(QStringLiteral("anchorShape"), 0), 0);
    const QString logFile =
        Home().file(QStringLiteral("/Logs/")) + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + ".log";
    const QByteArray expected = "[SetSetting(propName:newValue:)]: \n\tSetting Property (anchorShape) not added to switch case\n";
    EXPECT_TRUE(PumpUntil([&] { return ReadFile(logFile).contains(expected); }));
    QFile::remove(Home().file(QStringLiteral("/DevMode")));
}

TEST_F(Settings, ResetRestoresAndSavesTheDefaults)
{
    ASSERT_EQ(Set(QStringLiteral("ShortcutsEnabled"), 0), 0);
    ASSERT_EQ(Set(QStringLiteral("FlipAIEditingDirection"), -1), 0);
    const std::u16string id = u"btnSearchBar";
    const char16_t* ids[] = {id.c_str()};
    ASSERT_EQ(ZUVO_EXPORT_FN(SetFavFeatures)(ids, 1), 0);

    EXPECT_EQ(ZUVO_EXPORT_FN(ResetAllSettingsValues)(), 0);

    EXPECT_EQ(Get(QStringLiteral("ShortcutsEnabled")), -1);
    EXPECT_EQ(Get(QStringLiteral("FlipAIEditingDirection")), 0);
    EXPECT_EQ(ZUVO_EXPORT_FN(GetFavFeaturesLength)(nullptr, 0), 0);
    const nlohmann::json file = SettingsFile();
    ASSERT_TRUE(file.is_object());
    EXPECT_EQ(file["ShortcutsEnabled"], true);
    EXPECT_EQ(file["FavFeatures"], nlohmann::json::array());
    EXPECT_EQ(file["From"]["code"], "empty");
    EXPECT_EQ(file["savedStampsModel"]["stampsList"].size(), 7u);
}

namespace {

class Favourites : public Settings {
protected:
    // Stores the favourites as the macro code hands them over.
    static int32_t Store(const std::vector<QString>& favourites)
    {
        std::vector<std::u16string> texts;
        for (const QString& f : favourites)
            texts.push_back(Utf16(f));
        std::vector<const char16_t*> pointers;
        for (const auto& t : texts)
            pointers.push_back(t.c_str());
        return ZUVO_EXPORT_FN(SetFavFeatures)(pointers.data(), static_cast<int32_t>(pointers.size()));
    }

    // The favourites fetched the way the macro code fetches them.
    static std::vector<QString> Fetch()
    {
        const int32_t n = ZUVO_EXPORT_FN(GetFavFeaturesLength)(nullptr, 0);
        if (n <= 0)
            return {};
        std::vector<int32_t> lengths(static_cast<std::size_t>(n));
        EXPECT_EQ(ZUVO_EXPORT_FN(GetFavFeaturesLength)(lengths.data(), n), n);
        std::vector<std::u16string> buffers;
        for (int32_t length : lengths)
            buffers.emplace_back(static_cast<std::size_t>(length), u'\0');
        std::vector<char16_t*> pointers;
        for (auto& b : buffers)
            pointers.push_back(b.data());
        EXPECT_EQ(ZUVO_EXPORT_FN(GetFavFeatures)(pointers.data(), n), 0);
        std::vector<QString> result;
        for (const auto& b : buffers)
            result.push_back(QString::fromUtf16(b.data(), static_cast<qsizetype>(b.size())));
        return result;
    }

    const std::vector<QString> five{QStringLiteral("btnAlign"), QStringLiteral("btnSearchBar"), QStringLiteral("btnAlign"),
                                    QString(), QStringLiteral("btn\U0001F600")};
};

} // namespace

TEST_F(Favourites, AreStoredInOrderUnchangedAndSaved)
{
    ASSERT_EQ(Store(five), 0);
    EXPECT_EQ(Fetch(), five);
    const nlohmann::json file = SettingsFile();
    EXPECT_EQ(file["FavFeatures"], (nlohmann::json{"btnAlign", "btnSearchBar", "btnAlign", "", "btn\U0001F600"}));
    EXPECT_EQ(file["FavFeaturesEnabled"], false);
}

TEST_F(Favourites, LengthsCountUtf16UnitsAndNeedEnoughCapacity)
{
    ASSERT_EQ(Store(five), 0);
    auto lengthsOf = ZUVO_EXPORT_FN(GetFavFeaturesLength);
    for (int32_t capacity : {0, 4}) {
        GuardedBuffer<int32_t> lengths(static_cast<std::size_t>(capacity));
        EXPECT_EQ(lengthsOf(lengths.data(), capacity), 5);
        EXPECT_TRUE(lengths.untouched());
        EXPECT_TRUE(lengths.guardIntact());
    }
    for (int32_t capacity : {5, 7}) {
        GuardedBuffer<int32_t> lengths(static_cast<std::size_t>(capacity));
        EXPECT_EQ(lengthsOf(lengths.data(), capacity), 5);
        EXPECT_EQ((std::vector<int32_t>{lengths[0], lengths[1], lengths[2], lengths[3], lengths[4]}),
                  (std::vector<int32_t>{8, 12, 8, 0, 5}));
        for (std::size_t i = 5; i < lengths.size(); ++i)
            EXPECT_TRUE(lengths.elementUntouched(i));
        EXPECT_TRUE(lengths.guardIntact());
    }
    EXPECT_EQ(lengthsOf(nullptr, 5), -1);
}

TEST_F(Favourites, FetchNeedsExactlyTheCount)
{
    ASSERT_EQ(Store(five), 0);
    std::vector<GuardedBuffer<char16_t>> buffers;
    for (int length : {8, 12, 8, 0, 5})
        buffers.emplace_back(static_cast<std::size_t>(length));
    std::vector<char16_t*> pointers;
    for (auto& b : buffers)
        pointers.push_back(b.data());
    pointers.push_back(nullptr); // one more than there are favourites
    auto fetch = ZUVO_EXPORT_FN(GetFavFeatures);

    for (int32_t capacity : {0, -1, 4, 6}) {
        EXPECT_EQ(fetch(pointers.data(), capacity), 5) << capacity;
        for (auto& b : buffers)
            EXPECT_TRUE(b.untouched());
    }
    EXPECT_EQ(fetch(pointers.data(), 5), 0);
    for (std::size_t i = 0; i < five.size(); ++i) {
        EXPECT_EQ(QString::fromUtf16(buffers[i].data(), static_cast<qsizetype>(buffers[i].size())), five[i]);
        EXPECT_TRUE(buffers[i].guardIntact()) << i;
    }
}

TEST_F(Favourites, NullBuffersWriteNothing)
{
    ASSERT_EQ(Store(five), 0);
    GuardedBuffer<char16_t> first(8);
    std::vector<char16_t*> pointers{first.data(), nullptr, nullptr, nullptr, nullptr};
    EXPECT_EQ(ZUVO_EXPORT_FN(GetFavFeatures)(pointers.data(), 5), -1);
    EXPECT_TRUE(first.untouched());
    EXPECT_EQ(ZUVO_EXPORT_FN(GetFavFeatures)(nullptr, 5), -1);
}

TEST_F(Favourites, AnEmptyFavouriteNeedsNoBuffer)
{
    ASSERT_EQ(Store(five), 0);
    std::vector<GuardedBuffer<char16_t>> buffers;
    for (int length : {8, 12, 8, 0, 5})
        buffers.emplace_back(static_cast<std::size_t>(length));
    std::vector<char16_t*> pointers;
    for (auto& b : buffers)
        pointers.push_back(b.data());
    pointers[3] = nullptr; // the favourite of length 0
    EXPECT_EQ(ZUVO_EXPORT_FN(GetFavFeatures)(pointers.data(), 5), 0);
    for (std::size_t i : {0u, 1u, 2u, 4u}) {
        EXPECT_EQ(QString::fromUtf16(buffers[i].data(), static_cast<qsizetype>(buffers[i].size())), five[i]);
        EXPECT_TRUE(buffers[i].guardIntact()) << i;
    }
}

TEST_F(Favourites, ACountBelowOneEmptiesTheList)
{
    for (int32_t count : {0, -3}) {
        ASSERT_EQ(Store(five), 0);
        EXPECT_EQ(ZUVO_EXPORT_FN(SetFavFeatures)(nullptr, count), 0);
        EXPECT_EQ(SettingsFile()["FavFeatures"], nlohmann::json::array());
        // With no favourites every capacity gives 0.
        for (int32_t capacity : {0, 3}) {
            GuardedBuffer<int32_t> lengths(3);
            EXPECT_EQ(ZUVO_EXPORT_FN(GetFavFeaturesLength)(lengths.data(), capacity), 0);
            EXPECT_TRUE(lengths.untouched());
            std::vector<char16_t*> pointers(3, nullptr);
            EXPECT_EQ(ZUVO_EXPORT_FN(GetFavFeatures)(pointers.data(), capacity), 0);
        }
    }
}

TEST_F(Favourites, ANullListOrTextChangesNothing)
{
    ASSERT_EQ(Store(five), 0);
    EXPECT_EQ(ZUVO_EXPORT_FN(SetFavFeatures)(nullptr, 2), -1);
    const std::u16string id = u"btnOther";
    const char16_t* withNull[] = {id.c_str(), nullptr};
    EXPECT_EQ(ZUVO_EXPORT_FN(SetFavFeatures)(withNull, 2), -1);
    EXPECT_EQ(Fetch(), five);
}

// Every length-then-fetch pair answers a null array alike: below the count
// nothing is written, so the count comes back whatever the pointer; a
// capacity that would have it written is refused.
TEST_F(Favourites, ANullArrayLearnsTheCountBelowItAndIsRefusedAtIt)
{
    ASSERT_EQ(Store(five), 0);
    auto favouriteLengths = ZUVO_EXPORT_FN(GetFavFeaturesLength);
    auto favourites = ZUVO_EXPORT_FN(GetFavFeatures);
    auto familyLengths = ZUVO_EXPORT_FN(GetFontFamiliesLength);
    auto families = ZUVO_EXPORT_FN(GetFontFamilies);
    GuardedBuffer<int32_t> probe(1);
    const int32_t fonts = familyLengths(&probe[0], 0);
    ASSERT_GT(fonts, 1) << "the machine has fonts";

    struct Case {
        const char* name;
        std::function<int32_t(int32_t)> callWithNull;
        int32_t n;
        int32_t capacity;
        int32_t expected;
    };
    const auto lengthsOfFavourites = [&](int32_t c) { return favouriteLengths(nullptr, c); };
    const auto favouriteTexts = [&](int32_t c) { return favourites(nullptr, c); };
    const auto lengthsOfFamilies = [&](int32_t c) { return familyLengths(nullptr, c); };
    const auto familyTexts = [&](int32_t c) { return families(nullptr, c); };
    const std::vector<Case> cases{
        {"GetFavFeaturesLength", lengthsOfFavourites, 5, -1, 5},
        {"GetFavFeaturesLength", lengthsOfFavourites, 5, 0, 5},
        {"GetFavFeaturesLength", lengthsOfFavourites, 5, 4, 5},
        {"GetFavFeaturesLength", lengthsOfFavourites, 5, 5, -1},
        {"GetFavFeaturesLength", lengthsOfFavourites, 5, 6, -1},
        {"GetFavFeatures", favouriteTexts, 5, -1, 5},
        {"GetFavFeatures", favouriteTexts, 5, 0, 5},
        {"GetFavFeatures", favouriteTexts, 5, 4, 5},
        {"GetFavFeatures", favouriteTexts, 5, 5, -1},
        // Only the exact count is fetched: any other capacity writes nothing.
        {"GetFavFeatures", favouriteTexts, 5, 6, 5},
        {"GetFontFamiliesLength", lengthsOfFamilies, fonts, -1, fonts},
        {"GetFontFamiliesLength", lengthsOfFamilies, fonts, 0, fonts},
        {"GetFontFamiliesLength", lengthsOfFamilies, fonts, fonts - 1, fonts},
        {"GetFontFamiliesLength", lengthsOfFamilies, fonts, fonts, -1},
        {"GetFontFamiliesLength", lengthsOfFamilies, fonts, fonts + 1, -1},
        {"GetFontFamilies", familyTexts, fonts, -1, fonts},
        {"GetFontFamilies", familyTexts, fonts, 0, fonts},
        {"GetFontFamilies", familyTexts, fonts, fonts - 1, fonts},
        {"GetFontFamilies", familyTexts, fonts, fonts, -1},
        {"GetFontFamilies", familyTexts, fonts, fonts + 1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.callWithNull(c.capacity), c.expected) << c.name << " with capacity " << c.capacity << " of " << c.n;
}
