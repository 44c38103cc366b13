/*
 * A popup palette of theme colours with their shades, standard colours and a More Colors button
 * that opens a custom picker. Each ColorBox writes its colour into the shared model's result and
 * calls ColorClick, which closes the hosting window. finish then runs once and passes a successful
 * result to the handler. ShowAsSheet seeds the model with the current colour, shows the view in
 * its own window, and makes that window's close, the parent's close and the parent's destruction
 * end it. While shown, a local mouse-down monitor closes the palette on any click outside its
 * window; closing, ending, opening the picker or destruction remove it.
 */
#include "colors/ui/ColorPaletteView.h"

#include "colors/ui/CustomColorPicker.h"
#include "helpers/ColorExtensions.h"
#include "platform/View.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

namespace zuvo {

namespace {

const QColor& OutlineColor()
{
    // Built once, on first use, and shared by every swatch.
    static const QColor color = MakeColor(84, 218, 158);
    return color;
}

QLabel* Heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSizeF(15);
    font.setBold(true);
    label->setFont(font);
    label->setContentsMargins(10, 0, 10, 0);
    return label;
}

// One line for the window description: the row's colours in hex, the
// selected ones marked with "*".
QString RowState(const QString& name, const QList<ColorPaletteView::ColorBox*>& boxes)
{
    QStringList hexes;
    for (const auto* box : boxes)
        hexes << HexString(box->color()) + (box->isSelected() ? QStringLiteral("*") : QString());
    return name + QStringLiteral(": ") + hexes.join(QLatin1Char(' '));
}

} // namespace

ColorPaletteView::ColorBox::ColorBox(QColor color, std::shared_ptr<ColorPaletteModel> model,
                                     std::function<void(QColor)> action, QWidget* parent)
    : QWidget(parent), swatch(std::move(color)), model(std::move(model)), action(std::move(action))
{
    const int side = static_cast<int>(ColorPaletteModel::colorSize);
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(HexString(swatch));
}

void ColorPaletteView::ColorBox::mousePressEvent(QMouseEvent* event)
{
    // A click needs a left press and a left release; a press with another button leaves pressed
    // false.
    pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ColorPaletteView::ColorBox::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the square cancels the click, as with a standard button.
    const bool click = pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed = false;
    event->accept();
    if (click)
        colorBoxClick();
}

QSize ColorPaletteView::ColorBox::sizeHint() const
{
    const int side = static_cast<int>(ColorPaletteModel::colorSize);
    return {side, side};
}

void ColorPaletteView::ColorBox::colorBoxClick()
{
    // Success is recorded in the shared model before the action runs, so finish reports this
    // colour however the window ends.
    model->result = {true, swatch};
    selected = true;
    update();
    // The action may end the palette and delete this swatch with it.
    const auto act = action;
    const QColor color = swatch;
    if (act)
        act(color);
}

