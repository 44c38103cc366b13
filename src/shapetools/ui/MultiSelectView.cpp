/*
 * Builds the multi-selection pane, a list of the host's selected shapes drawn by a custom
 * delegate, and the static MultiSelectPane that starts and ends it. MultiSelectManager::Activate
 * supplies the shared MultiSelectModel; the pane only shows it and sends requests back through
 * requestRemoval, with -1 from Clear All and a row index from a row's X. Closing runs the
 * deactivate ribbon command on the main thread, stops the key event monitor and empties the search
 * bar's state. The latest view and window sit in file-level statics so a new activation closes the
 * previous window first.
 */
#include "shapetools/ui/MultiSelectView.h"

#include "commands/RibbonItem.h"
#include "core/MainThread.h"
#include "platform/KeyEventMonitor.h"
#include "platform/View.h"
#include "searchbar/MultiSelectionState.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

namespace zuvo {

namespace {

// Every row is 28 high; the delegate's sizeHint ignores the content.
constexpr int RowHeight = 28;
// Horizontal inset at both row ends and the gap between the row's parts.
constexpr int RowPadding = 6;
constexpr int RemoveWidth = 28;

// Draws a row as "Slide N:", the name, and an "X" at the trailing edge; a
// click on the "X" asks the view to report the row.
class RowDelegate : public QStyledItemDelegate {
public:
    // Parented to the view, so Qt deletes the delegate with it.
    explicit RowDelegate(MultiSelectView* view) : QStyledItemDelegate(view), view(view) {}

    static QRect RemoveRect(const QRect& row)
    {
        // For a row rect spanning x 0 to 383 and 28 high, the X box starts at 383 - 6 - 28 + 1 =
        // 350, is 28 wide (350 to 377) and 22 high, leaving 6 pixels before the edge.
        return QRect(row.right() - RowPadding - RemoveWidth + 1, row.top() + 3, RemoveWidth, row.height() - 6);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // With setUniformItemSizes on, the list can take this height for every row.
        return QSize(option.rect.width(), RowHeight);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        painter->setFont(option.font);
        const QRect row = option.rect.adjusted(RowPadding, 0, -RowPadding, 0);
        const QString slide = index.data(MultiSelectModel::SlideTextRole).toString();
        // The slide text's measured width decides where the name starts.
        const int slideWidth = option.fontMetrics.horizontalAdvance(slide);
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(QRect(row.left(), row.top(), slideWidth, row.height()), Qt::AlignVCenter | Qt::AlignLeft,
                          slide);
        const QRect remove = RemoveRect(option.rect);
        // The name runs from after the slide text to one padding before the X: with row left 6,
        // slide width 50 and X at 350, it starts at 62 and is 350 - 6 - 62 = 282 wide, elided to
        // fit.
        const QRect nameRect(row.left() + slideWidth + RowPadding, row.top(),
                             remove.left() - RowPadding - (row.left() + slideWidth + RowPadding), row.height());
        painter->drawText(nameRect, Qt::AlignVCenter | Qt::AlignLeft,
                          option.fontMetrics.elidedText(index.data(MultiSelectModel::NameRole).toString(),
                                                        Qt::ElideRight, nameRect.width()));
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->setBrush(option.palette.color(QPalette::Button));
        // Shrinking by one pixel keeps the outline inside the X box.
        painter->drawRoundedRect(remove.adjusted(0, 0, -1, -1), 4, 4);
        painter->setPen(option.palette.color(QPalette::ButtonText));
        painter->drawText(remove, Qt::AlignCenter, QStringLiteral("X"));
        painter->restore();
    }

    bool editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        // Only the release acts; presses and other events return false and go on as usual.
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The hit test uses the same RemoveRect as paint and removeButtonRect, in the viewport
        // coordinates of option.rect.
        if (mouse->button() != Qt::LeftButton || !RemoveRect(option.rect).contains(mouse->position().toPoint()))
            return false;
        // Returning true consumes the release.
        view->removeRow(index.row());
        return true;
    }

private:
    MultiSelectView* view;
};

// The pane's explanatory paragraphs: 14-point, wrapped, centred at the top with 8-pixel margins.
QLabel* Explanation(const char* text, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    QFont font = label->font();
    font.setPointSizeF(14);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setContentsMargins(8, 8, 8, 8);
    return label;
}

// The latest activation's pane and window; the window stays in
// WindowManager's list after it closes.
QPointer<MultiSelectView> currentView;
// A function-local static; the held window is replaced on each activation.
WindowRef& CurrentWindow()
{
    static WindowRef window;
    return window;
}

} // namespace

