// The command record: its readable shortcut, identity, icon and invocation.
#include "commands/SelectionContext.h"
#include "CommandsTestSupport.h"
#include "platform/KeyCodes.h"
#include "commands/RibbonItem.h"
#include "commands/SearchBarHooks.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// Registers the shared commands environment once for the whole binary; gtest owns the object, and
// the pointer is kept only so the registration runs during static initialisation.
const auto* environment = ::testing::AddGlobalTestEnvironment(new CommandsEnvironment);

// One row of the table: the stored sequence of hex key pairs, the modifier bits, and the readable
// text that the record should build from them.
struct TextCase {
    QString sequence;
    quint64 modifiers;
    QString text;
};

class ReadableShortcut : public ::testing::TestWithParam<TextCase> {};

TEST_P(ReadableShortcut, IsBuiltFromTheModifiersAndTheKeys)
{
    const TextCase& c = GetParam();
    // The readable text is computed in the constructor and stored in UserReadableString, so
    // reading the field is enough.
    const RibbonItem item(QStringLiteral("btnTest"), QStringLiteral("Test"), c.sequence, c.modifiers, true);
    EXPECT_EQ(item.UserReadableString, c.text);
}

// Worked examples: "2F11" splits into the pairs 2F and 11, giving "." then "T" with no separator
// between keys. Named modifiers come first, each followed by "+", in the order ⌘, Option, Shft, as
// the "05" row shows. The Function bit alone still yields a leading "+" before "A". A row with
// modifiers but an empty sequence stays empty.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ReadableShortcut,
    ::testing::Values(TextCase{QStringLiteral("0007"), 0, QStringLiteral("AX")},
                      TextCase{QStringLiteral("2E"), Command | Shift, QStringLiteral("⌘+Shft+M")},
                      TextCase{QStringLiteral("31"), Control, QStringLiteral("CTRL+Space")},
                      TextCase{QStringLiteral("21"), Control, QStringLiteral("CTRL+[")},
                      TextCase{QStringLiteral("05"), Command | Option | Shift, QStringLiteral("⌘+Option+Shft+G")},
                      TextCase{QStringLiteral("1C"), Option, QStringLiteral("Option+8")},
                      TextCase{QStringLiteral("2A"), 0, QStringLiteral("\\")},
                      TextCase{QStringLiteral("2F11"), 0, QStringLiteral(".T")},
                      TextCase{QStringLiteral("2430"), 0, QStringLiteral("ReturnTab")},
                      // Modifiers without keys show nothing; bits without a name add nothing.
                      TextCase{QString(), Command, QString()},
                      TextCase{QStringLiteral("00"), MacModifier::Function, QStringLiteral("+A")},
                      // A last single digit is ignored; hex digits count in either case.
                      TextCase{QStringLiteral("000"), 0, QStringLiteral("A")},
                      TextCase{QStringLiteral("2e"), 0, QStringLiteral("M")},
                      // A pair that names no key is left out.
                      TextCase{QStringLiteral("0A00"), 0, QStringLiteral("A")},
                      // A pair that is no number leaves the whole text empty.
                      TextCase{QStringLiteral("ZZ00"), Command, QString()}));

// The constructor without a sequence gives no shortcut, no action and empty readable text.
// HandledByZuvo is true here even though false was passed, the image falls back to "beta", and
// description() is the ID followed by ": " with an empty remainder.
TEST(RibbonItem, ACommandWithoutShortcut)
{
    const RibbonItem item(QStringLiteral("btnChecker"), QStringLiteral("Checker"), false);
    EXPECT_EQ(item.ID, QStringLiteral("btnChecker"));
    EXPECT_EQ(item.Name, QStringLiteral("Checker"));
    EXPECT_TRUE(item.CharSequence.isEmpty());
    EXPECT_EQ(item.ModifierKey, 0u);
    EXPECT_FALSE(item.Action);
    EXPECT_TRUE(item.UserReadableString.isEmpty());
    EXPECT_TRUE(item.HandledByZuvo);
    EXPECT_FALSE(item.ShownInSearchBar);
    EXPECT_EQ(item.ImgName, QStringLiteral("beta"));
    EXPECT_EQ(item.description(), QStringLiteral("btnChecker: "));
}

// Neither bad sequence stops construction: the raw sequence, the modifiers and the flag are kept
// as given. "0A" parses to 10 but names no key, while "ZZ" is not a number at all. Each pair
// writes one line, and every line carries the constructor's tag, so the tag appears at least twice
// in the log.
TEST(RibbonItem, BadPairsAreLoggedAndTheRecordIsStillMade)
{
    const RibbonItem unknown(QStringLiteral("btnA"), QStringLiteral("A"), QStringLiteral("0A00"), 0, true);
    const RibbonItem garbage(QStringLiteral("btnZ"), QStringLiteral("Z"), QStringLiteral("ZZ00"), Command, false);
    EXPECT_EQ(garbage.ID, QStringLiteral("btnZ"));
    EXPECT_EQ(garbage.CharSequence, QStringLiteral("ZZ00"));
    EXPECT_EQ(garbage.ModifierKey, Command);
    EXPECT_FALSE(garbage.HandledByZuvo);
    const QString log = LogSoFar();
    const QString function = QStringLiteral("[init(ID:Name:CharSequence:ModifierKey:HandledByZuvo:)]");
    EXPECT_EQ(log.count(QStringLiteral("0A of value: 10 can not be casted to NSKey")), 1);
    EXPECT_EQ(log.count(QStringLiteral("ZZ cannot be parsed as an Integer!")), 1);
    EXPECT_GE(log.count(function), 2);
}

