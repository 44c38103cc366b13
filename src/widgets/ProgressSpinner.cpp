/*
 * Draws twelve spokes whose opacity steps round the circle; a timer advances the step every 80 ms
 * only between showEvent and hideEvent, which also emit appeared and disappeared.
 */
#include "widgets/ProgressSpinner.h"

#include <QPainter>

namespace zuvo {

namespace {
constexpr int Spokes = 12;
constexpr int TurnMs = 80;
} // namespace

ProgressSpinner::ProgressSpinner(QWidget* parent, int diameter)
    : QWidget(parent)
    , diameter(diameter)
{
    setProperty("zuvoState", QStringLiteral("spinner"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    turn.setInterval(TurnMs);
    connect(&turn, &QTimer::timeout, this, [this] {
        // Wraps at twelve, so a full turn takes 960 ms.
        step = (step + 1) % Spokes;
        update();
    });
}

QSize ProgressSpinner::sizeHint() const
{
    return QSize(diameter, diameter);
}

void ProgressSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = std::min(width(), height());
    painter.translate(width() / 2.0, height() / 2.0);
    const double outer = side / 2.0;
    const double inner = outer * 0.45;
    QPen pen(palette().color(QPalette::WindowText));
    pen.setWidthF(std::max(1.5, side / 10.0));
    pen.setCapStyle(Qt::RoundCap);
    for (int i = 0; i < Spokes; ++i) {
        QColor colour = pen.color();
        // Opacity runs from 0.15 to 1: at step 0, spoke 0 is faintest and spoke 11 brightest, and
        // each step moves the brightest spoke one place clockwise with the fainter ones trailing.
        colour.setAlphaF(0.15 + 0.85 * ((i + Spokes - step) % Spokes) / (Spokes - 1.0));
        QPen spoke = pen;
        spoke.setColor(colour);
        painter.setPen(spoke);
        // Ending one pen width short of the edge keeps the round cap inside the circle; for a
        // 20-point side the spoke runs from 4.5 to 8.
        painter.drawLine(QPointF(0, -inner), QPointF(0, -outer + pen.widthF()));
        painter.rotate(360.0 / Spokes);
    }
}

void ProgressSpinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    turn.start();
    emit appeared();
}

void ProgressSpinner::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    turn.stop();
    emit disappeared();
}

} // namespace zuvo
