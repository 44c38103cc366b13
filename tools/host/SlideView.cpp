#include "SlideView.h"

#include "Deck.h"

#include <QPainter>

#include <algorithm>

namespace {

void DrawShape(QPainter& painter, const SlideShape& shape, const QColor& fill)
{
    painter.save();
    const QPointF centre = shape.frame.center();
    painter.translate(centre);
    painter.rotate(shape.rotation);
    painter.translate(-centre);
    painter.setBrush(fill);
    painter.setPen(QPen(shape.selected ? QColor(230, 120, 20) : QColor(40, 70, 120), shape.selected ? 2.5 : 1.0));
    painter.drawRect(shape.frame);
    painter.setPen(Qt::black);
    painter.drawText(shape.frame, Qt::AlignCenter, QString::number(shape.id));
    painter.restore();
}

} // namespace

SlideView::SlideView(const Deck& deck, QWidget* parent)
    : QWidget(parent), deck(deck)
{
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(480, 270);
}

void SlideView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(220, 220, 220));
    // The slide, scaled to fit with a margin; shapes may lie off it.
    const double margin = 20;
    const double scale = std::min((width() - 2 * margin) / Slide::Width, (height() - 2 * margin) / Slide::Height);
    painter.translate((width() - Slide::Width * scale) / 2, (height() - Slide::Height * scale) / 2);
    painter.scale(scale, scale);
    painter.fillRect(QRectF(0, 0, Slide::Width, Slide::Height), Qt::white);
    QFont font = painter.font();
    font.setPointSizeF(12);
    painter.setFont(font);
    for (const SlideShape& shape : deck.currentSlide().shapes()) {
        for (const SlideShape& member : shape.members)
            DrawShape(painter, member, QColor(200, 230, 200));
        if (shape.isGroup()) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(shape.selected ? QColor(230, 120, 20) : QColor(60, 120, 60), 1.5, Qt::DashLine));
            painter.drawRect(shape.frame);
        } else {
            DrawShape(painter, shape, QColor(190, 215, 245));
        }
    }
}
