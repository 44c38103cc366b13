// The wrapping layout: where items of given sizes go in a given width, and
// the same geometry applied to widgets.
#include "widgets/FlowLayout.h"
#include "TestSupport.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

using namespace zuvo;

namespace {

// One table row: item sizes, available width and spacing, the expected top-left of each padded
// frame and the expected total height.
struct FlowCase {
    std::string name;
    QList<QSizeF> sizes;
    double width;
    double spacing;
    QList<QPointF> origins; // of the padded frames
    double totalHeight;
};

// Lets gtest print a failing parameter by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const FlowCase& c)
{
    return out << c.name;
}

class FlowTable : public ::testing::TestWithParam<FlowCase> {};

TEST_P(FlowTable, PlacesEachItemAndMeasuresTheLines)
{
    const FlowCase& c = GetParam();
    // Arrange works on sizes alone, with no widgets, and returns one frame per item plus the
    // height of all its lines.
    const FlowLayout::Arrangement arrangement = FlowLayout::Arrange(c.sizes, c.width, c.spacing);
    ASSERT_EQ(arrangement.frames.size(), c.origins.size());
    for (qsizetype i = 0; i < c.origins.size(); ++i) {
        EXPECT_EQ(arrangement.frames[i].topLeft(), c.origins[i]) << "item " << i;
        // Each frame is the item grown by spacing on every side, so a 10×10 item with spacing 4
        // gets an 18×18 frame.
        EXPECT_EQ(arrangement.frames[i].size(), c.sizes[i] + QSizeF(2 * c.spacing, 2 * c.spacing)) << "item " << i;
    }
    EXPECT_EQ(arrangement.totalHeight, c.totalHeight);
}

// Worked rows: 40 plus 60 ends exactly at 100 and still fits; a too-wide first item stays at the
// corner and the next wraps below it; after a too-wide 12-high item the next starts at 10 plus 12,
// that is 22; three items padded to 20 fill 60 and the fourth wraps to 20; a line is as tall as
// its tallest item wherever it stands; a zero width stacks every item, 10 plus 20 making 30. Names
// must be letters, digits and underscores for gtest.
INSTANTIATE_TEST_SUITE_P(
    Flow, FlowTable,
    ::testing::Values(
        FlowCase{"NothingIsZeroHigh", {}, 100, 4, {}, 0},
        FlowCase{"OneItemAtTheCorner", {{10, 10}}, 100, 0, {{0, 0}}, 10},
        FlowCase{"AnItemEndingAtTheEdgeStaysOnTheLine", {{40, 10}, {60, 10}, {10, 10}}, 100, 0,
                 {{0, 0}, {40, 0}, {0, 10}}, 20},
        FlowCase{"ATooWideFirstItemStaysAtTheCorner", {{150, 10}, {20, 10}}, 100, 0, {{0, 0}, {0, 10}}, 20},
        FlowCase{"ATooWideItemGetsALineOfItsOwn", {{20, 10}, {150, 12}, {20, 10}}, 100, 0,
                 {{0, 0}, {0, 10}, {0, 22}}, 32},
        // The next line starts below the tallest item of the line before.
        FlowCase{"ALineIsAsTallAsItsTallestItem", {{30, 30}, {30, 50}, {30, 20}, {30, 10}}, 90, 0,
                 {{0, 0}, {30, 0}, {60, 0}, {0, 50}}, 60},
        FlowCase{"TheTallestItemMayComeLast", {{30, 10}, {30, 40}, {50, 10}}, 60, 0, {{0, 0}, {30, 0}, {0, 40}}, 50},
        // Spacing pads every item on all sides: neighbours are twice apart.
        FlowCase{"SpacingPadsEachItem", {{10, 10}, {10, 10}}, 100, 4, {{0, 0}, {18, 0}}, 18},
        FlowCase{"PaddedWidthsDecideTheWrap", {{10, 10}, {10, 10}, {10, 10}, {10, 10}}, 60, 5,
                 {{0, 0}, {20, 0}, {40, 0}, {0, 20}}, 40},
        FlowCase{"NoWidthPutsEachItemOnALine", {{10, 10}, {10, 20}}, 0, 0, {{0, 0}, {0, 10}}, 30}),
    [](const auto& testInfo) { return testInfo.param.name; });

// A fixed-size label with no parent; adding it to a layout gives it the layout's widget as parent.
QWidget* Item(QSize size)
{
    auto* item = new QLabel;
    item->setFixedSize(size);
    return item;
}

TEST(FlowLayoutWidgets, ItemsGoWhereTheArrangementSaysInsideTheSpacing)
{
    QWidget host;
    auto* layout = new FlowLayout(FlowLayout::Mode::scrollable, 5, &host);
    QWidget* a = Item(QSize(40, 20));
    QWidget* b = Item(QSize(40, 30));
    QWidget* c = Item(QSize(40, 20));
    layout->addWidget(a);
    layout->addWidget(b);
    layout->addWidget(c);
    EXPECT_TRUE(layout->hasHeightForWidth());
    // Padded by 5 on each side the items are 50 wide, so a and b end exactly at 100 and c wraps,
    // while 150 takes all three.
    EXPECT_EQ(layout->heightForWidth(100), 40 + 30);   // two lines: 40 high (b), then 30 (c)
    EXPECT_EQ(layout->heightForWidth(150), 40);        // all three on one line
    EXPECT_EQ(layout->minimumSize().width(), 50);      // the widest padded item

    host.resize(100, layout->heightForWidth(100));
    host.show();
    zuvo::test::PumpUntil([&] { return a->isVisible(); });
    // Widgets sit inside their frames by the spacing: b's frame starts at 50, so b is at 55, and
    // the second line starts at 40, so c is at 45.
    EXPECT_EQ(a->geometry(), QRect(5, 5, 40, 20));
    EXPECT_EQ(b->geometry(), QRect(55, 5, 40, 30));
    EXPECT_EQ(c->geometry(), QRect(5, 45, 40, 20));
}

TEST(FlowLayoutWidgets, InAScrollAreaTheContentIsAsHighAsItsLines)
{
    QScrollArea area;
    area.setWidgetResizable(true);
    area.setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* layout = new FlowLayout(FlowLayout::Mode::scrollable, 4, content);
    for (int i = 0; i < 12; ++i)
        layout->addWidget(Item(QSize(32, 32)));
    area.setWidget(content);
    // Adding the scroll bar width keeps the viewport at 160 once three 40-high lines overflow the
    // 100-high area.
    area.resize(160 + area.verticalScrollBar()->sizeHint().width(), 100);
    area.show();
    // 40 wide padded: four a line in 160, three lines of 40.
    ASSERT_TRUE(zuvo::test::PumpUntil([&] { return content->height() == 120; }))
        << content->width() << "x" << content->height();
    EXPECT_EQ(layout->minimumHeightForWidth(content->width()), 120); // never squeezed
}

TEST(FlowLayoutWidgets, AStackLayoutMayBeSqueezed)
{
    QWidget host;
    auto* layout = new FlowLayout(FlowLayout::Mode::vstack, 4, &host);
    layout->addWidget(Item(QSize(32, 32)));
    EXPECT_EQ(layout->heightForWidth(100), 40);
    // Unlike scrollable mode, a stack reports a zero minimum height and expands vertically, so its
    // parent may squeeze it.
    EXPECT_EQ(layout->minimumHeightForWidth(100), 0);
    EXPECT_TRUE(layout->expandingDirections() & Qt::Vertical);
}

TEST(FlowLayoutWidgets, AStackLayoutTakesNoMoreHeightThanItsItems)
{
    QWidget host;
    auto* column = new QVBoxLayout(&host);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* layout = new FlowLayout(FlowLayout::Mode::vstack, 4);
    column->addLayout(layout);
    for (int i = 0; i < 3; ++i)
        layout->addWidget(Item(QSize(32, 32)));
    auto* below = new QWidget;
    below->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    column->addWidget(below);

    // 40 wide padded: two a line in 100, two lines of 40.
    host.resize(100, 400);
    host.show();
    // The expanding sibling takes the spare height, so the stack keeps just the height of its
    // lines and the sibling starts right under them.
    ASSERT_TRUE(zuvo::test::PumpUntil([&] { return layout->geometry().height() == 80; }))
        << layout->geometry().height();
    EXPECT_EQ(below->y(), 80);

    // Wider, all three go on one line and the layout gets shorter with them.
    host.resize(200, 400);
    ASSERT_TRUE(zuvo::test::PumpUntil([&] { return layout->geometry().height() == 40; }))
        << layout->geometry().height();
    EXPECT_EQ(below->y(), 40);
}

TEST(FlowLayoutWidgets, ARemovedItemLeavesNoGap)
{
    QWidget host;
    auto* layout = new FlowLayout(FlowLayout::Mode::scrollable, 0, &host);
    QWidget* first = Item(QSize(30, 10));
    QWidget* second = Item(QSize(30, 10));
    layout->addWidget(first);
    layout->addWidget(second);
    host.resize(100, 10);
    host.show();
    delete first; // the layout lets go of a deleted widget
    // Pumps until the layout has moved the second item into the freed corner.
    zuvo::test::PumpUntil([&] { return second->pos() == QPoint(0, 0); });
    EXPECT_EQ(layout->count(), 1);
    EXPECT_EQ(second->pos(), QPoint(0, 0));
}

} // namespace
