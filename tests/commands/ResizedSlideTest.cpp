// "ResizedSlide", once reported, stays for the life of the process: a suite
// of its own.
#include "commands/SelectionContext.h"
#include "commands/EnabledShortcutsModel.h"

#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// Each report of kind 6 adds one "ResizedSlide" key, so a repeated report adds a second copy. None
// of the three clearings tried here removes either copy.
TEST(ResizedSlide, SurvivesEveryClearing)
{
    EnabledShortcutsModel::setEnabled(6, 1);
    EnabledShortcutsModel::setEnabled(6, 1);
    EnabledShortcutsModel::setEnabled(8, 1);
    EXPECT_EQ(SelectionContext::SelectedTypes(),
              (QStringList{QStringLiteral("ResizedSlide"), QStringLiteral("ResizedSlide"), QStringLiteral("CanAlignLeft")}));
    // Kind 3 is a flag report, and flag reports wipe the context keys, yet both ResizedSlide
    // copies stay while CanAlignLeft goes.
    EnabledShortcutsModel::setEnabled(3, 1);
    EXPECT_EQ(SelectionContext::SelectedTypes(), QStringList{QStringLiteral("ResizedSlide")});
    // Kind 15 clears the list and then adds "Empty", which is placed after the copies that
    // survived.
    EnabledShortcutsModel::setEnabled(15, 1);
    EXPECT_EQ(SelectionContext::SelectedTypes(), (QStringList{QStringLiteral("ResizedSlide"), QStringLiteral("Empty")}));
    // An explicit clear removes "Empty" but again leaves the ResizedSlide copies.
    SelectionContext::clearSelectedType();
    EXPECT_EQ(SelectionContext::SelectedTypes(), QStringList{QStringLiteral("ResizedSlide")});
}

} // namespace
