/*
 * Provides a spinner widget and a scroll area that keeps child widgets only for tiles near the
 * visible rows. The grid knows only a count and fixed metrics. setCount sizes the canvas and drops
 * every tile. realize runs after each resize, scroll, show and count change. It deletes tiles
 * outside the visible rows plus one row either side, and asks the factory for the missing ones,
 * placed by tileRect from their index alone.
 */
#include "templates/ui/LazyTileGrid.h"

#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace zuvo {

BusyIndicator::BusyIndicator(QWidget* parent)
    : QWidget(parent), timer(new QTimer(this))
{
    setProperty("zuvoState", QStringLiteral("spinner"));
    setProperty("zuvoBusy", true);
    setMinimumSize(32, 32);
    // Each 50 ms tick turns the arc 30 degrees, one full turn in 600 ms; the timer runs only while
    // the widget is shown.
    timer->setInterval(50);
    connect(timer, &QTimer::timeout, this, [this] {
        angle = (angle + 30) % 360;
        update();
    });
}

void BusyIndicator::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    timer->start();
}

void BusyIndicator::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    timer->stop();
}

void BusyIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = std::min(width(), height()) - 6;
    const QRectF box((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    painter.setPen(QPen(palette().color(QPalette::Mid), 3));
    painter.drawEllipse(box);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 3));
    // Qt measures angles in sixteenths of a degree and negative values run clockwise, so the
    // quarter arc moves clockwise.
    painter.drawArc(box, -angle * 16, 90 * 16);
}

LazyTileGrid::LazyTileGrid(Metrics metrics, Factory factory, QWidget* parent)
    : QScrollArea(parent), metrics(metrics), factory(std::move(factory)), canvas(new QWidget)
{
    setWidget(canvas);
    // Not resizable, so the canvas keeps the size setCount gives it and the scroll range follows
    // from that size.
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setCount(0);
}

QRect LazyTileGrid::tileRect(int index) const
{
    // Tiles are laid out row by row: with two columns of 300 and spacing 10, index 3 is row 1,
    // column 1, at x = inset + 310.
    const int row = index / metrics.columns;
    const int column = index % metrics.columns;
    return QRect(metrics.inset + column * (metrics.columnWidth + metrics.columnSpacing),
                 metrics.inset + row * (metrics.tileHeight + metrics.rowSpacing), metrics.columnWidth,
                 metrics.tileHeight);
}

void LazyTileGrid::setCount(int count)
{
    // Every tile goes, even when the count is unchanged; realize asks the factory for them again.
    for (auto& [index, tile] : tiles) {
        tile->hide();
        // Later: the tile may be the one whose click changed the list.
        tile->deleteLater();
    }
    tiles.clear();
    tileCount = std::max(0, count);
    // Rounded up: 5 tiles in 2 columns need 3 rows.
    const int rows = (tileCount + metrics.columns - 1) / metrics.columns;
    const int width = 2 * metrics.inset + metrics.columns * metrics.columnWidth
                      + (metrics.columns - 1) * metrics.columnSpacing;
    const int height = 2 * metrics.inset + rows * metrics.tileHeight + std::max(0, rows - 1) * metrics.rowSpacing;
    canvas->setFixedSize(width, height);
    realize();
}

QWidget* LazyTileGrid::tileAt(int index) const
{
    auto it = tiles.find(index);
    return it == tiles.end() ? nullptr : it->second;
}

std::pair<int, int> LazyTileGrid::visibleRange() const
{
    if (tileCount == 0)
        return {0, 0};
    const int top = verticalScrollBar()->value();
    const int bottom = top + viewport()->height();
    const int rowPitch = metrics.tileHeight + metrics.rowSpacing;
    // Adding rowSpacing makes a top that falls in the gap below a row skip that row. With inset
    // and rowSpacing 0, tileHeight 250, top 300 and a 400-high viewport, rows 1 to 2 are visible.
    // With two columns that gives first 2 and last 6, capped at tileCount.
    const int firstRow = std::max(0, (top - metrics.inset + metrics.rowSpacing) / rowPitch);
    const int lastRow = std::max(firstRow, (bottom - metrics.inset - 1) / rowPitch);
    const int first = std::min(tileCount, firstRow * metrics.columns);
    const int last = std::min(tileCount, (lastRow + 1) * metrics.columns);
    return {first, last};
}

void LazyTileGrid::scrollToIndex(int index)
{
    // The index is clamped to the existing tiles. realize also runs here, since setting an
    // unchanged value scrolls nothing.
    verticalScrollBar()->setValue(tileRect(std::clamp(index, 0, std::max(0, tileCount - 1))).top() - metrics.inset);
    realize();
}

void LazyTileGrid::realize()
{
    auto [first, last] = visibleRange();
    // One row either side, so a small scroll shows tiles already made.
    first = std::max(0, first - metrics.columns);
    last = std::min(tileCount, last + metrics.columns);
    for (auto it = tiles.begin(); it != tiles.end();) {
        // Tiles outside the window are hidden at once and deleted later, as in setCount.
        if (it->first < first || it->first >= last) {
            it->second->hide();
            it->second->deleteLater();
            it = tiles.erase(it);
        } else {
            ++it;
        }
    }
    for (int index = first; index < last; ++index) {
        if (tiles.count(index) > 0)
            continue;
        // A null from the factory leaves a gap that the next realize asks for again.
        QWidget* tile = factory(index, canvas);
        if (tile == nullptr)
            continue;
        tile->setGeometry(tileRect(index));
        tile->show();
        tiles[index] = tile;
    }
}

void LazyTileGrid::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    realize();
}

void LazyTileGrid::scrollContentsBy(int dx, int dy)
{
    QScrollArea::scrollContentsBy(dx, dy);
    realize();
}

void LazyTileGrid::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    realize();
}

} // namespace zuvo
