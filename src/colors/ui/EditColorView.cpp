/*
 * Builds the Edit Colors panel: a slide-range row, three "Apply on" check boxes, a scrolling flow
 * of colour cells and a row for the new colour, with the swatch, the hex field and Apply. Every
 * control writes into the EditColorModel held in state and then calls modelChanged. modelChanged
 * asks state.items() for the colours to list, publishes their counts, unticks and hides cells
 * whose count is zero, and rebuilds the flow only when the order of cells changed. The constructor
 * makes one cell per model item, and cells keys them by item pointer. The new colour reaches state
 * from the hex field, from the palette sheet or from a cell's Use Color. showSelectedColor then
 * mirrors it in the swatch and the field.
 */
#include "colors/ui/EditColorView.h"

#include "colors/ui/ColorPaletteView.h"
#include "helpers/ColorExtensions.h"
#include "platform/View.h"
#include "widgets/FlowLayout.h"
#include "widgets/SectionBand.h"
#include "widgets/SlideRangeRow.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>

namespace zuvo {

namespace {

constexpr int BandOverhang = 20;
// The colour list holder is fixed at ListWidth plus two insets, 660 + 2 × 10 = 680 points.
constexpr int ListWidth = 660;
constexpr int ListInset = 10;

// The new colour's swatch: a plain square of the colour.
class ColorSquare : public QAbstractButton {
public:
    explicit ColorSquare(QWidget* parent) : QAbstractButton(parent)
    {
        // The swatch is a fixed 35 × 35 square.
        setFixedSize(35, 35);
        setCursor(Qt::PointingHandCursor);
        // NoFocus leaves the keyboard focus on the hex field when the swatch is clicked.
        setFocusPolicy(Qt::NoFocus);
    }
    void setColor(const QColor& c)
    {
        color = c;
        setAccessibleName(QStringLiteral("new color"));
        // The zuvoState property is the swatch's self-description and is rewritten with each
        // colour set.
        setProperty("zuvoState", QStringLiteral("new color ") + HexString(c));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The whole widget is filled with the colour, with no border.
        painter.fillRect(rect(), color);
    }

private:
    QColor color;
};

} // namespace

EditColorItemView::EditColorItemView(EditColorItemRef item, QWidget* parent)
    : QAbstractButton(parent), colorItem(std::move(item))
{
    // The cell is fixed at size × size (50 × 50) and matches sizeHint.
    setFixedSize(size, size);
    setFocusPolicy(Qt::NoFocus);
    // The accessible name is set once from the item's colour; only the tick and the count change
    // later, and describe() covers those.
    setAccessibleName(HexString(colorItem->Color));
    // The tick is the item's: the cell only changes the item.
    connect(this, &QAbstractButton::clicked, this, [this] { colorItem->setChecked(!colorItem->isChecked()); });
    // Ticks changed from anywhere, including modelChanged unticking hidden colours, refresh the
    // description and redraw the box.
    connect(colorItem.get(), &EditColorItemModel::isCheckedChanged, this, [this] {
        describe();
        update();
    });
    // A new published count changes the number drawn in the middle, so the cell is described and
    // painted again.
    connect(colorItem.get(), &EditColorItemModel::countPublishedChanged, this, [this] {
        describe();
        update();
    });
    describe();
}

void EditColorItemView::describe()
{
    // For example "cell <hex> count 3 ticked"; the " ticked" suffix appears only while the item is
    // checked.
    setProperty("zuvoState", QStringLiteral("cell %1 count %2%3")
                                 .arg(HexString(colorItem->Color))
                                 .arg(colorItem->countPublished())
                                 .arg(colorItem->isChecked() ? QStringLiteral(" ticked") : QString()));
}

QRect EditColorItemView::checkBoxRect() const
{
    QStyleOptionButton option;
    option.initFrom(this);
    const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    // Only the size of the style's indicator is used, and it is placed at (2, 2), so the box sits
    // at the top-left corner whatever offset the style gives.
    return QRect(QPoint(2, 2), indicator.size());
}

void EditColorItemView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), colorItem->Color);
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = checkBoxRect();
    // The box's on or off state comes from the item's tick on every paint, not from the button's
    // own checked state.
    option.state |= colorItem->isChecked() ? QStyle::State_On : QStyle::State_Off;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
    // The count's colour follows the item's useBlackFont, black or white on the square.
    painter.setPen(colorItem->useBlackFont() ? Qt::black : Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, QString::number(colorItem->countPublished()));
}

void EditColorItemView::contextMenuEvent(QContextMenuEvent* event)
{
    openContextMenu(event->pos());
    event->accept();
}

void EditColorItemView::openContextMenu(QPoint at)
{
    auto* menu = new QMenu(this);
    // The menu deletes itself once closed, so repeated right clicks don't pile up menus under the
    // cell.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* use = menu->addAction(tr("Use Color"));
    // The cell only emits its colour; EditColorView connects this to set the new colour.
    connect(use, &QAction::triggered, this, [this] { emit useColor(colorItem->Color); });
    // popup() returns at once; the menu runs in the normal event loop.
    menu->popup(mapToGlobal(at));
}

