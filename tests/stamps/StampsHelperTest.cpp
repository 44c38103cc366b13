// The stamp services over the real settings store: colour reading, look-up,
// name rules and the hand-over to the apply callback.
#include "core/Paths.h"
#include "core/SettingsHelper.h"
#include "stamps/StampsHelper.h"
#include "TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace zuvo;

namespace {

// One call of the apply callback as Record saw it: the text rebuilt from the pointer and its
// length in UTF-16 units, then the other integers in the order the callback receives them.
struct HandOver {
    QString text;
    int32_t length, position, design, fill, outline, textColor;
};
// Shared by every call of Record; the Stamps fixture empties it before each test, so indices count
// only the current test's hand-overs.
std::vector<HandOver> handOvers;

// Matches the callback shape sendtoVBA takes; it reads exactly length units from text, so it needs
// no terminator and a wrong length shows up as a wrong text.
void Record(const ZuvoChar* text, int32_t length, int32_t position, int32_t design, int32_t fill, int32_t outline,
            int32_t textColor)
{
    handOvers.push_back({QString::fromUtf16(reinterpret_cast<const char16_t*>(text), length), length, position,
                         design, fill, outline, textColor});
}

// Replaces the saved stamp list in the current settings with a new model holding these records,
// keeping the same shared pointers so a test can compare identities with what look-up returns.
void UseList(std::vector<StampModelRef> stamps)
{
    auto list = std::make_shared<SavedStampsModel>();
    list->stampsList = std::move(stamps);
    SettingsHelper::Update([&](SettingsModel& s) { s.savedStampsModel = list; });
}

class Stamps : public ::testing::Test {
protected:
    // Each test starts from a default SettingsModel, whose saved list the tests below expect to
    // hold seven stamps with "Confidential" first and one "Draft"; the user data folder must exist
    // because StoreEdit and RemoveStamp write settings there.
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(StaticHelper::UserDataPath()));
        SettingsHelper::SetCurrent(SettingsModel());
        handOvers.clear();
    }
};

} // namespace

class FromRGBInt32 : public ::testing::TestWithParam<std::tuple<int32_t, int, int, int>> {};

// The int is read as 0x00BBGGRR: 10733922 is 0xA3C962, giving red 0x62 = 98, green 0xC9 = 201 and
// blue 0xA3 = 163; the top byte is ignored, so -1 gives white, and alpha is 255 in every case.
TEST_P(FromRGBInt32, ReadsRedFromTheLowByte)
{
    const auto [value, red, green, blue] = GetParam();
    const QColor colour = StampsHelper::fromRGBInt32(value);
    EXPECT_EQ(colour.red(), red);
    EXPECT_EQ(colour.green(), green);
    EXPECT_EQ(colour.blue(), blue);
    EXPECT_EQ(colour.alpha(), 255);
}

INSTANTIATE_TEST_SUITE_P(Values, FromRGBInt32,
                         ::testing::Values(std::tuple{10733922, 98, 201, 163}, std::tuple{255, 255, 0, 0},
                                           std::tuple{-1, 255, 255, 255}, std::tuple{0x00FF0000, 0, 0, 255}));

class DesignNumber : public ::testing::TestWithParam<std::pair<const char*, int32_t>> {};

// Takes the text after the last "Stamp_" and reads it as a signed 32-bit number; anything it
// cannot read falls back to 3.
TEST_P(DesignNumber, IsTheNumberAfterTheLastStampOr3)
{
    EXPECT_EQ(StampsHelper::DesignNumber(QString::fromUtf8(GetParam().first)), GetParam().second);
}

// "Stamp_1Stamp_4" uses the last marker and gives 4; "MyStamp_7" shows the marker need not start
// the name; a leading "+" is accepted but "+-5" or a leading space are not; "99999999999"
// overflows 32 bits and falls back to 3, while both int32 limits parse.
INSTANTIATE_TEST_SUITE_P(Names, DesignNumber,
                         ::testing::Values(std::pair{"Stamp_3", 3}, std::pair{"Stamp_12", 12},
                                           std::pair{"MyStamp_7", 7}, std::pair{"Stamp_", 3}, std::pair{"", 3},
                                           std::pair{"Stamp_3_x", 3}, std::pair{"Stamp_-2", -2},
                                           std::pair{"Stamp_+5", 5}, std::pair{"Stamp_99999999999", 3},
                                           std::pair{"Stamp_2147483647", 2147483647},
                                           std::pair{"Stamp_-2147483648", INT32_MIN},
                                           std::pair{"Stamp_+-5", 3}, std::pair{"Stamp_ 5", 3},
                                           std::pair{"Stamp_1Stamp_4", 4}, std::pair{"Logo", 3}));

// Uses the Stamps fixture's settings reset before each parameter: the name to look up, whether it
// should be found, and the index in the saved list it should match.
class LookUp : public Stamps, public ::testing::WithParamInterface<std::tuple<const char16_t*, bool, int>> {};

