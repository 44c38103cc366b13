// The refer-or-add pop-up: its fixed size, its painted panel and its two
// buttons that do nothing.
#include "sharing/ui/ReferOrAddPopUp.h"
#include "TestSupport.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

// The size is checked only after the pop-up is visible, and that wait is asserted, so a pop-up
// that never shows stops the test here instead of failing on size.
TEST(ReferOrAddPopUp, KeepsItsSizeWhateverItsText)
{
    ReferOrAddPopUp popUp;
    popUp.show();
    ASSERT_TRUE(PumpUntil([&] { return popUp.isVisible(); }));
    EXPECT_EQ(popUp.size(), QSize(522, 170));
    auto* question = popUp.findChild<QLabel*>();
    ASSERT_NE(question, nullptr);
    // A 200-character line would widen any layout driven by its label; adjustSize then recomputes,
    // so an unchanged 522 by 170 shows the size is fixed.
    question->setText(QString(200, QLatin1Char('x')));
    popUp.adjustSize();
    Pump();
    EXPECT_EQ(popUp.size(), QSize(522, 170));
}

TEST(ReferOrAddPopUp, PaintsItsPanelWithRoundedCorners)
{
    ReferOrAddPopUp popUp;
    QImage image(popUp.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    popUp.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    EXPECT_EQ(image.pixelColor(261, 5), ReferOrAddPopUp::backColor()); // top edge, middle
    EXPECT_EQ(image.pixelColor(5, 85), ReferOrAddPopUp::backColor());  // left edge, middle
    // With a 25-point radius the corner arc is centred at (25, 25); (1, 1) lies about 34 points
    // from it, outside the panel, and (520, 168) mirrors this from (497, 145) at the opposite
    // corner.
    EXPECT_EQ(image.pixelColor(1, 1).alpha(), 0);                      // outside the 25-point corner
    EXPECT_EQ(image.pixelColor(520, 168).alpha(), 0);
}

TEST(ReferOrAddPopUp, ItsButtonsChangeNothing)
{
    ReferOrAddPopUp popUp;
    popUp.show();
    ASSERT_TRUE(PumpUntil([&] { return popUp.isVisible(); }));
    const auto buttons = popUp.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("Refer zuvo"));
    EXPECT_EQ(buttons[1]->text(), QStringLiteral("Add Teammate"));
    // Counting visible windows before and after the clicks shows that neither button opened a
    // window or dialog.
    const int windowsBefore = static_cast<int>(VisibleWindows().size());
    for (QPushButton* button : buttons) {
        Click(button);
        Pump(50ms);
    }
    EXPECT_TRUE(popUp.isVisible());
    EXPECT_EQ(static_cast<int>(VisibleWindows().size()), windowsBefore);
}
