// What stands between an export's body and the C caller: an exception that
// escapes is logged under the export's function text and becomes the
// export's failure value.
#include "bridge/ExportGuard.h"
#include "LogTestEnvironment.h"
#include "TestSupport.h"

#include <stdexcept>

using namespace zuvo;
using namespace zuvo::test;

namespace {

const auto* environment = ::testing::AddGlobalTestEnvironment(new LogTestEnvironment);

// Turns developer mode on and removes the log files before each test, so Logged sees only that
// test's records; developer mode is turned off again afterwards.
class Guard : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDevMode(true);
        RemoveLogFiles();
    }
    void TearDown() override { SetDevMode(false); }

    // Polls today's log file until it holds both the function text in square brackets and the
    // message, which allows for a record that is written late.
    static bool Logged(const QString& function, const QString& message)
    {
        return PumpUntil([&] {
            const QString text = ReadText(TodaysLogFile());
            return text.contains(QStringLiteral("[%1]").arg(function)) && text.contains(message);
        });
    }
};

} // namespace

TEST_F(Guard, AStandardExceptionGivesTheFailureValueAndIsLogged)
{
    const int32_t result = GuardedExport("AddColCalculate(shapes:count:)", int32_t(-1), []() -> int32_t {
        throw std::runtime_error("table out of range");
    });
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(Logged(QStringLiteral("AddColCalculate(shapes:count:)"), QStringLiteral("table out of range")));
}

// The void form has no failure value; a throw that is not a standard exception, here an int, is
// logged as "Unknown exception".
TEST_F(Guard, AnyOtherThrowIsCaughtInTheVoidFormToo)
{
    bool ranBefore = false;
    GuardedExport("HideZuvoBar()", [&] {
        ranBefore = true;
        throw 42;
    });
    EXPECT_TRUE(ranBefore);
    EXPECT_TRUE(Logged(QStringLiteral("HideZuvoBar()"), QStringLiteral("Unknown exception")));
}

TEST_F(Guard, ANormalReturnPassesThroughAndLogsNothing)
{
    EXPECT_EQ(GuardedExport("GetFavFeaturesLength()", int32_t(-1), [] { return int32_t(7); }), 7);
    // A marker record is written after the normal return, and the check then finds nothing logged
    // under GetFavFeaturesLength().
    Logger::Error(QStringLiteral("marker"), true, QStringLiteral("Marker()"));
    EXPECT_FALSE(ReadText(TodaysLogFile()).contains(QStringLiteral("GetFavFeaturesLength()")));
}
