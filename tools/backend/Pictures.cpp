/*
 * Renders a solid opaque RGB32 image with a lighter diagonal stroke and returns it PNG-encoded in
 * a std::string, through a QBuffer over a QByteArray.
 */
#include "Pictures.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace zuvo::backend {

std::string DrawPng(int width, int height, std::uint32_t rgb)
{
    QImage image(width, height, QImage::Format_RGB32);
    const QColor colour(QRgb(0xFF000000u | rgb));
    image.fill(colour);
    {
        QPainter painter(&image);
        // The pen is a sixth of the shorter side wide, at least 1: 320x240 gives 40.
        painter.setPen(QPen(colour.lighter(160), std::max(1, std::min(width, height) / 6)));
        painter.drawLine(0, height, width, 0);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

} // namespace zuvo::backend
