// The number behind the stepper: what typed texts, arrow steps and values
// set by the caller make of the value and the text, without a window.
#include "widgets/StepperModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

using namespace zuvo;

namespace {

// Each action type is one input to StepperModel: typed text, a value set by the caller, or an
// arrow step.
struct Type {
    QString text;
};
struct Set {
    double value;
};
struct Up {};
struct Down {};
using Action = std::variant<Type, Set, Up, Down>;

// The starting value, range and step, the actions applied in order, and the value and text
// expected at the end.
struct StepperCase {
    std::string name;
    double initial;
    double minimum;
    double maximum;
    double step;
    std::vector<Action> actions;
    double value;
    QString text;
};

std::ostream& operator<<(std::ostream& out, const StepperCase& c)
{
    return out << c.name;
}

class StepperTable : public ::testing::TestWithParam<StepperCase> {};

TEST_P(StepperTable, SettlesOnTheValueAndItsText)
{
    const StepperCase& c = GetParam();
    StepperModel model(c.initial, c.minimum, c.maximum, c.step);
    // Dispatches on the variant; any action that is not Type, Set or Up is Down.
    for (const Action& action : c.actions) {
        if (const auto* type = std::get_if<Type>(&action))
            model.setText(type->text);
        else if (const auto* set = std::get_if<Set>(&action))
            model.setValue(set->value);
        else if (std::holds_alternative<Up>(action))
            model.stepUp();
        else
            model.stepDown();
    }
    // Compared exactly, so each expected value must be the very double the model stores.
    EXPECT_EQ(model.value(), c.value);
    EXPECT_EQ(model.valueStr(), c.text);
}

// 1/3 has no finite decimal form, so the text is cut to three digits while the value keeps full
// precision.
const double third = 1.0 / 3.0;

// The text shows at most three decimals with no trailing zeros. 0.0625 is an exact tie and rounds
// to the even 0.062, while 2.0006 lies past the tie and gives 2.001. Stepping 0.1 up by 0.05 gives
// 0.15000000000000002 in double arithmetic, then the value becomes the 0.15 its text shows. Text
// that does not parse, such as "", "." or "1.2.3", leaves the value alone and keeps the text as
// typed. Numbers outside the range are clamped and the text is rewritten.
INSTANTIATE_TEST_SUITE_P(
    Stepper, StepperTable,
    ::testing::Values(
        StepperCase{"WholeNumberHasNoPoint", 50, 1, 100, 0.05, {}, 50, "50"},
        StepperCase{"UpArrowAddsTheStep", 50, 1, 100, 0.05, {Up{}}, 50.05, "50.05"},
        StepperCase{"DownArrowStopsAtTheMinimum", 1.02, 1, 100, 0.05, {Down{}}, 1, "1"},
        StepperCase{"UpArrowStopsAtTheMaximum", 99.99, 1, 100, 0.05, {Up{}, Up{}}, 100, "100"},
        StepperCase{"NoTrailingZeros", 2.5, 1, 100, 0.05, {}, 2.5, "2.5"},
        // The text shows three digits; the value stays what the caller set.
        StepperCase{"AThirdShowsThreeDigits", third, 0, 100, 0.05, {}, third, "0.333"},
        StepperCase{"ExactTieRoundsToEven", 0.0625, 0, 100, 0.05, {}, 0.0625, "0.062"},
        StepperCase{"RoundsUpPastTheTie", 2.0006, 0, 100, 0.05, {}, 2.0006, "2.001"},
        // After a step the value becomes what its text shows.
        StepperCase{"StepResultTakesItsTextsValue", 0.1, 0, 100, 0.05, {Up{}}, 0.15, "0.15"},
        StepperCase{"TypingFollowsEveryKeystroke", 50, 1, 100, 0.05,
                    {Type{""}, Type{"1"}, Type{"15"}}, 15, "15"},
        StepperCase{"ANumberAboveTheRangeBecomesTheMaximum", 50, 1, 100, 0.05,
                    {Type{""}, Type{"1"}, Type{"15"}, Type{"150"}}, 100, "100"},
        StepperCase{"ANumberBelowTheRangeBecomesTheMinimum", 50, 1, 100, 0.05, {Type{""}, Type{"0"}}, 1, "1"},
        StepperCase{"AnEmptiedFieldKeepsTheValue", 42, 1, 100, 0.05, {Type{""}}, 42, ""},
        StepperCase{"ALonePointKeepsTheValue", 42, 1, 100, 0.05, {Type{"."}}, 42, "."},
        StepperCase{"TwoPointsKeepTheValue", 42, 0, 100, 0.05, {Type{"1.2.3"}}, 42, "1.2.3"},
        StepperCase{"ATrailingPointStaysAsTyped", 2, 0, 100, 0.05, {Type{"2."}}, 2, "2."},
        StepperCase{"ALeadingZeroStaysAsTyped", 2, 0, 100, 0.05, {Type{"02"}}, 2, "02"},
        StepperCase{"ATrailingZeroStaysAsTyped", 2.5, 0, 100, 0.05, {Type{"2.50"}}, 2.5, "2.50"},
        StepperCase{"TypingOnAfterAPointReadsTheFraction", 2, 0, 100, 0.05, {Type{"2."}, Type{"2.7"}}, 2.7, "2.7"},
        StepperCase{"AFourthDigitIsRoundedAway", 1, 0, 100, 0.05, {Type{"2.7182"}}, 2.718, "2.718"},
        StepperCase{"LettersSpacesAndCommasAreDropped", 5, 0, 10000, 0.05, {Type{"1,250.5"}}, 1250.5, "1250.5"},
        StepperCase{"LettersAlone", 5, 0, 100, 0.05, {Type{"abc 7x"}}, 7, "7"},
        StepperCase{"AMinusSignIsDroppedWhenNothingNegativeIsInRange", 5, 0, 100, 0.05, {Type{"-8"}}, 8, "8"},
        StepperCase{"ALeadingMinusIsKeptWhenNegativesAreInRange", 5, -100, 100, 1, {Type{"-8"}}, -8, "-8"},
        StepperCase{"ALoneMinusWaitsForDigits", 5, -100, 100, 1, {Type{"-"}}, 5, "-"},
        StepperCase{"OnlyALeadingMinusIsKept", 5, -100, 100, 1, {Type{"-8-"}}, -8, "-8"},
        StepperCase{"ANegativeNumberBelowTheRange", 5, -100, 100, 1, {Type{"-250"}}, -100, "-100"},
        StepperCase{"StepDownIntoNegatives", 0, -100, 100, 0.5, {Down{}}, -0.5, "-0.5"},
        // Only the upper bound holds for a value that the caller sets.
        StepperCase{"TheCallersValueAboveTheMaximum", 50, 1, 100, 0.05, {Set{250}}, 100, "100"},
        StepperCase{"TheCallersValueBelowTheMinimumStays", 50, 1, 100, 0.05, {Set{0.5}}, 0.5, "0.5"},
        StepperCase{"ANegativeCallersValueKeepsItsSign", 50, 1, 100, 0.05, {Set{-3}}, -3, "-3"},
        StepperCase{"NoThousandsSeparators", 5, 0, 1e7, 1, {Set{1234567.5}}, 1234567.5, "1234567.5"},
        // A value that its text rounds becomes the text's value.
        StepperCase{"ZeroIsNeverNegative", 1, -1, 1, 1, {Set{-0.0001}}, 0, "0"}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST(Stepper, ANumberWithoutTextShowsNothing)
{
    // NaN has no text, so the field starts empty.
    StepperModel model(std::nan(""), 0, 100, 1);
    EXPECT_EQ(model.valueStr(), QString());
    // Typing gives it a number again.
    model.setText(QStringLiteral("12"));
    EXPECT_EQ(model.value(), 12);
    EXPECT_EQ(model.valueStr(), QStringLiteral("12"));
}

TEST(Stepper, EveryChangeOfTheValueIsReportedOnce)
{
    StepperModel model(1, 0, 100, 0.05);
    std::vector<double> reported;
    model.onValueChanged = [&](double value) { reported.push_back(value); };
    // 2.7182 is reported, then 2.718 once it is rounded to its text. The same 2.718 typed again
    // reports nothing. 250 is reported before it is clamped to 100.
    model.setText(QStringLiteral("2.7182")); // 2.7182, then 2.718 as the text shows it
    model.setText(QStringLiteral("2.718"));  // no change
    model.setValue(250);                     // 250, then the maximum
    EXPECT_EQ(reported, (std::vector<double>{2.7182, 2.718, 250, 100}));
}

TEST(Stepper, ANewRangeBoundsWhatComesNextAndLeavesTheValue)
{
    StepperModel model(141.7, 0.05, 4251.96875, 0.05);
    // Shrinking the range does not clamp the current 141.7. Only later steps, typed text and set
    // values meet the new bounds.
    model.setRange(0.05, 59.05);
    EXPECT_EQ(model.value(), 141.7);
    EXPECT_EQ(model.valueStr(), QStringLiteral("141.7"));
    EXPECT_EQ(model.minimum(), 0.05);
    EXPECT_EQ(model.maximum(), 59.05);
    // 141.7 + 0.05 lies above 59.05, so the step lands on the maximum.
    model.stepUp();
    EXPECT_EQ(model.value(), 59.05);
    model.setText(QStringLiteral("80"));
    EXPECT_EQ(model.value(), 59.05);
    EXPECT_EQ(model.valueStr(), QStringLiteral("59.05"));
    model.setValue(100);
    EXPECT_EQ(model.value(), 59.05);

    // A range reaching below zero lets a typed "-" stand.
    model.setRange(-10, 10);
    model.setText(QStringLiteral("-3"));
    EXPECT_EQ(model.value(), -3);
    model.stepDown();
    EXPECT_DOUBLE_EQ(model.value(), -3.05);
    // Bounds given the wrong way round never make the range empty.
    model.setRange(5, 1);
    EXPECT_EQ(model.maximum(), 5);
    model.setText(QStringLiteral("9"));
    EXPECT_EQ(model.value(), 5);
}

TEST(Stepper, RestoringTheTextPutsBackTheValuesText)
{
    StepperModel model(42, 1, 100, 0.05);
    // The emptied field keeps the value 42, so restoreText has text to put back and returns true.
    model.setText(QString());
    EXPECT_TRUE(model.restoreText());
    EXPECT_EQ(model.valueStr(), QStringLiteral("42"));
    EXPECT_EQ(model.value(), 42);
    // The field shows the value already: nothing to put back.
    EXPECT_FALSE(model.restoreText());
}

struct ParseCase {
    QString text;
    std::optional<double> number;
};

class StepperParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(StepperParse, ReadsOnlyDecimalNumbersWithAPoint)
{
    // Parse accepts an optional leading minus, digits and at most one point, with a digit on at
    // least one side. Spaces, commas, exponents and a second minus give no number.
    EXPECT_EQ(StepperModel::Parse(GetParam().text), GetParam().number) << GetParam().text.toStdString();
}

// Leading zeros are accepted, so "007" reads as 7.
INSTANTIATE_TEST_SUITE_P(Stepper, StepperParse,
                         ::testing::Values(ParseCase{"0", 0.0}, ParseCase{"12.5", 12.5}, ParseCase{".5", 0.5},
                                           ParseCase{"5.", 5.0}, ParseCase{"-2.25", -2.25}, ParseCase{"007", 7.0},
                                           ParseCase{"", std::nullopt}, ParseCase{".", std::nullopt},
                                           ParseCase{"-", std::nullopt}, ParseCase{"1.2.3", std::nullopt},
                                           ParseCase{"1,5", std::nullopt}, ParseCase{"1e3", std::nullopt},
                                           ParseCase{" 1", std::nullopt}, ParseCase{"--1", std::nullopt}));

} // namespace