void ColorPaletteView::ColorBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), swatch);
    // Both outlines lie inside the square's edge.
    if (hovering) {
        painter.setPen(QPen(OutlineColor(), 1));
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    if (selected) {
        painter.setPen(QPen(OutlineColor(), 2));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void ColorPaletteView::ColorBox::enterEvent(QEnterEvent* event)
{
    hovering = true;
    update();
    QWidget::enterEvent(event);
}

void ColorPaletteView::ColorBox::leaveEvent(QEvent* event)
{
    hovering = false;
    update();
    QWidget::leaveEvent(event);
}

void ColorPaletteView::ColorBox::showEvent(QShowEvent* event)
{
    // Selection is recomputed from the model's colour on each show, compared by their HexString
    // text rather than as QColor values.
    selected = HexString(model->result.selectedColor) == HexString(swatch);
    QWidget::showEvent(event);
}

ColorPaletteView::ColorPaletteView(std::shared_ptr<ColorPaletteModel> model, QWidget* parent)
    : QWidget(parent), paletteModel(std::move(model))
{
    setObjectName(QStringLiteral("ColorPaletteView"));
    setWindowTitle(tr("Color Palette"));
    // The window is sized to the fixed content constants, not to the layout.
    setFixedSize(ContentWidth, ContentHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setAlignment(Qt::AlignTop);
    // Every swatch routes through ColorClick, so any swatch click ends the palette.
    const auto click = [this](QColor color) { ColorClick(color); };
    const int spacing = static_cast<int>(ColorPaletteModel::distanceBetweenColors);

    column->addWidget(Heading(tr("Theme Colors"), this));
    auto* themeRow = new QWidget(this);
    themeRow->setObjectName(QStringLiteral("themeColors"));
    auto* themeLayout = new QHBoxLayout(themeRow);
    themeLayout->setContentsMargins(0, 0, 0, 0);
    themeLayout->setSpacing(spacing);
    QList<QList<ColorBox*>> shadeRows(ColorPaletteModel::themeColorsShadeCount);
    for (const QColor& color : paletteModel->themeColors()) {
        auto* themeColumn = new QVBoxLayout;
        themeColumn->setSpacing(0);
        // Each theme colour becomes a column: the main swatch, a gap of twice the spacing, then
        // its shades. themeBoxes keeps that order, and showEvent relies on it to find the main
        // swatches.
        auto* box = new ColorBox(color, paletteModel, click, themeRow);
        themeBoxes.append(box);
        themeColumn->addWidget(box);
        themeColumn->addSpacing(2 * spacing);
        const QList<QColor> shades = ColorPaletteModel::getThemeColorShades(color);
        for (int i = 0; i < shades.size(); ++i) {
            auto* shade = new ColorBox(shades[i], paletteModel, click, themeRow);
            themeBoxes.append(shade);
            themeColumn->addWidget(shade);
        }
        themeLayout->addLayout(themeColumn);
    }
    column->addWidget(themeRow, 0, Qt::AlignHCenter);

    column->addWidget(Heading(tr("Standard Colors"), this));
    auto* standardRow = new QWidget(this);
    standardRow->setObjectName(QStringLiteral("standardColors"));
    auto* standardLayout = new QHBoxLayout(standardRow);
    standardLayout->setContentsMargins(0, 0, 0, 0);
    standardLayout->setSpacing(spacing);
    for (const QColor& color : paletteModel->standardColors()) {
        auto* box = new ColorBox(color, paletteModel, click, standardRow);
        standardBoxes.append(box);
        standardLayout->addWidget(box);
    }
    column->addWidget(standardRow, 0, Qt::AlignHCenter);

    auto* button = new QPushButton(tr("More Colors"), this);
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    moreColors = button;
    column->addSpacing(10);
    column->addWidget(button);
    column->addSpacing(10);
    connect(button, &QPushButton::clicked, this, [this] { OpenColorPicker(); });
}

ColorPaletteView::~ColorPaletteView()
{
    EventMonitor::RemoveMonitor(eventMonitor);
}

void ColorPaletteView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Later shows skip the title, the row descriptions and the outside-click monitor.
    if (shownOnce)
        return;
    shownOnce = true;
    if (const QPointer<CustomZuvoWindow> window = View::hostingWindow(this))
        window->setWindowTitle(tr("Color Palette"));
    // The rows' description, once the swatches know whether they are selected.
    QList<ColorBox*> mains;
    // The step skips each main swatch and its shades, so it holds only if getThemeColorShades
    // returns exactly themeColorsShadeCount colours.
    for (int i = 0; i < themeBoxes.size(); i += 1 + ColorPaletteModel::themeColorsShadeCount)
        mains.append(themeBoxes[i]);
    if (QWidget* row = findChild<QWidget*>(QStringLiteral("themeColors")))
        row->setProperty("zuvoState", RowState(QStringLiteral("theme"), mains));
    if (QWidget* row = findChild<QWidget*>(QStringLiteral("standardColors")))
        row->setProperty("zuvoState", RowState(QStringLiteral("standard"), standardBoxes));
    // Installed last, once the window exists; from here on, outside clicks close the palette.
    setExitOnClickOutside();
}

void ColorPaletteView::ColorClick(const QColor& color)
{
    // Recorded as success, so finish passes this colour to the handler.
    paletteModel->result = {true, color};
    close();
}

void ColorPaletteView::OpenColorPicker()
{
    // Clicks in the picker must not end the palette.
    stopExitOnClickOutside();
    // The palette may be deleted or ended by the time the picker returns, so both are checked
    // before it is touched.
    QPointer<ColorPaletteView> self(this);
    const CustomColorPicker::Choice choice = CustomColorPicker::ShowColorPalet();
    if (self.isNull() || finished)
        return;
    if (choice.Success) {
        paletteModel->result = {true, choice.Color};
        close();
    } else {
        // Cancelling the picker restores dismissal by clicking outside.
        setExitOnClickOutside();
    }
}

void ColorPaletteView::setExitOnClickOutside()
{
    // One monitor per palette: a new one replaces the old.
    stopExitOnClickOutside();
    // Clicks in the palette's own window pass; any other left click closes the palette and returns
    // Swallow instead of Pass.
    eventMonitor = EventMonitor::AddLocalLeftMouseDownMonitor([this](const MouseDownEvent& e) {
        const QPointer<CustomZuvoWindow> window = View::hostingWindow(this);
        if (window != nullptr && e.window != nullptr && e.window == window->windowHandle())
            return MonitorResult::Pass;
        close();
        return MonitorResult::Swallow;
    });
}

void ColorPaletteView::stopExitOnClickOutside()
{
    EventMonitor::RemoveMonitor(eventMonitor);
}

void ColorPaletteView::close()
{
    const QPointer<CustomZuvoWindow> window = View::hostingWindow(this);
    // Without a hosting window there is nothing to close, and finish is not run here.
    if (window == nullptr)
        return;
    stopExitOnClickOutside();
    window->close();
    // A window that was closed already emits nothing; end here all the same.
    finish();
}

void ColorPaletteView::finish()
{
    stopExitOnClickOutside();
    // finish is reached both from close and from willClose; the flag makes the handler run once.
    if (finished)
        return;
    finished = true;
    if (paletteModel->result.success && handler) {
        // The copy keeps the callable alive even if the call destroys this view.
        const auto call = handler;
        call(paletteModel->result.selectedColor);
    }
}

void ColorPaletteView::ShowAsSheet(QWidget* parentWindow, const QList<QColor>& themeColors,
                                   std::function<void(QColor)> handler, const QColor& selectedColor)
{
    auto model = std::make_shared<ColorPaletteModel>(themeColors);
    // Seeding a success with the current colour marks that swatch as selected, and means closing
    // without a choice still hands the current colour to the handler.
    model->result = {true, selectedColor};
    auto* view = new ColorPaletteView(model);
    view->handler = std::move(handler);
    const WindowRef window = View::ShowWindow(view);
    // With no window shown nothing is wired, and the handler never runs.
    if (window.isNull())
        return;
    QPointer<ColorPaletteView> palette(view);
    // willClose from any source ends the palette; the QPointer skips a view that is already gone.
    QObject::connect(window.data(), &CustomZuvoWindow::willClose, view, [palette] {
        if (!palette.isNull())
            palette->finish();
    });
    // The parent's top-level window is the one tied to the palette.
    QWidget* parent = parentWindow != nullptr ? parentWindow->window() : nullptr;
    if (parent == nullptr)
        return;
    // Ending hands the keyboard back to the parent, as a sheet's end does.
    QPointer<QWidget> owner(parent);
    QObject::connect(window.data(), &CustomZuvoWindow::willClose, parent, [owner] {
        if (!owner.isNull() && owner->isVisible())
            owner->activateWindow();
    });
    // Transient for its parent: above it, and reachable while the parent
    // runs modally.
    if (parent->windowHandle() != nullptr && window->windowHandle() != nullptr)
        window->windowHandle()->setTransientParent(parent->windowHandle());
    // The parent closing ends the palette.
    if (auto* zuvoParent = qobject_cast<CustomZuvoWindow*>(parent)) {
        // Closing the palette first ends it through the normal path, so the handler still runs
        // once.
        QObject::connect(zuvoParent, &CustomZuvoWindow::willClose, view, [palette] {
            if (!palette.isNull())
                palette->close();
        });
    }
    // Destroying the parent closes the palette even when the parent is not a CustomZuvoWindow.
    QObject::connect(parent, &QObject::destroyed, view, [palette] {
        if (!palette.isNull())
            palette->close();
    });
}

} // namespace zuvo