MultiSelectCloseButton::MultiSelectCloseButton(QWidget* parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(20, 20);
    setObjectName(QStringLiteral("closeButton"));
    setAccessibleName(QStringLiteral("Close"));
    setProperty("zuvoState", QStringLiteral("close button"));
}

void MultiSelectCloseButton::setHovered(bool value)
{
    hovered = value;
    // The state text follows the hover so the host's script can see it.
    setProperty("zuvoState", hovered ? QStringLiteral("close button (hovered)") : QStringLiteral("close button"));
    update();
}

void MultiSelectCloseButton::enterEvent(QEnterEvent* event)
{
    // Hover comes only from enter and leave events; the flag drives both paint and the state text.
    setHovered(true);
    QPushButton::enterEvent(event);
}

void MultiSelectCloseButton::leaveEvent(QEvent* event)
{
    setHovered(false);
    QPushButton::leaveEvent(event);
}

void MultiSelectCloseButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Not hovered: a plain red disc. Hovered: a black disc under a red one a pixel smaller, giving
    // a black ring, then a black cross; on the 20 by 20 button the strokes from 6.5 to 13.5 centre
    // on 10.
    painter.setBrush(hovered ? QColor(Qt::black) : QColor(Qt::red));
    painter.drawEllipse(rect());
    if (hovered) {
        // The filled cross-in-a-circle symbol, in red.
        painter.setBrush(QColor(Qt::red));
        painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
        QPen pen(Qt::black, 2);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.drawLine(QPointF(6.5, 6.5), QPointF(13.5, 13.5));
        painter.drawLine(QPointF(13.5, 6.5), QPointF(6.5, 13.5));
    }
}

MultiSelectView::MultiSelectView(std::shared_ptr<MultiSelectModel> model, QWidget* parent)
    : QWidget(parent), shapesModel(std::move(model))
{
    setWindowTitle(QString::fromUtf8(Title));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* column = new QWidget(this);
    // A fixed 400-wide column, aligned left, so widening the window adds empty space rather than
    // stretching the list.
    column->setFixedWidth(400);
    column->setMinimumHeight(400);
    outer->addWidget(column, 1, Qt::AlignLeft);

    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    auto* header = new QHBoxLayout();
    header->setContentsMargins(1, 1, 0, 0);
    closeBtn = new MultiSelectCloseButton(column);
    header->addWidget(closeBtn);
    header->addStretch(1);
    stack->addLayout(header);

    stack->addWidget(Explanation(Intro, column));
    QLabel* note = Explanation(Note, column);
    note->setObjectName(QStringLiteral("note"));
    note->setStyleSheet(QStringLiteral("color: red;"));
    stack->addWidget(note);

    listView = new QListView(column);
    listView->setObjectName(QStringLiteral("shapesList"));
    // shapesModel holds the model alive for as long as the list can read from it.
    listView->setModel(shapesModel.get());
    listView->setItemDelegate(new RowDelegate(this));
    listView->setUniformItemSizes(true);
    // Rows are never selected or edited in place; the only interaction is the delegate's X.
    listView->setSelectionMode(QAbstractItemView::NoSelection);
    listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView->setStyleSheet(QStringLiteral("QListView { border: 1px solid gray; background: transparent; }"));
    auto* listBox = new QVBoxLayout();
    listBox->setContentsMargins(8, 8, 8, 8);
    listBox->addWidget(listView);
    stack->addLayout(listBox, 1);

    auto* clearAll = new QPushButton(QString::fromUtf8(ClearAllText), column);
    clearAll->setObjectName(QStringLiteral("clearAllButton"));
    QFont clearFont = clearAll->font();
    clearFont.setPointSizeF(15);
    clearAll->setFont(clearFont);
    clearAll->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; background: gray; border-radius: 10px; padding: 8px; }"));
    auto* clearBox = new QHBoxLayout();
    clearBox->setContentsMargins(5, 15, 5, 20);
    clearBox->addWidget(clearAll, 0, Qt::AlignHCenter);
    stack->addLayout(clearBox);

    // Clear All sends -1; the rows stay until the host changes the model.
    connect(clearAll, &QPushButton::clicked, this, [this] { shapesModel->requestRemoval(-1); });
    connect(closeBtn, &QPushButton::clicked, this, &MultiSelectView::close_from_btn);
}

