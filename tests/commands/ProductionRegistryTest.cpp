// The registry as the production build has it: a command id registered
// twice is reported there, but only while exactly one sign-in has completed
// in the process.
#include "core/AuthenticationManager.h"
#include "core/BuildSettings.h"
#include "CommandsTestSupport.h"
#include "platform/KeyCodes.h"
#include "commands/ShortcutManager.h"

#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// Registered at static initialisation so that Google Test runs the environment before any test
// here. Google Test takes ownership of it, and the returned pointer is unused.
const auto* environment = ::testing::AddGlobalTestEnvironment(new CommandsEnvironment);

struct SignInCase {
    int authenticatedCount;
    qsizetype reports;
};

// Google Test finds this by argument-dependent lookup and uses it to show each case as "N
// sign-ins" in its output.
void PrintTo(const SignInCase& c, std::ostream* os)
{
    *os << c.authenticatedCount << " sign-ins";
}

class DuplicateId : public ::testing::TestWithParam<SignInCase> {
protected:
    // authenticatedCount is shared static state, so it is reset after each case to keep later
    // tests from seeing a signed-in process.
    void TearDown() override { AuthenticationManager::authenticatedCount = 0; }
};

TEST_P(DuplicateId, IsReportedOnlyAfterTheFirstSignIn)
{
    // The expected reports hold only for the production server, so the case stops here on any
    // other build.
    ASSERT_EQ(BuildSettings::Server(), ServerType::Production);
    const int count = GetParam().authenticatedCount;
    const QString id = QStringLiteral("prodTwice") + QString::number(count);
    // Keys of its own for each case.
    ShortcutManager::AddRibbonItem(id, QStringLiteral("First"), MacModifier::Option, QList<NSKey>(count + 1, NSKey::Q),
                                   nullptr);
    // The first registration must succeed, or the duplicate below would not be a duplicate at all.
    ASSERT_TRUE(StaticHelper::RibbonItems.contains(id));

    // Set only after the first registration, so that only the second call runs with this sign-in
    // count.
    AuthenticationManager::authenticatedCount = count;
    ShortcutManager::AddRibbonItem(id, QStringLiteral("Second"), MacModifier::Option | MacModifier::Shift,
                                   {NSKey::W}, nullptr);
    EXPECT_EQ(StaticHelper::RibbonItems.value(id)->Name, QStringLiteral("First"));
    // The log text must match the report exactly, id and trailing newline included. With 0 or 2
    // sign-ins the expected count is 0, and with 1 it is 1.
    EXPECT_EQ(LogCount(QStringLiteral("[AddRibbonItem(id:name:modifierKey:keySequence:action:handledByZuvo:"
                                      "shownInSeachbar:)]: \n\tShortcut Id (")
                       + id + QStringLiteral(" already exists!\n")),
              GetParam().reports);
}

INSTANTIATE_TEST_SUITE_P(SignIns, DuplicateId,
                         ::testing::Values(SignInCase{0, 0}, SignInCase{1, 1}, SignInCase{2, 0}));

} // namespace