// Saved: Confidential (0), Review (1), review (2), "i" + combining dot (3),
// "é" composed (4).
TEST_P(LookUp, TakesTheExactNameFirstThenTheFirstIgnoringCase)
{
    // Order matters: "Review" sits before "review", so a case-insensitive hit on "REVIEW" must
    // land on index 1, while an exact "review" must win and land on 2.
    std::vector<StampModelRef> stamps;
    for (const char16_t* name : {u"Confidential", u"Review", u"review", u"i\u0307", u"\u00e9"})
        stamps.push_back(std::make_shared<StampModel>(QString::fromUtf16(name)));
    UseList(stamps);
    const auto [name, found, index] = GetParam();
    const StampLookup result = StampsHelper::GetStampModelFromSettings(QString::fromUtf16(name));
    EXPECT_EQ(result.found, found);
    if (found) {
        EXPECT_EQ(result.stamp, stamps[index]) << "the list's own record";
    } else {
        // On a miss the result is a new record carrying the asked name with design "Stamp_3",
        // position topRight and the default fill, never one of the saved records.
        EXPECT_EQ(result.stamp->name, QString::fromUtf16(name));
        EXPECT_EQ(result.stamp->design, "Stamp_3");
        EXPECT_EQ(result.stamp->position, StampPosition::topRight);
        EXPECT_EQ(result.stamp->fillColor, 10733922);
        for (const auto& stamp : stamps)
            EXPECT_NE(result.stamp, stamp);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, LookUp,
                         ::testing::Values(std::tuple{u"CONFIDENTIAL", true, 0}, std::tuple{u"Urgent", false, -1},
                                           std::tuple{u"REVIEW", true, 1}, std::tuple{u"review", true, 2},
                                           std::tuple{u"Review", true, 1}, std::tuple{u"\u0130", true, 3},
                                           std::tuple{u"e\u0301", true, 4}, std::tuple{u"E\u0301", true, 4},
                                           std::tuple{u"Review ", false, -1}));

// Uses the default list untouched; the match must be the very first saved record itself, not a
// copy of it.
TEST_F(Stamps, LookUpOnTheDefaultListFindsTheSavedRecord)
{
    const StampLookup result = StampsHelper::GetStampModelFromSettings(QStringLiteral("CONFIDENTIAL"));
    ASSERT_TRUE(result.found);
    EXPECT_EQ(result.stamp->name, "Confidential");
    EXPECT_EQ(result.stamp, SettingsHelper::Current().savedStampsModel->stampsList.front());
}

TEST_F(Stamps, LookUpWithoutAListGivesANewRecordWithoutDesign)
{
    // With no list at all, the miss record gets an empty design instead of "Stamp_3", unlike a
    // miss against a list, and no name counts as existing.
    SettingsHelper::Update([](SettingsModel& s) { s.savedStampsModel = nullptr; });
    const StampLookup result = StampsHelper::GetStampModelFromSettings(QStringLiteral("Review"));
    EXPECT_FALSE(result.found);
    EXPECT_EQ(result.stamp->name, "Review");
    EXPECT_EQ(result.stamp->design, "");
    EXPECT_FALSE(StampsHelper::IsStampNameExists(QStringLiteral("Review")));
}

class Exists : public Stamps, public ::testing::WithParamInterface<std::pair<const char16_t*, bool>> {};

TEST_P(Exists, ComparesExactlyAsUnicodeText)
{
    UseList({std::make_shared<StampModel>(QStringLiteral("Review")),
             std::make_shared<StampModel>(QString::fromUtf16(u"Caf\u00e9"))});
    EXPECT_EQ(StampsHelper::IsStampNameExists(QString::fromUtf16(GetParam().first)), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Names, Exists,
                         ::testing::Values(std::pair{u"Review", true}, std::pair{u"review", false},
                                           std::pair{u"Review ", false}, std::pair{u"Cafe\u0301", true},
                                           std::pair{u"Caf\u00e9", true}, std::pair{u"", false}));

class Validity : public ::testing::TestWithParam<std::pair<const char16_t*, bool>> {};

TEST_P(Validity, TrimsUnicodeWhiteSpaceOnly)
{
    EXPECT_EQ(StampsHelper::IsValidStampName(QString::fromUtf16(GetParam().first)), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Names, Validity,
                         ::testing::Values(std::pair{u"", false}, std::pair{u" ", false}, std::pair{u"\t", false},
                                           std::pair{u"\n", false}, std::pair{u"\u00a0", false},
                                           std::pair{u"\u2028\u3000", false}, std::pair{u" a ", true},
                                           std::pair{u"\u200b", true}, std::pair{u" Ready", true}));

// The default "Review" record hands over its 6 UTF-16 units, position code 0 for topRight, design
// number 3 and its three colour integers as stored.
TEST_F(Stamps, HandsOverTheDefaultReviewStamp)
{
    const StampLookup review = StampsHelper::GetStampModelFromSettings(QStringLiteral("Review"));
    ASSERT_TRUE(review.found);
    StampsHelper::sendtoVBA(&Record, *review.stamp);
    ASSERT_EQ(handOvers.size(), 1u);
    const HandOver& h = handOvers[0];
    EXPECT_EQ(h.text, "Review");
    EXPECT_EQ(std::tuple(h.length, h.position, h.design, h.fill, h.outline, h.textColor),
              std::tuple(6, 0, 3, 10733922, 16777215, 16777215));

    StampModel renamed = *review.stamp;
    renamed.name = QStringLiteral("Final");
    // With an old name given, the text becomes the new and old names joined by "**":
    // "Final**Review" is 5 + 2 + 6 = 13 units, and length counts the joined text.
    StampsHelper::sendtoVBA(&Record, renamed, QStringLiteral("Review"));
    ASSERT_EQ(handOvers.size(), 2u);
    EXPECT_EQ(handOvers[1].text, "Final**Review");
    EXPECT_EQ(handOvers[1].length, 13);
}

TEST_F(Stamps, HandsOverEveryUtf16UnitAndTheDeletedCode)
{
    // The emoji is one code point but a surrogate pair, so "A" plus it hands over length 3;
    // deleted maps to -1 and "Stamp_5" to design 5.
    StampModel stamp(QString::fromUtf16(u"A\U0001F600"), StampPosition::deleted, QStringLiteral("Stamp_5"), 1, 2, 3);
    StampsHelper::sendtoVBA(&Record, stamp);
    ASSERT_EQ(handOvers.size(), 1u);
    EXPECT_EQ(handOvers[0].length, 3);
    EXPECT_EQ(handOvers[0].text, stamp.name);
    EXPECT_EQ(handOvers[0].position, -1);
    EXPECT_EQ(handOvers[0].design, 5);
    EXPECT_EQ(std::tuple(handOvers[0].fill, handOvers[0].outline, handOvers[0].textColor), std::tuple(1, 2, 3));
    // A null callback is skipped, so nothing more is recorded.
    StampsHelper::sendtoVBA(nullptr, stamp); // nothing to call
    EXPECT_EQ(handOvers.size(), 1u);
}

class PositionCodes : public ::testing::TestWithParam<std::pair<StampPosition, int32_t>> {};

// The codes the apply callback receives for each position; deleted is the only negative one in the
// table.
TEST_P(PositionCodes, FollowTheMacroCodesTable)
{
    EXPECT_EQ(StampsHelper::PositionCode(GetParam().first), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(All, PositionCodes,
                         ::testing::Values(std::pair{StampPosition::topLeft, 3}, std::pair{StampPosition::topRight, 0},
                                           std::pair{StampPosition::bottomLeft, 2},
                                           std::pair{StampPosition::bottomRight, 1},
                                           std::pair{StampPosition::center, 4},
                                           std::pair{StampPosition::deleted, -1}));

// StoreEdit with true drops the stamp named "Draft" from the default seven, appends the edited
// record as the same pointer so the count stays 7, writes the settings and hands over
// "Final**Draft".
TEST_F(Stamps, StoreEditReplacesTheOldStampWritesAndHandsOver)
{
    auto edited = std::make_shared<StampModel>(QStringLiteral("Final"));
    StampsHelper::StoreEdit(&Record, true, QStringLiteral("Draft"), edited);
    const auto stored = SettingsHelper::Current().savedStampsModel->stampsList;
    ASSERT_EQ(stored.size(), 7u);
    EXPECT_EQ(stored.back(), edited);
    for (const auto& stamp : stored)
        EXPECT_NE(stamp->name, "Draft");
    // Written: a reload keeps it.
    SettingsHelper::ReloadSettings();
    // The reload reads back what StoreEdit wrote, so "Final" is last only if it reached the
    // settings store.
    EXPECT_EQ(SettingsHelper::Current().savedStampsModel->stampsList.back()->name, "Final");
    ASSERT_EQ(handOvers.size(), 1u);
    EXPECT_EQ(handOvers[0].text, "Final**Draft");
}

TEST_F(Stamps, StoreEditOfAStampNotFoundAppendsAndSendsTheNameAlone)
{
    // With false nothing is removed: the record is appended to make 8, and the hand-over text is
    // the new name alone, without "**" and the old name.
    StampsHelper::StoreEdit(&Record, false, QStringLiteral("Draft"), std::make_shared<StampModel>(QStringLiteral("X")));
    EXPECT_EQ(SettingsHelper::Current().savedStampsModel->stampsList.size(), 8u);
    ASSERT_EQ(handOvers.size(), 1u);
    EXPECT_EQ(handOvers[0].text, "X");
}

TEST_F(Stamps, RemoveStampTakesTheFirstOfTheNameAndWrites)
{
    // The default list holds one "Draft", so the first call removes it and the second finds none;
    // the reload confirms that 6 were written.
    EXPECT_TRUE(StampsHelper::RemoveStamp(QStringLiteral("Draft")));
    EXPECT_FALSE(StampsHelper::RemoveStamp(QStringLiteral("Draft")));
    SettingsHelper::ReloadSettings();
    EXPECT_EQ(SettingsHelper::Current().savedStampsModel->stampsList.size(), 6u);
}
