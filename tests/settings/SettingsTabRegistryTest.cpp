// A tab that another subsystem registers joins the settings window by its
// tag, without the window knowing of it.
#include "core/SettingsHelper.h"
#include "core/Paths.h"
#include "platform/KeyEventMonitor.h"
#include "platform/View.h"
#include "platform/WindowManager.h"
#include "settings/ui/SettingsUI.h"
#include "TestSupport.h"

#include <QDir>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

TEST(SettingsTabs, ARegisteredTabJoinsByItsTagAndCanBeOpenedFirst)
{
    ASSERT_TRUE(QDir().mkpath(StaticHelper::UserDataPath()));
    SettingsUI::RegisterTab({3, QStringLiteral("Extra"), [](SettingsUI&) { return new QWidget; }});
    auto* view = new SettingsUI(3);
    WindowRef window = View::ShowWindow(view, SettingsUI::WindowStyle);
    EXPECT_EQ(view->selectedTabIndex(), 3);
    ASSERT_EQ(view->tabView()->count(), 4);
    EXPECT_EQ(view->tabView()->tabText(3), "Extra");
    EXPECT_EQ(view->tabView()->tabText(0), "General");
    WindowManager::shared().closeAllWindows();
    Pump();
}