EditColorView::EditColorView(EditColorModel model, QWidget* parent) : QWidget(parent), state(std::move(model))
{
    setObjectName(QStringLiteral("EditColorView"));
    setWindowTitle(tr("Edit Colors"));
    setFixedSize(Width, Height);
    auto* column = new BandedColumnLayout(this);
    column->setContentsMargins(20, 15, 20, 15);

    range = new SlideRangeRow(this);
    // The row starts from the model's range choice, its bounds and the deck's minimum and maximum
    // slide numbers.
    range->setRange(state.slideRangeRadio, state.startSlide, state.endSlide, state.MinSlideNB, state.MaxSlideNB);
    connect(range, &SlideRangeRow::rangeChanged, this,
            [this](SlideRangeRadioEnum choice, std::int64_t start, std::int64_t end) {
                state.slideRangeRadio = choice;
                state.startSlide = start;
                state.endSlide = end;
                modelChanged();
            });
    column->addWidget(range);

    auto* applyOn = new QHBoxLayout;
    applyOn->addWidget(new QLabel(tr("Apply on:"), this));
    fill = new QCheckBox(tr("Shape Fill"), this);
    outline = new QCheckBox(tr("Shape Outline"), this);
    text = new QCheckBox(tr("Font Colors"), this);
    fill->setChecked(state.shapeFillChkBox);
    outline->setChecked(state.shapeOutlineChkBox);
    text->setChecked(state.fontColorsChkBox);
    for (QCheckBox* box : {fill, outline, text}) {
        applyOn->addWidget(box);
        // Each box's handler rereads all three boxes, so one handler serves every box and the
        // model always gets the full set.
        connect(box, &QCheckBox::toggled, this, [this] {
            state.shapeFillChkBox = fill->isChecked();
            state.shapeOutlineChkBox = outline->isChecked();
            state.fontColorsChkBox = text->isChecked();
            modelChanged();
        });
    }
    applyOn->addStretch(1);
    column->addLayout(applyOn);

    column->addWidget(new SectionBand(tr("Select colors to change"), BandOverhang, this));
    auto* inDeck = new QLabel(tr("Colors in Deck"), this);
    QFont bold = inDeck->font();
    bold.setBold(true);
    inDeck->setFont(bold);
    column->addWidget(inDeck);

    scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("colorList"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    // widgetResizable with a fixed-width holder lets the holder grow in height with the flow,
    // while the horizontal scroll bar stays off.
    scroll->setWidgetResizable(true);
    listHolder = new QWidget;
    listHolder->setContentsMargins(ListInset, 0, ListInset, 0);
    flow = new FlowLayout(FlowLayout::Mode::scrollable, flowLayoutDefaultItemSpacing, listHolder);
    flow->setContentsMargins(ListInset, 0, ListInset, 0);
    // The insets are set on both the holder and the flow, so cells start 20 points in from each
    // side; 680 − 40 leaves 640 for the cells.
    listHolder->setFixedWidth(ListWidth + 2 * ListInset);
    scroll->setWidget(listHolder);
    column->addWidget(scroll, 1);
    // One cell per item in allItems, made once and kept. Each starts hidden, and modelChanged
    // shows those that are listed.
    for (const EditColorItemRef& item : state.allItems) {
        auto* cell = new EditColorItemView(item, listHolder);
        cell->hide();
        connect(cell, &EditColorItemView::useColor, this, [this](const QColor& color) {
            state.setSelectedColor(color);
            showSelectedColor();
        });
        // Keyed by the item's raw pointer; modelChanged looks cells up with at(), so every item
        // that items() returns must be one of allItems.
        cells.emplace(item.get(), cell);
    }

    column->addWidget(new SectionBand(tr("Select the new color to set (or right click on colors above to set)"),
                                      BandOverhang, this));
    auto* newColor = new QHBoxLayout;
    newColor->addStretch(1);
    auto* square = new ColorSquare(this);
    swatch = square;
    newColor->addWidget(swatch);
    // Clicking the swatch opens the palette sheet over the hosting window.
    connect(swatch, &QAbstractButton::clicked, this, [this] { OpenColorPallete(); });
    newColor->addWidget(new QLabel(QStringLiteral("#"), this));
    hex = new QLineEdit(this);
    hex->setObjectName(QStringLiteral("hexField"));
    hex->setAccessibleName(QStringLiteral("#"));
    hex->setFixedWidth(70);
    hex->setPlaceholderText(QString());
    // textEdited fires only for the user's typing, so the setText in showSelectedColor does not
    // loop back into the model.
    connect(hex, &QLineEdit::textEdited, this, [this](const QString& typed) {
        state.setSelectedColorHex(typed);
        showSelectedColor();
    });
    newColor->addWidget(hex);
    apply = new QPushButton(tr("Apply"), this);
    // Apply is not an auto-default button; only a click or its clicked signal runs Apply().
    apply->setAutoDefault(false);
    connect(apply, &QPushButton::clicked, this, [this] { Apply(); });
    newColor->addWidget(apply);
    newColor->addStretch(1);
    column->addLayout(newColor);
    column->addStretch(0);

    // The swatch and the field get the model's colour first; then the first modelChanged fills and
    // shows the list.
    showSelectedColor();
    modelChanged();
}

QList<EditColorItemView*> EditColorView::visibleCells() const
{
    // A copy of shownOrder, so callers get the listed cells in the flow's order.
    return QList<EditColorItemView*>(shownOrder.begin(), shownOrder.end());
}

EditColorItemView* EditColorView::cell(const QColor& color) const
{
    for (const auto& [item, view] : cells) {
        // Colours are matched by hex text. If two items share a hex, the first in the map's
        // pointer order is returned; no match gives nullptr.
        if (HexString(item->Color) == HexString(color))
            return view;
    }
    return nullptr;
}

void EditColorView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show sets the window title and the focus; later shows leave the focus where
    // the user put it.
    if (titleSet)
        return;
    titleSet = true;
    if (const QPointer<CustomZuvoWindow> window = View::hostingWindow(this))
        window->setWindowTitle(tr("Edit Colors"));
    // The one text field: typing goes to the new colour.
    hex->setFocus(Qt::OtherFocusReason);
}