QRect MultiSelectView::removeButtonRect(int row) const
{
    // Empty or off-screen rows give an empty visualRect, and this rect is then meaningless.
    return RowDelegate::RemoveRect(listView->visualRect(shapesModel->index(row)));
}

void MultiSelectView::removeRow(int row)
{
    // The row's own position: the same shape id may stand on several slides.
    if (row >= 0 && row < shapesModel->rowCount())
        shapesModel->requestRemoval(row);
}

void MultiSelectView::close()
{
    // The lambda captures nothing from the pane, so its work still runs if the pane is destroyed
    // before it does.
    StaticHelper::ForceInvokeOnMainThread(false, [] {
        // With no such ribbon item the command is skipped, but the monitor is still stopped and
        // the state emptied.
        if (const RibbonItemRef item = StaticHelper::RibbonItems.value(QStringLiteral("btnDeactivateMultiSelection")))
            item->InvokeAction();
        KeyEventMonitor::shared().close();
        MultiSelectionState::isMultiSelectEnabledDictionary.clear();
    });
}

void MultiSelectView::close_from_btn()
{
    close();
    // Emptied here too, so the state is already empty before the queued work runs.
    MultiSelectionState::isMultiSelectEnabledDictionary.clear();
}

QString MultiSelectView::describe() const
{
    QStringList rows;
    // One entry per selected shape as slide text, a space and the name, joined with " | "; no
    // shapes give "rows []".
    for (const ShapeInfo& shape : shapesModel->selectedShapes())
        rows << MultiSelectModel::SlideText(shape.slideNumber) + QLatin1Char(' ') + shape.name;
    return QStringLiteral("rows [") + rows.join(QStringLiteral(" | ")) + QLatin1Char(']');
}

void MultiSelectView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    QPointer<CustomZuvoWindow> window = View::hostingWindow(this);
    if (window == nullptr)
        return;
    window->setWindowTitle(QString::fromUtf8(Title));
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    // Docked at the screen's right edge, at the full usable height.
    const QRect available = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    // The frame's extra size on each side, from the difference between the frame and client
    // rectangles.
    const QMargins decoration(window->geometry().left() - frame.left(), window->geometry().top() - frame.top(),
                              frame.right() - window->geometry().right(), frame.bottom() - window->geometry().bottom());
    // The client height leaves room for the decoration: an available height of 1000 with a
    // 28-pixel title bar and no bottom frame gives 972.
    window->resize(window->width(), available.height() - decoration.top() - decoration.bottom());
    // The frame's right edge meets the usable area's: left 0, width 1920 and a 402-wide frame put
    // it at x 1518.
    window->move(available.left() + available.width() - frame.width(), available.top());
    QPointer<MultiSelectView> self(this);
    // The monitor starts on the next pass of the event loop and only while the pane still exists.
    QTimer::singleShot(0, this, [self] {
        if (self != nullptr)
            KeyEventMonitor::shared().startMonitoring([self] {
                if (self != nullptr)
                    self->close();
            });
    });
}

void MultiSelectView::keyPressEvent(QKeyEvent* event)
{
    // Escape in the pane's own window must not hide it while the mode stays on.
    if (event->key() == Qt::Key_Escape) {
        // Accepted so the key goes no further; close() runs the deactivate sequence instead.
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MultiSelectPane::ActivateMultiSelectionMode(const QString& presentationName, ZuvoMultiSelectClearAll clearAll,
                                                 ZuvoMultiSelectRemove removeSelected)
{
    // The old window closes and the manager deactivates before the new Activate.
    DeactivateMultiSelectionView();
    std::shared_ptr<MultiSelectModel> model = MultiSelectManager::Activate(presentationName, clearAll, removeSelected);
    auto* view = new MultiSelectView(model);
    currentView = view;
    // The window handle is kept so the next activation or a deactivation can close it.
    CurrentWindow() = View::ShowWindow(view, MultiSelectView::WindowStyle, false, true, false);
}

void MultiSelectPane::DeactivateMultiSelectionView()
{
    // The manager is deactivated before the window closes.
    MultiSelectManager::Deactivate();
    if (CurrentWindow() != nullptr)
        CurrentWindow()->close();
    // Cleared explicitly; the QPointer would also clear itself once the view is deleted.
    currentView = nullptr;
}

MultiSelectView* MultiSelectPane::multiSelectionView()
{
    return currentView;
}

const WindowRef& MultiSelectPane::multiSelectionWindow()
{
    return CurrentWindow();
}

} // namespace zuvo