// Equality, qHash and std::hash all go by ID alone: a and b differ in name, shortcut, modifiers
// and flag yet match, while c shares everything but the ID and does not. The lowercase id differs
// between a and b, so it is not what equality uses.
TEST(RibbonItem, ItemsAreTheSameCommandWhenTheirIdsAre)
{
    const RibbonItem a(QStringLiteral("btnAlignInMatrix"), QStringLiteral("Align Matrix"), QStringLiteral("0007"), 0, true);
    const RibbonItem b(QStringLiteral("btnAlignInMatrix"), QStringLiteral("Other"), QStringLiteral("08"), Command, false);
    const RibbonItem c(QStringLiteral("btnAlignAsCircle"), QStringLiteral("Align Matrix"), QStringLiteral("0007"), 0, true);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(a.id, b.id);
    EXPECT_FALSE(a == c);
    EXPECT_EQ(std::hash<RibbonItem>()(a), std::hash<RibbonItem>()(b));
}

// SetImageName trims surrounding whitespace, newlines included, and falls back to "beta" when
// nothing is left.
TEST(RibbonItem, TheImageNameIsTrimmedAndNeverBlank)
{
    RibbonItem item(QStringLiteral("btnX"), QStringLiteral("X"), true);
    item.SetImageName(QStringLiteral(" Logo\n"));
    EXPECT_EQ(item.ImgName, QStringLiteral("Logo"));
    item.SetImageName(QStringLiteral("  "));
    EXPECT_EQ(item.ImgName, QStringLiteral("beta"));
}

// InvokeAction runs the action at once, so runs is 1 right after the call, and then records the
// item's ID as the last used feature.
TEST(RibbonItem, InvokingRunsTheActionAndRecordsTheCommandAsUsedLast)
{
    int runs = 0;
    RibbonItem item(QStringLiteral("btnSSize"), QStringLiteral("Make Same Size"), QStringLiteral("0101"), 0, true);
    item.SetAction([&] { ++runs; });
    // Seeds a known value, so the check below proves that InvokeAction overwrote it.
    SelectionContext::lastUsedFeature(QStringLiteral("before"));
    item.InvokeAction();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(SelectionContext::lastUsed(), QStringLiteral("btnSSize"));

    // The search bar itself is never the command used last.
    RibbonItem searchBar(QStringLiteral("btnSearchBar"), QStringLiteral("Smart Bar"), QStringLiteral("31"), Control, true);
    // btnSearchBar is the exception: its action runs, but lastUsed keeps the previous ID.
    searchBar.SetAction([&] { ++runs; });
    searchBar.InvokeAction();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(SelectionContext::lastUsed(), QStringLiteral("btnSSize"));
}

// With no action set, InvokeAction writes one log line instead. The line holds the readable
// shortcut, "SW" from the pairs 01 and 0D, and the command's name, and lastUsed stays as seeded.
TEST(RibbonItem, InvokingWithoutAnActionOnlyLogs)
{
    SelectionContext::lastUsedFeature(QStringLiteral("before"));
    RibbonItem item(QStringLiteral("btnSWidth"), QStringLiteral("Make Same Width"), QStringLiteral("010D"), 0, true);
    item.InvokeAction();
    EXPECT_EQ(SelectionContext::lastUsed(), QStringLiteral("before"));
    EXPECT_EQ(LogCount(QStringLiteral("[InvokeAction()]: \n\tShortcut used : SW - Function NotFound : Make Same Width")), 1);
}

// InvokeFromSearchBar only queues the action. The close hook has already run by the time the call
// returns, because the hooks are emptied right after it and still runsWhenClosed holds 0.
TEST(RibbonItem, FromTheSearchBarTheActionRunsOnALaterPassAndHoldsTheItem)
{
    int runs = 0;
    int runsWhenClosed = -1;
    // The first hook is left empty; the second captures runs, so the value it records shows
    // whether the action ran before the bar closed.
    SearchBarHooks::Set({}, [&] { runsWhenClosed = runs; });
    auto item = std::make_shared<RibbonItem>(QStringLiteral("btnSHeight"), QStringLiteral("Make Same Height"), false);
    item->SetAction([&] { ++runs; });
    item->InvokeFromSearchBar();
    // The hooks are emptied before the loop turns, so no later test calls these lambdas, which
    // capture locals by reference.
    SearchBarHooks::Set({}, {});
    // Drops the test's only reference; the action still running afterwards shows that the queued
    // call keeps the item alive.
    item.reset();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(runsWhenClosed, 0); // the bar closes before the command runs
    EXPECT_TRUE(PumpUntil([&] { return runs == 1; }));
    // The extra pump checks that the queued action runs once, not once per loop pass.
    Pump(20ms);
    EXPECT_EQ(runs, 1);
}

} // namespace
