// Key codes in a process whose application object has no window system (a
// plain QCoreApplication): nothing is held and no key can be posted.
#include "platform/KeyCodes.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace zuvo;

namespace {

TEST(KeyCodesWithoutWindowSystem, NoModifierIsHeldAndNoKeyIsPosted)
{
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    EXPECT_EQ(KeyCodes::CurrentModifierFlags(), 0u);
    EXPECT_FALSE(KeyCodes::PostToFocusWindow(11, MacModifier::Command, true));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
