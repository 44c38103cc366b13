// The referral checks: the e-mail test, the grapheme count, and isValid's
// messages, their order and where they stop.
#include "sharing/ReferAFriendState.h"
#include "sharing/Validators.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace zuvo;

namespace {

struct EmailCase {
    const char* name;
    QString text;
    bool valid;
};

void PrintTo(const EmailCase& c, std::ostream* os)
{
    *os << c.name;
}

// A count of 0 or less gives an empty string.
QString Repeat(const QString& item, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += item;
    return text;
}

class EmailValidator : public ::testing::TestWithParam<EmailCase> { };

TEST_P(EmailValidator, MatchesTheWholeText)
{
    // The text is streamed on failure so the failing input shows, not only the case name.
    EXPECT_EQ(validators::emailValidator(GetParam().text), GetParam().valid) << GetParam().text.toStdString();
}

// U+1D49C, a letter outside the BMP: one grapheme, two UTF-16 units.
const QString WideLetter = QStringLiteral("\U0001D49C");

// The four length cases show that the limit is 100 graphemes, not 100 UTF-16 units: the 193-unit
// wide text passes while 101 plain characters fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, EmailValidator,
    ::testing::Values(
        EmailCase{"plain", QStringLiteral("john@example.com"), true},
        EmailCase{"empty", QString(), false},
        EmailCase{"leadingSpace", QStringLiteral(" john@example.com"), false},
        EmailCase{"trailingSpace", QStringLiteral("john@example.com "), false},
        EmailCase{"noDomainDot", QStringLiteral("john@example"), false},
        EmailCase{"noAt", QStringLiteral("john.example.com"), false},
        EmailCase{"upperInnerLabel", QStringLiteral("john@MAIL.example.com"), true},
        EmailCase{"upperEdgesOfLabel", QStringLiteral("john@Mail.example.com"), true},
        EmailCase{"upperLastLabel", QStringLiteral("john@mail.example.COM"), true},
        EmailCase{"letterInnerLabel", QStringLiteral("user@b\u00fccher.example.de"), true},
        EmailCase{"unicodeLocalPart", QStringLiteral("j\u00f6rg@example.de"), true},
        EmailCase{"quotedLocalPart", QStringLiteral("\"john..smith\"@example.com"), true},
        EmailCase{"quotedSpace", QStringLiteral("\"john smith\"@example.com"), false},
        EmailCase{"quotedEscapedSpace", QStringLiteral("\"john\\ smith\"@example.com"), true},
        EmailCase{"labelEndsWithHyphen", QStringLiteral("john@exa-.com"), false},
        EmailCase{"addressLiteral", QStringLiteral("john@[192.168.0.1]"), true},
        EmailCase{"addressLiteralOutOfRange", QStringLiteral("john@[256.1.1.1]"), false},
        EmailCase{"taggedLiteral", QStringLiteral("a@[1.1.1.a:x]"), true},
        EmailCase{"taggedLiteralEscapedSpace", QStringLiteral("a@[1.1.1.a:\\ ]"), true},
        EmailCase{"taggedLiteralUnclosed", QStringLiteral("a@[1.1.1.a:x"), false},
        // 94 wide letters, "@" and "ex.de": 100 graphemes, 193 units.
        EmailCase{"hundredGraphemes", Repeat(WideLetter, 94) + QStringLiteral("@ex.de"), true},
        EmailCase{"hundredAndOneGraphemes", Repeat(WideLetter, 95) + QStringLiteral("@ex.de"), false},
        EmailCase{"hundredPlainCharacters", Repeat(QStringLiteral("a"), 94) + QStringLiteral("@ex.de"), true},
        EmailCase{"hundredAndOnePlainCharacters", Repeat(QStringLiteral("a"), 95) + QStringLiteral("@ex.de"), false}));

TEST(EmailValidatorTime, TheBacktrackingInputEndsAtOnceAsInvalid)
{
    // 99 characters; each "\a" pair doubled the time the tag took before.
    const QString text = QStringLiteral("a@[1.1.1.a:") + Repeat(QStringLiteral("\\a"), 44);
    // 99 is the 11 characters of "a@[1.1.1.a:" plus 44 two-character pairs (88).
    ASSERT_EQ(text.size(), 99);
    QElapsedTimer timer;
    timer.start();
    // The tag never closes with "]", so the text must be rejected.
    EXPECT_FALSE(validators::emailValidator(text));
    // A hang detector, not a performance target (see the benchmark).
    EXPECT_LT(timer.elapsed(), 1000);
}

TEST(Graphemes, CombiningMarksCountWithTheirBase)
{
    // "e" and a combining acute: one grapheme, two units.
    const QString accented = QStringLiteral("e\u0301");
    // With a limit of 100, 101 graphemes still count as 101, so a caller can tell an over-long
    // text from one of exactly 100.
    EXPECT_EQ(validators::CountGraphemes(Repeat(accented, 100), 100), 100);
    EXPECT_EQ(validators::CountGraphemes(Repeat(accented, 101), 100), 101);
    EXPECT_EQ(validators::CountGraphemes(QString(), 100), 0);
    // Marks do not make a text of 100 graphemes too long, though they are no
    // letters the pattern takes.
    EXPECT_FALSE(validators::emailValidator(Repeat(accented, 10) + QStringLiteral("@ex.de")));
}

