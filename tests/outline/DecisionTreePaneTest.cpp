// The decision-tree pane: titled once through its hosting window, its size,
// its pages, and buttons that do nothing.
#include "outline/ui/DecisionTreePane.h"

#include "TestSupport.h"
#include "core/Paths.h"
#include "platform/View.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

// The title is set once, at the first showing through View::ShowWindow; a later rename survives
// hide and show. The tabs sit 10 pixels inside the 300 by 400 pane: 300 - 20 = 280 wide and 400 -
// 20 = 380 high.
TEST(DecisionTreePane, TitlesItsHostingWindowOnceAtItsFirstShowing)
{
    auto* pane = new DecisionTreePane;
    const WindowRef window = View::ShowWindow(pane);
    ASSERT_TRUE(PumpUntil([&] { return window->isVisible(); }));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Decision Tree"));
    EXPECT_EQ(pane->size(), QSize(300, 400));
    EXPECT_EQ(pane->tabs()->geometry(), QRect(10, 10, 280, 380));
    window->setWindowTitle(QStringLiteral("Renamed"));
    window->hide();
    window->show();
    Pump(20ms);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Renamed"));
    window->close();
}

TEST(DecisionTreePane, FirstShownWithoutAWindowItNeverTitlesOne)
{
    // Shown as a top-level widget with no hosting window, the pane still marks its title as set,
    // while its own window title stays empty.
    DecisionTreePane pane;
    pane.show();
    ASSERT_TRUE(PumpUntil([&] { return pane.isVisible(); }));
    EXPECT_TRUE(pane.isTitleSet());
    EXPECT_EQ(pane.windowTitle(), QString());
}

TEST(DecisionTreePane, ItsTabsAndButtonsDoNothing)
{
    DecisionTreePane pane;
    pane.show();
    ASSERT_TRUE(PumpUntil([&] { return pane.isVisible(); }));
    ASSERT_EQ(pane.tabs()->count(), 2);
    EXPECT_EQ(pane.tabs()->tabText(0), QStringLiteral("Builder"));
    EXPECT_EQ(pane.tabs()->tabText(1), QStringLiteral("Settings"));
    EXPECT_EQ(pane.tabs()->currentIndex(), 0);
    QStringList texts;
    // Each Builder button is clicked in turn. The icon-only one is named by its accessible name,
    // "sheet". Afterwards the pane must still be visible and still on the first tab.
    for (auto* button : pane.tabs()->widget(0)->findChildren<QPushButton*>()) {
        texts << (button->text().isEmpty() ? button->accessibleName() : button->text());
        Click(button);
    }
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Update Tree"), QStringLiteral("Import Excel"),
                                  QStringLiteral("Export to Excel"), QStringLiteral("sheet")}));
    EXPECT_TRUE(pane.isVisible());
    EXPECT_EQ(pane.tabs()->currentIndex(), 0);
    auto* hello = pane.tabs()->widget(1)->findChild<QLabel*>();
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->text(), QStringLiteral("Hello, World!"));
}

TEST(BuilderTabPage, ThePictureButtonIs25WideWithOrWithoutItsPicture)
{
    // The page is built on its own, outside a pane. The sheet button is 25 wide either way, and
    // its icon is null exactly when sheet_sample.png is missing from UIResources.
    BuilderTabPage page;
    QPushButton* sheet = nullptr;
    for (auto* button : page.findChildren<QPushButton*>()) {
        if (button->accessibleName() == QStringLiteral("sheet"))
            sheet = button;
    }
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->width(), 25);
    // Read from the program folder, installed or not.
    const bool installed = QFileInfo::exists(StaticHelper::UIResources() + QStringLiteral("/sheet_sample.png"));
    EXPECT_EQ(sheet->icon().isNull(), !installed);
}

// Each button is given at least the width its label needs, inside the page:
// in one row of the 300-wide pane the labels were cut at both ends.
TEST(BuilderTabPage, EveryButtonLabelFitsInsideThePane)
{
    DecisionTreePane pane;
    pane.show();
    ASSERT_TRUE(PumpUntil([&] { return pane.isVisible(); }));
    QWidget* page = pane.tabs()->widget(0);
    // Only buttons with text are counted: the three labelled ones. The icon-only sheet button is
    // checked for lying inside the page, but not for width.
    int labelled = 0;
    for (auto* button : page->findChildren<QPushButton*>()) {
        const QString name = button->text().isEmpty() ? button->accessibleName() : button->text();
        EXPECT_TRUE(page->rect().contains(button->geometry())) << name.toStdString();
        if (button->text().isEmpty())
            continue;
        ++labelled;
        EXPECT_GE(button->width(), button->sizeHint().width()) << name.toStdString();
    }
    EXPECT_EQ(labelled, 3);
}
