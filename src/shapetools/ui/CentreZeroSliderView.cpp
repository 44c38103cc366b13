/*
 * Draws a centre-zero slider and turns thumb drags into values, using CentreZeroSlider for all the
 * geometry. Pointer positions are moved into track coordinates by subtracting the style's left
 * layout margin on both axes. A press on the thumb starts a drag, and each move goes through
 * dragTo, which emits only when the value changes. The current value is also stored as text in a
 * dynamic property.
 */
#include "shapetools/ui/CentreZeroSliderView.h"

#include "shapetools/CentreZeroSlider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace zuvo {

namespace {

const QColor Orange(255, 149, 0);
// The track's vertical centre measured from the top margin, halfway down the 100-pixel fixed
// height.
constexpr double CentreY = 50;

} // namespace

CentreZeroSliderView::CentreZeroSliderView(double value, QWidget* parent) : QWidget(parent), current(value)
{
    setObjectName(QStringLiteral("CentreZeroSlider"));
    setAccessibleName(QStringLiteral("Centre-zero slider"));
    // Height is fixed at 100 plus one margin above and one below.
    setFixedHeight(FixedHeight + 2 * margin());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    describe();
}

int CentreZeroSliderView::margin() const
{
    return style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
}

double CentreZeroSliderView::trackWidth() const
{
    // Clamped at 0, so a widget narrower than two margins has width 0 and a drag on it keeps the
    // value.
    return std::max(0, width() - 2 * margin());
}

double CentreZeroSliderView::trackLeft() const
{
    return margin();
}

QPointF CentreZeroSliderView::thumbCentre() const
{
    return {trackLeft() + CentreZeroSlider::ThumbCentre(current, trackWidth()), margin() + CentreY};
}

QSize CentreZeroSliderView::sizeHint() const
{
    // The hint allows a 200-pixel track.
    return {200 + 2 * margin(), FixedHeight + 2 * margin()};
}

void CentreZeroSliderView::setValue(double value)
{
    current = value;
    describe();
    update();
}

void CentreZeroSliderView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // After this translation, drawing uses the same track coordinates that the CentreZeroSlider
    // functions expect.
    painter.translate(trackLeft(), margin());
    painter.setPen(Qt::NoPen);
    const double w = trackWidth();
    QColor faint = Orange;
    faint.setAlphaF(0.5);
    painter.setBrush(faint);
    // An 8-pixel-high bar centred on CentreY, then a 2-by-40 centre mark at w/2.
    painter.drawRoundedRect(QRectF(0, CentreY - 4, w, 8), 4, 4);
    painter.drawRoundedRect(QRectF(w / 2 - 1, CentreY - 20, 2, 40), 1, 1);
    painter.setBrush(Orange);
    // For example, with w 200 and value 25 the thumb is at 150, so the fill starts at 100 and is
    // 50 wide.
    painter.drawRect(QRectF(CentreZeroSlider::FillStart(current, w), CentreY - 4,
                            CentreZeroSlider::FillWidth(current, w), 8));
    const double r = CentreZeroSlider::ThumbRadius;
    painter.drawEllipse(QPointF(CentreZeroSlider::ThumbCentre(current, w), CentreY), r, r);
}

void CentreZeroSliderView::mousePressEvent(QMouseEvent* event)
{
    // The y offset is removed too, because CentreY is measured from the top margin.
    const QPointF at = event->position() - QPointF(trackLeft(), margin());
    if (event->button() != Qt::LeftButton
        || !CentreZeroSlider::HitsThumb(at.x(), at.y(), current, trackWidth(), CentreY)) {
        event->ignore();
        return;
    }
    // No minimum distance: the press itself moves the thumb's centre under
    // the pointer.
    dragging = true;
    dragTo(at.x());
}

void CentreZeroSliderView::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging)
        dragTo(event->position().x() - trackLeft());
}

void CentreZeroSliderView::mouseReleaseEvent(QMouseEvent* event)
{
    // Only the left button's release ends a drag.
    if (dragging && event->button() == Qt::LeftButton)
        dragging = false;
}

void CentreZeroSliderView::dragTo(double x)
{
    const double next = CentreZeroSlider::DragValue(x, trackWidth(), current);
    // A repeated value, such as dragging further past the end while already clamped at 50, emits
    // nothing.
    if (next == current)
        return;
    setValue(next);
    emit valueChanged(next);
}

void CentreZeroSliderView::describe()
{
    setProperty("zuvoState", QStringLiteral("centre-zero slider: %1").arg(current));
}

} // namespace zuvo
