/*
 * Checks that the FlipAIEditingDirection setting picks the column RemoveLastColumn deletes, while
 * RemoveLastRow ignores it. A global environment points HOME at a temporary folder first, so the
 * settings these tests write land there. The setting persists between tests, so each test sets it
 * before acting.
 */
#include "GridFixtures.h"
#include "core/SettingsHelper.h"
#include "TestSupport.h"

#include <QTemporaryDir>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// A home folder of our own before anything reads the settings.
class TemporaryHome : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // Kept as a member so the override lasts for the whole run. env is declared after home, so
        // it is destroyed first.
        env = std::make_unique<ScopedEnv>("HOME", home.path().toStdString());
    }

private:
    QTemporaryDir home;
    std::unique_ptr<ScopedEnv> env;
};

// Registered during static initialisation, before RUN_ALL_TESTS calls SetUp. gtest takes ownership
// of the pointer.
const auto* const homeEnvironment = ::testing::AddGlobalTestEnvironment(new TemporaryHome);

ShapeList TwoColumns()
{
    return {Box(1, 0, 0, 100, 50), Box(2, 110, 0, 100, 50), Box(3, 0, 70, 100, 50), Box(4, 110, 70, 100, 50)};
}

void SetFlip(bool on)
{
    SettingsHelper::Update([on](SettingsModel& s) { s.FlipAIEditingDirection = on; });
}

TEST(RemoveLastColumn, TheEditingDirectionPicksTheColumn)
{
    SetFlip(false);
    ShapeList shapes = TwoColumns();
    SmartHelper::RemoveLastColumn(Range(shapes), false, false);
    EXPECT_EQ(shapes[1]->IsDeleted, true);
    EXPECT_EQ(shapes[0]->IsDeleted, false);

    SetFlip(true);
    // Fresh shapes, since the first call left shape 2 marked deleted.
    shapes = TwoColumns();
    SmartHelper::RemoveLastColumn(Range(shapes), false, false);
    EXPECT_EQ(shapes[0]->IsDeleted, true);
    EXPECT_EQ(shapes[1]->IsDeleted, false);
}

TEST(RemoveLastRow, AlwaysTheBottomRow)
{
    SetFlip(true);
    ShapeList shapes = TwoColumns();
    SmartHelper::RemoveLastRow(Range(shapes), false, false);
    EXPECT_FALSE(shapes[0]->IsDeleted);
    EXPECT_TRUE(shapes[2]->IsDeleted);
    EXPECT_TRUE(shapes[3]->IsDeleted);
}

} // namespace
