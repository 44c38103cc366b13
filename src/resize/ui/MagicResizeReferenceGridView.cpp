/*
 * Builds the nine-square reference-point picker: a bold label above a 3x3 grid of GridItemView
 * buttons. Each square's value is the union of its row's YAxisItems member and its column's
 * XAxisItems member. A click goes through clicked(), which updates the selection, repaints every
 * square and emits selectedItemChanged. Hover changes and selection changes call describe(), which
 * publishes the state as the "zuvoState" property. Squares read the grid's current selection
 * whenever they paint, so only the grid stores it.
 */
#include "resize/ui/MagicResizeReferenceGridView.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace zuvo {

namespace {

constexpr int SidePadding = 10;

QString AxisName(RelativePosEnum member)
{
    if (member == RelativePosEnum::Left)
        return QStringLiteral("Left");
    if (member == RelativePosEnum::Middle)
        return QStringLiteral("Middle");
    if (member == RelativePosEnum::Right)
        return QStringLiteral("Right");
    if (member == RelativePosEnum::Top)
        return QStringLiteral("Top");
    if (member == RelativePosEnum::Center)
        return QStringLiteral("Center");
    // Any value not matched above is named "Bottom".
    return QStringLiteral("Bottom");
}

} // namespace

MagicResizeReferenceGridView::GridItemView::GridItemView(RelativePosEnum val, MagicResizeReferenceGridView* grid)
    : QAbstractButton(grid), value(val), grid(grid)
{
    // The raw value makes each square's object name distinct.
    setObjectName(QStringLiteral("gridItem%1").arg(val.rawValue));
    setAccessibleName(ItemName(val));
    setFixedSize(itemSize, itemSize);
    // The squares never take keyboard focus.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    // The lambda runs in the grid's context, so the connection ends when the grid is destroyed.
    connect(this, &QAbstractButton::clicked, grid, [this] { this->grid->clicked(value); });
}

QColor MagicResizeReferenceGridView::GridItemView::getColor() const
{
    return FillColor(value, grid->selectedItem(), hovered);
}

void MagicResizeReferenceGridView::GridItemView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), getColor());
    // A one-point border inside the edge, in every state.
    QColor border(Qt::gray);
    border.setAlphaF(0.5);
    painter.setPen(QPen(border, 1));
    // The half-pixel inset puts the one-pixel line on pixel centres, so the whole border stays
    // inside the square.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void MagicResizeReferenceGridView::GridItemView::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    hovered = true;
    update();
    // The published state depends on hovered, so it is refreshed after hovered changes.
    grid->describe();
}

void MagicResizeReferenceGridView::GridItemView::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    hovered = false;
    update();
    grid->describe();
}

QColor MagicResizeReferenceGridView::FillColor(RelativePosEnum val, RelativePosEnum selected, bool hovered)
{
    // Selection wins over hover: a hovered selected square keeps the selected colour.
    if (val == selected)
        return selectedColor;
    if (hovered)
        return hoveredColor;
    return QColor(Qt::white);
}

QString MagicResizeReferenceGridView::ItemName(RelativePosEnum val)
{
    QString vertical;
    QString horizontal;
    // If a value held two members of an axis, the later one would win. Top|Left is named "Top
    // Left".
    for (RelativePosEnum member : RelativePosEnum::YAxisItems) {
        if (val.contains(member))
            vertical = AxisName(member);
    }
    for (RelativePosEnum member : RelativePosEnum::XAxisItems) {
        if (val.contains(member))
            horizontal = AxisName(member);
    }
    // A value with no vertical member gets a name that starts with a space.
    return vertical + QLatin1Char(' ') + horizontal;
}

MagicResizeReferenceGridView::MagicResizeReferenceGridView(RelativePosEnum selectedItem, QWidget* parent)
    : QWidget(parent), selected(selectedItem)
{
    setObjectName(QStringLiteral("referenceGrid"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QString::fromLatin1(Label), this);
    label->setObjectName(QStringLiteral("referenceLabel"));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    column->addWidget(label, 0, Qt::AlignLeft);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(SidePadding, 0, SidePadding, 0);
    grid->setHorizontalSpacing(itemSpacing);
    grid->setVerticalSpacing(itemSpacing);
    std::size_t index = 0;
    // Row-major fill: squares[5] is row 1, column 2, which is YAxisItems[1] | XAxisItems[2].
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            auto* square =
                new GridItemView(RelativePosEnum::YAxisItems[row] | RelativePosEnum::XAxisItems[col], this);
            squares[index++] = square;
            grid->addWidget(square, row, col);
        }
    }
    auto* gridRow = new QHBoxLayout;
    gridRow->setContentsMargins(0, 0, 0, 0);
    gridRow->addLayout(grid);
    // The stretch keeps the grid at its fixed size, flush left under the label.
    gridRow->addStretch();
    column->addLayout(gridRow);
    // Publishes the initial selection before any hover.
    describe();
}

void MagicResizeReferenceGridView::setSelectedItem(RelativePosEnum value)
{
    // The same value again repaints nothing and leaves the published state unchanged.
    if (value == selected)
        return;
    selected = value;
    // Both the old and the new selected square change colour; repainting all nine covers both
    // without tracking them.
    for (GridItemView* square : squares)
        square->update();
    describe();
}

MagicResizeReferenceGridView::GridItemView* MagicResizeReferenceGridView::item(RelativePosEnum val) const
{
    for (GridItemView* square : squares) {
        if (square->val() == val)
            return square;
    }
    // nullptr when no square carries that exact union, for example a single axis member.
    return nullptr;
}

void MagicResizeReferenceGridView::clicked(RelativePosEnum value)
{
    setSelectedItem(value);
    // Emitted on every click, even when the clicked square was already selected.
    emit selectedItemChanged(value);
}

// What a reader of the window (the demo's script) sees of the squares.
void MagicResizeReferenceGridView::describe()
{
    QString selectedName = QStringLiteral("none");
    QString hoveredName = QStringLiteral("none");
    for (GridItemView* square : squares) {
        if (square == nullptr)
            continue;
        if (square->val() == selected)
            selectedName = square->accessibleName();
        if (square->isHovered())
            hoveredName = square->accessibleName();
    }
    // For example "reference point selected Top Left, hovered none".
    setProperty("zuvoState", QStringLiteral("reference point selected %1, hovered %2").arg(selectedName, hoveredName));
}

} // namespace zuvo
