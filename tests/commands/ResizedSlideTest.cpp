// "ResizedSlide", once reported, stays for the life of the process: a suite
// of its own.
#include "commands/EnabledShortcutsModel.h"
#include "searchbar/SearchbarHelper.h"

#include <gtest/gtest.h>

using namespace zuvo;

namespace {

TEST(ResizedSlide, SurvivesEveryClearing)
{
    EnabledShortcutsModel::setEnabled(6, 1);
    EnabledShortcutsModel::setEnabled(6, 1);
    EnabledShortcutsModel::setEnabled(8, 1);
    EXPECT_EQ(SearchbarHelper::SelectedTypes(),
              (QStringList{QStringLiteral("ResizedSlide"), QStringLiteral("ResizedSlide"), QStringLiteral("CanAlignLeft")}));
    EnabledShortcutsModel::setEnabled(3, 1);
    EXPECT_EQ(SearchbarHelper::SelectedTypes(), QStringList{QStringLiteral("ResizedSlide")});
    EnabledShortcutsModel::setEnabled(15, 1);
    EXPECT_EQ(SearchbarHelper::SelectedTypes(), (QStringList{QStringLiteral("ResizedSlide"), QStringLiteral("Empty")}));
    SearchbarHelper::clearSelectedType();
    EXPECT_EQ(SearchbarHelper::SelectedTypes(), QStringList{QStringLiteral("ResizedSlide")});
}

} // namespace
