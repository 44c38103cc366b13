// The selection context the macro code reports: the flags and the search
// bar's context keys.
#include "commands/SelectionContext.h"
#include "commands/EnabledShortcutsModel.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace zuvo;

namespace {

// A snapshot of the six static flags of EnabledShortcutsModel. Comparing it as a whole makes a
// failed case show every flag at once.
struct Flags {
    bool changeIcons, agenda, gpt, resize, editStamp, connectors;
    friend bool operator==(const Flags&, const Flags&) = default;
};

Flags Current()
{
    return {EnabledShortcutsModel::changeIcons, EnabledShortcutsModel::agenda, EnabledShortcutsModel::gpt,
            EnabledShortcutsModel::resize,      EnabledShortcutsModel::editStamp, EnabledShortcutsModel::connectors};
}

// Sets each flag kind, 0 to 4 and 18, back to 0 before a case. As the aFlagAfterTheKeysWipesThem
// case shows, a flag report also wipes the context keys, so the keys start empty too.
void Reset()
{
    for (qint32 kind : {0, 1, 2, 3, 4, 18})
        EnabledShortcutsModel::setEnabled(kind, 0);
}

// The reports are (kind, value) pairs, fed to setEnabled in order, followed by the flags and keys
// expected after the last one.
struct ReportCase {
    const char* name;
    std::vector<std::pair<qint32, qint32>> reports;
    Flags flags;
    QStringList keys;
};

class Reports : public ::testing::TestWithParam<ReportCase> {};

// Flags and keys are static state, so each case first resets and then replays its own reports.
TEST_P(Reports, SetTheFlagsAndTheContextKeys)
{
    Reset();
    for (const auto& [kind, value] : GetParam().reports)
        EnabledShortcutsModel::setEnabled(kind, value);
    EXPECT_EQ(Current(), GetParam().flags);
    EXPECT_EQ(SelectionContext::SelectedTypes(), GetParam().keys);
}

const Flags None{};

// From the cases: kinds 0, 1, 2, 3, 4 and 18 set changeIcons, agenda, gpt, resize, editStamp and
// connectors to any nonzero value, leave the other flags alone and wipe the keys. Context kinds
// add their key only for exactly 1, and duplicates repeat. Kind 15 clears the keys and adds
// "Empty", while unknown or negative kinds just clear. Kind 6 is left out because its key is never
// cleared.
INSTANTIATE_TEST_SUITE_P(
    Cases, Reports,
    ::testing::Values(
        ReportCase{"nothing", {}, None, {}},
        ReportCase{"gptOn", {{2, -1}}, {false, false, true, false, false, false}, {}},
        ReportCase{"gptOff", {{2, -1}, {2, 0}}, None, {}},
        ReportCase{"anyNonZeroIsTrue", {{0, 7}, {1, 1}, {3, -1}, {4, 2}, {18, 1}}, {true, true, false, true, true, true}, {}},
        ReportCase{"laterFlagLeavesOthers", {{2, -1}, {3, 1}}, {false, false, true, true, false, false}, {}},
        ReportCase{"contextKeysInOrder", {{2, 1}, {13, 1}, {8, 1}, {13, 1}}, {false, false, true, false, false, false},
                   {QStringLiteral("CanAlignAsMatrix"), QStringLiteral("CanAlignLeft"), QStringLiteral("CanAlignAsMatrix")}},
        ReportCase{"contextKeysNeedExactlyOne", {{5, 1}, {8, -1}, {9, 2}, {15, 0}}, None,
                   {QStringLiteral("TextOrTextBoxSelected")}},
        ReportCase{"aFlagAfterTheKeysWipesThem", {{5, 1}, {14, 1}, {0, 1}}, {true, false, false, false, false, false}, {}},
        ReportCase{"anUnknownKindClearsToo", {{17, 1}, {99, 1}}, None, {}},
        ReportCase{"negativeKindClears", {{16, 1}, {-1, 1}}, None, {}},
        ReportCase{"emptyClearsFirst", {{7, 1}, {10, 1}, {15, 1}}, None, {QStringLiteral("Empty")}},
        ReportCase{"allContextKinds",
                   {{5, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}, {16, 1}, {17, 1}},
                   None,
                   {QStringLiteral("TextOrTextBoxSelected"), QStringLiteral("CanEncloseIcons"), QStringLiteral("CanAlignLeft"),
                    QStringLiteral("CanAlignMiddle"), QStringLiteral("CanAlignTop"), QStringLiteral("CanAlignCenter"),
                    QStringLiteral("CanAlignProcess"), QStringLiteral("CanAlignAsMatrix"), QStringLiteral("CanGroup"),
                    QStringLiteral("CanChangeIcons"), QStringLiteral("SelectionIsStamp")}}),
    [](const ::testing::TestParamInfo<ReportCase>& testInfo) { return std::string(testInfo.param.name); });

} // namespace
