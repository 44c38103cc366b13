/*
 * Small widgets for the agenda panes: a helper that opens a dialog window-modal over another
 * window, a hand-drawn check box, a clickable picture, and a labelled number stepper. The check
 * box and the picture each emit clicked only when a left-button press and its release both happen
 * inside the widget. The number pair forwards the stepper's changes, while refresh sets the value
 * silently, so the owner can push the stored value back without hearing it again.
 */
#include "agenda/ui/AgendaControls.h"

#include "platform/CustomZuvoWindow.h"
#include "widgets/StepperWithTextFieldView.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPointer>
#include <QWindow>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>

namespace zuvo {

void OpenOverWindow(QDialog* dialog, QWidget* over)
{
    // The dialog deletes itself once closed, so callers must not use the pointer after it
    // finishes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    // Forces a native window so that windowHandle() is non-null before setTransientParent is
    // called.
    dialog->winId();
    if (over != nullptr && over->window()->windowHandle() != nullptr)
        dialog->windowHandle()->setTransientParent(over->window()->windowHandle());
    // Closing it gives the keyboard back to the window under it, as closing
    // a sheet does.
    QObject::connect(dialog, &QDialog::finished, over, [over = QPointer<QWidget>(over)] {
        // The QPointer is checked because the window under the dialog may be deleted before the
        // dialog finishes.
        if (over) {
            over->window()->raise();
            over->window()->activateWindow();
        }
    });
    // open() returns at once; the result arrives through finished.
    dialog->open();
}

AgendaCheckImage::AgendaCheckImage(const QString& name, QWidget* parent) : QWidget(parent)
{
    setAccessibleName(name);
    setFixedSize(15, 15);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    describe();
}

void AgendaCheckImage::setChecked(bool checked)
{
    // An unchanged state skips both the property update and the repaint.
    if (on == checked)
        return;
    on = checked;
    describe();
    update();
}

void AgendaCheckImage::describe()
{
    // For a box named "Bold" this gives "[x] Bold" when checked and "[ ] Bold" when not.
    setProperty("zuvoState", (on ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + accessibleName());
}

void AgendaCheckImage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel so that the outline pen is not clipped at the widget's edges.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (on) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(52, 199, 89));
        p.drawRoundedRect(box, 3, 3);
        QPainterPath tick;
        tick.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
        tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.72);
        tick.lineTo(box.left() + box.width() * 0.78, box.top() + box.height() * 0.3);
        p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    } else {
        p.setPen(QPen(palette().color(QPalette::PlaceholderText), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, 3, 3);
    }
}

void AgendaCheckImage::mousePressEvent(QMouseEvent* event)
{
    pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void AgendaCheckImage::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged out and released outside, or a release of another button, gives no
    // click.
    const bool click = pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

AgendaPicture::AgendaPicture(const QString& name, const QPixmap& picture, QWidget* parent)
    : QWidget(parent), pixmap(picture)
{
    setAccessibleName(name);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    // The size is fixed from the picture's aspect ratio; setPicture recomputes it.
    setFixedSize(sizeHint());
}

void AgendaPicture::setPicture(const QPixmap& picture)
{
    pixmap = picture;
    setFixedSize(sizeHint());
    update();
}

QSize AgendaPicture::sizeHint() const
{
    constexpr int width = 60;
    if (pixmap.isNull() || pixmap.width() == 0)
        return QSize(width, width);
    // The width is always 60 and the height keeps the aspect ratio: a 120×40 picture gives 60×20.
    // Integer division could reach 0, which qMax lifts to 1.
    return QSize(width, qMax(1, width * pixmap.height() / pixmap.width()));
}

void AgendaPicture::paintEvent(QPaintEvent*)
{
    // A null picture paints nothing, leaving the 60×60 area empty.
    if (pixmap.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), pixmap);
}

void AgendaPicture::mousePressEvent(QMouseEvent* event)
{
    pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void AgendaPicture::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

AgendaNumberPair::AgendaNumberPair(const QString& label, const QString& name, double value, double minimum,
                                   double maximum, double step, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    text = new QLabel(label, this);
    // The field claims Escape for itself; here it goes on to close the
    // window, as everywhere else in the agenda panes (after putting back a
    // text that was not the value's, which takes one Escape of its own).
    field = new StepperWithTextFieldView(
        value, minimum, maximum, step,
        [this] {
            if (auto* window = qobject_cast<CustomZuvoWindow*>(this->window()))
                window->close();
        },
        {}, {}, this);
    field->textField()->setAccessibleName(name);
    row->addWidget(text);
    row->addWidget(field);
    // Edits in the field reach the owner through this forwarding; refresh below suppresses it.
    connect(field, &StepperWithTextFieldView::valueChanged, this, &AgendaNumberPair::valueChanged);
}

void AgendaNumberPair::refresh(double value)
{
    // Blocks the field's signals so that pushing a stored value in does not emit valueChanged back
    // to the owner; an equal value is not set at all.
    const QSignalBlocker blocker(field);
    if (field->value() != value)
        field->setValue(value);
}

double AgendaNumberPair::value() const
{
    return field->value();
}

} // namespace zuvo
