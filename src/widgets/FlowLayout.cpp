#include "widgets/FlowLayout.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace zuvo {

FlowLayout::FlowLayout(Mode mode, double itemSpacing, QWidget* parent)
    : QLayout(parent), layoutMode(mode), padding(itemSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

FlowLayout::Arrangement FlowLayout::Arrange(const QList<QSizeF>& itemSizes, double width, double itemSpacing)
{
    Arrangement result;
    result.frames.reserve(itemSizes.size());
    double x = 0;
    double y = 0;
    double lineHeight = 0;
    bool lineStarted = false;
    for (const QSizeF& size : itemSizes) {
        const double w = size.width() + 2 * itemSpacing;
        const double h = size.height() + 2 * itemSpacing;
        // An item that ends exactly at the edge stays on the line; one wider
        // than the whole width gets a line of its own.
        if (lineStarted && x + w > width) {
            y += lineHeight;
            x = 0;
            lineHeight = 0;
        }
        result.frames.append(QRectF(x, y, w, h));
        x += w;
        lineHeight = std::max(lineHeight, h);
        lineStarted = true;
    }
    result.totalHeight = lineStarted ? y + lineHeight : 0;
    return result;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    items.append(item);
    invalidate();
}

int FlowLayout::count() const
{
    return static_cast<int>(items.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < items.size() ? items[index] : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= items.size())
        return nullptr;
    QLayoutItem* item = items.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    // It takes the whole width it is offered; in a stack, the height too.
    return layoutMode == Mode::vstack ? Qt::Horizontal | Qt::Vertical : Qt::Horizontal;
}

QList<QSizeF> FlowLayout::itemSizes() const
{
    QList<QSizeF> sizes;
    sizes.reserve(items.size());
    for (const QLayoutItem* item : items) {
        if (!item->isEmpty())
            sizes.append(QSizeF(item->sizeHint()));
    }
    return sizes;
}

int FlowLayout::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const double inner = width - margins.left() - margins.right();
    const Arrangement arrangement = Arrange(itemSizes(), inner, padding);
    return static_cast<int>(std::ceil(arrangement.totalHeight)) + margins.top() + margins.bottom();
}

int FlowLayout::minimumHeightForWidth(int width) const
{
    return layoutMode == Mode::scrollable ? heightForWidth(width) : 0;
}

QSize FlowLayout::minimumSize() const
{
    // As narrow as the widest padded item, which then has a line of its own.
    double widest = 0;
    for (const QSizeF& size : itemSizes())
        widest = std::max(widest, size.width() + 2 * padding);
    const QMargins margins = contentsMargins();
    return QSize(static_cast<int>(std::ceil(widest)) + margins.left() + margins.right(),
                 margins.top() + margins.bottom());
}

QSize FlowLayout::maximumSize() const
{
    return QSize(QLAYOUTSIZE_MAX, layoutMode == Mode::vstack ? stackHeightBound : QLAYOUTSIZE_MAX);
}

QSize FlowLayout::sizeHint() const
{
    const QSize minimum = minimumSize();
    return QSize(minimum.width(), heightForWidth(minimum.width()));
}

void FlowLayout::setGeometry(const QRect& rect)
{
    if (layoutMode == Mode::vstack) {
        // The bound follows the width: a new one has the layout around this
        // one lay it out again.
        const int bound = heightForWidth(rect.width());
        if (bound != stackHeightBound) {
            stackHeightBound = bound;
            invalidate();
        }
    }
    QLayout::setGeometry(rect);
    const QRect inner = rect.marginsRemoved(contentsMargins());
    const Arrangement arrangement = Arrange(itemSizes(), inner.width(), padding);
    int placed = 0;
    for (QLayoutItem* item : items) {
        if (item->isEmpty())
            continue;
        const QRectF frame = arrangement.frames[placed++].translated(inner.topLeft());
        const QRectF content = frame.adjusted(padding, padding, -padding, -padding);
        item->setGeometry(content.toRect());
    }
}

} // namespace zuvo
