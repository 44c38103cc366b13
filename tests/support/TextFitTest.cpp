// When the script printer and the window tests call a control's text cut:
// too wide or too tall for its room, or reaching past what the window shows
// of it; never when the control shortens it with "…" or scrolls it away.
#include "TextFit.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using UserScript::ShowsCutText;
using namespace zuvo::test;

namespace {

const QString Long = QStringLiteral("Autofit large text to shape");

int TextWidth(const QWidget& widget, const QString& text)
{
    return widget.fontMetrics().horizontalAdvance(text);
}

class TextFit : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(400, 300);
    }
    void show()
    {
        window->show();
        ASSERT_TRUE(PumpUntil([&] { return window->isVisible(); }));
    }
    std::unique_ptr<QWidget> window;
};

TEST_F(TextFit, ALabelNarrowerThanItsTextIsCutAndOneWithRoomIsNot)
{
    auto* narrow = new QLabel(Long, window.get());
    narrow->setGeometry(10, 10, TextWidth(*narrow, Long) - 10, 30);
    auto* roomy = new QLabel(Long, window.get());
    roomy->setGeometry(10, 50, TextWidth(*roomy, Long) + 2, 30);
    show();
    EXPECT_TRUE(ShowsCutText(narrow));
    EXPECT_FALSE(ShowsCutText(roomy));
    EXPECT_EQ(CutTexts(window.get()), QStringList{QStringLiteral("QLabel: ") + Long});
}

TEST_F(TextFit, AWrappedLabelIsCutWhenItsLinesNeedMoreHeight)
{
    auto* label = new QLabel(Long + QLatin1Char(' ') + Long, window.get());
    label->setWordWrap(true);
    label->setGeometry(10, 10, 80, label->fontMetrics().height());
    show();
    EXPECT_TRUE(ShowsCutText(label));
    label->setFixedHeight(label->heightForWidth(80));
    EXPECT_FALSE(ShowsCutText(label));
}

TEST_F(TextFit, AControlReachingPastItsParentsEdgeIsCut)
{
    auto* pane = new QWidget(window.get());
    pane->setGeometry(0, 0, 120, 100);
    auto* box = new QCheckBox(Long, pane);
    box->setGeometry(10, 10, 400, 30);
    auto* inside = new QCheckBox(QStringLiteral("Bold"), pane);
    inside->setGeometry(10, 50, 100, 30);
    show();
    EXPECT_TRUE(ShowsCutText(box));
    EXPECT_FALSE(ShowsCutText(inside));
}

TEST_F(TextFit, AButtonTooNarrowForItsLabelIsCut)
{
    auto* button = new QPushButton(QStringLiteral("Export to Excel"), window.get());
    button->setGeometry(10, 10, 50, 30);
    auto* wide = new QPushButton(QStringLiteral("Export to Excel"), window.get());
    wide->setGeometry(10, 50, wide->sizeHint().width(), 30);
    show();
    EXPECT_TRUE(ShowsCutText(button));
    EXPECT_FALSE(ShowsCutText(wide));
}

TEST_F(TextFit, AMenuCutsItsTextUnlessItShortensIt)
{
    auto* menu = new QComboBox(window.get());
    menu->addItem(QStringLiteral("Complex Fonts In Deck"));
    menu->setGeometry(10, 10, 60, 30);
    auto* shortening = new QComboBox(window.get());
    shortening->addItem(QStringLiteral("Complex Fonts In Deck"));
    shortening->setGeometry(10, 50, 60, 30);
    show();
    EXPECT_TRUE(ShowsCutText(menu));
    // What it says it shows is what is measured: cut while that is the whole
    // text, not once it is shortened to the room.
    shortening->setProperty("shownText", shortening->currentText());
    EXPECT_TRUE(ShowsCutText(shortening));
    shortening->setProperty("shownText", QStringLiteral("C\u2026"));
    EXPECT_FALSE(ShowsCutText(shortening));
}

// Down a scroll area, a label half scrolled away is out of view, not cut;
// across one that cannot scroll sideways, a label past its edge is cut.
TEST_F(TextFit, AScrollAreaClipsOnlyWhereItCannotScroll)
{
    auto* area = new QScrollArea(window.get());
    area->setGeometry(0, 0, 200, 100);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* content = new QWidget;
    content->resize(400, 400);
    auto* halfScrolled = new QLabel(QStringLiteral("Short"), content);
    halfScrolled->setGeometry(10, 90, 100, 30);
    auto* away = new QLabel(QStringLiteral("Short"), content);
    away->setGeometry(10, 300, 100, 30);
    auto* pastTheSide = new QLabel(Long, content);
    pastTheSide->setGeometry(100, 10, 300, 30);
    area->setWidget(content);
    show();
    EXPECT_FALSE(ShowsCutText(halfScrolled));
    EXPECT_FALSE(ShowsCutText(away));
    EXPECT_TRUE(ShowsCutText(pastTheSide));
}

} // namespace