TEST(CaseRules, LowerCaseIsTheLocaleFreeFullMapping)
{
    // U+0130 lowers to "i" plus the combining dot U+0307, so one input unit becomes two.
    EXPECT_EQ(validators::LowerCase(QStringLiteral("ABC\u0130")), QStringLiteral("abci\u0307"));
    // Case folding maps ß to "ss", so STRASSE and straße compare equal although their lengths
    // differ.
    EXPECT_TRUE(validators::EqualIgnoringCase(QStringLiteral("STRASSE@x.de"), QStringLiteral("stra\u00dfe@x.de")));
    EXPECT_FALSE(validators::EqualIgnoringCase(QStringLiteral("a@x.de"), QStringLiteral("b@x.de")));
}

// firstEmail is the entry field and emailList the rows; ownEmail is the user's address, empty or
// absent when there is none, and errorText is the exact text expected afterwards.
struct ValidityCase {
    const char* name;
    QString firstEmail;
    QStringList emailList;
    std::optional<QString> ownEmail;
    bool valid;
    QString errorText;
};

void PrintTo(const ValidityCase& c, std::ostream* os)
{
    *os << c.name;
}

class IsValid : public ::testing::TestWithParam<ValidityCase> { };

TEST_P(IsValid, WritesEachMessageOnceInTheOrderItArose)
{
    ReferAFriendState state;
    state.firstEmail = GetParam().firstEmail;
    state.emailList = GetParam().emailList;
    // Stale text is planted first; no expected errorText contains it, so isValid must start from
    // an empty message.
    state.errorText = QStringLiteral("left over\n");
    EXPECT_EQ(state.isValid(GetParam().ownEmail), GetParam().valid);
    EXPECT_EQ(state.errorText, GetParam().errorText);
    // allMembers is rebuilt as the entry followed by the rows, whatever the outcome.
    EXPECT_EQ(state.allMembers, QStringList{GetParam().firstEmail} + GetParam().emailList);
    EXPECT_FALSE(state.isError); // isValid never shows or hides the area
}

const std::optional<QString> Me = QStringLiteral("me@example.com");
// Each message ends in a newline so that messages join in the order they arise, as in Own + Format
// below.
const QString Empty = QStringLiteral("Email field(s) cannot be empty.\n");
const QString Format = QStringLiteral("Invalid format of email(s).\n");
const QString Own = QStringLiteral("Your email cannot be used.\n");
const QString Duplicate = QStringLiteral("Duplicate email found.\n");

INSTANTIATE_TEST_SUITE_P(
    Cases, IsValid,
    ::testing::Values(
        ValidityCase{"nothingTyped", QString(), {}, Me, false, Empty},
        ValidityCase{"allEmpty", QString(), {QString(), QString()}, Me, false, Empty},
        ValidityCase{"emptyRowsAroundOneAddress", QString(), {QString(), QStringLiteral("a@example.com")}, Me, true, QString()},
        ValidityCase{"spaceIsNotEmpty", QStringLiteral(" "), {}, Me, false, Format},
        ValidityCase{"leadingSpace", QStringLiteral(" a@example.com"), {}, Me, false, Format},
        ValidityCase{"twoInvalidOneMessage", QStringLiteral("x"), {QStringLiteral("y")}, Me, false, Format},
        ValidityCase{"ownAddressOtherCase", QStringLiteral("ME@Example.com"), {}, Me, false, Own},
        ValidityCase{"ownThenInvalid", QStringLiteral("me@example.com"), {QStringLiteral("bad")}, Me, false, Own + Format},
        ValidityCase{"duplicateStopsTheChecks", QStringLiteral("a@example.com"),
                     {QStringLiteral("A@EXAMPLE.COM"), QStringLiteral("bad")}, Me, false, Duplicate},
        ValidityCase{"invalidThenDuplicate", QStringLiteral("bad"), {QStringLiteral("bad")}, Me, false, Format + Duplicate},
        ValidityCase{"emptyEntriesAreNoDuplicates", QStringLiteral("a@example.com"), {QString(), QString()}, Me, true, QString()},
        // Decided: no own-address rule for an empty entry or an address-less user.
        ValidityCase{"userWithoutAddress", QStringLiteral("a@example.com"), {QString()}, QString(), true, QString()},
        ValidityCase{"nobodySignedIn", QStringLiteral("me@example.com"), {}, std::nullopt, true, QString()},
        ValidityCase{"upperInnerLabel", QStringLiteral("john@MAIL.example.com"), {}, Me, true, QString()}));

TEST(RequestBody, IsCompactJsonWithTheEntriesAsTyped)
{
    // Entries go into the body exactly as typed, with the empty string, the leading space and the
    // upper case kept and the quotes escaped only as JSON requires.
    const ReferToAFriendRequest request{{QString(), QStringLiteral(" A@x.de"), QStringLiteral("\"q\"@x.de")}};
    EXPECT_EQ(request.json(), QByteArray(R"({"emails":[""," A@x.de","\"q\"@x.de"]})"));
}

} // namespace