void EditColorView::modelChanged()
{
    // items() gives the colours to list under the current range and roles, in the order the flow
    // will show them.
    const std::vector<EditColorItemRef> visible = state.items();
    std::vector<EditColorItemView*> order;
    order.reserve(visible.size());
    for (const EditColorItemRef& item : visible) {
        // The count of each listed item is copied to its published count, which the cell draws and
        // describes.
        item->setCountPublished(item->count);
        // at() throws if items() returns an item with no cell.
        order.push_back(cells.at(item.get()));
    }
    // A colour that leaves the list loses its tick.
    for (const auto& [item, view] : cells) {
        // Every cell with a count of zero is unticked and hidden, listed or not, so a tick never
        // stays on a colour that cannot be seen.
        if (item->count == 0) {
            // The map key is a const pointer, but the item belongs to the model and may be
            // changed; the cast only strips the key's const.
            const_cast<EditColorItemModel*>(item)->setChecked(false);
            view->hide();
        }
    }
    // The layout is rebuilt only when the list of cells or their order changed; the same cells in
    // the same order leave the flow untouched.
    if (order != shownOrder) {
        // Deleting a taken layout item does not delete its widget, so the cells survive and are
        // added again below.
        while (QLayoutItem* old = flow->takeAt(0))
            delete old;
        for (EditColorItemView* view : order) {
            flow->addWidget(view);
            // Cells are shown as they are added back, since each started hidden.
            view->show();
        }
        shownOrder = std::move(order);
    }
    describe();
}

void EditColorView::showSelectedColor()
{
    // The cast holds because swatch is always the ColorSquare made in the constructor.
    static_cast<ColorSquare*>(swatch)->setColor(state.selectedColor);
    // The text is rewritten only when it differs, so typing is not disturbed. The cursor is
    // clamped to the new length: at position 6 with a 3-character hex, it goes to 3.
    if (hex->text() != state.selectedColorHex) {
        const int cursor = std::min<int>(hex->cursorPosition(), int(state.selectedColorHex.size()));
        hex->setText(state.selectedColorHex);
        hex->setCursorPosition(cursor);
    }
}

void EditColorView::describe()
{
    // For example "12 of 30 colours listed": listed cells against all cells made.
    setProperty("zuvoState", QStringLiteral("%1 of %2 colours listed").arg(shownOrder.size()).arg(cells.size()));
}

void EditColorView::OpenColorPallete()
{
    // With no hosting window there is nothing to open the sheet over, and the click does nothing.
    const QPointer<CustomZuvoWindow> window = View::hostingWindow(this);
    if (window == nullptr)
        return;
    // The handler runs only when the palette closes, later; the weak pointer lets it do nothing if
    // this view was destroyed meanwhile.
    QPointer<EditColorView> self(this);
    ColorPaletteView::ShowAsSheet(
        window, state.themeColors,
        [self](QColor color) {
            if (self.isNull())
                return;
            self->state.setSelectedColor(color);
            self->showSelectedColor();
        },
        state.getSelectedColor());
}

void EditColorView::Apply()
{
    // The model fills its result before the window closes; closing any other way skips this.
    state.Apply();
    if (const QPointer<CustomZuvoWindow> window = View::hostingWindow(this))
        window->close();
}

} // namespace zuvo
