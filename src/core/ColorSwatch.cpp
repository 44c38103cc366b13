/*
 * Draws a square colour swatch with a grey one-pixel border and saves it as a PNG in the
 * ColorImages folder under the user data path, named after the control value. Write creates the
 * folder, renders through Image, encodes the image and replaces the file atomically. It returns
 * the path, or an empty string when encoding or writing fails.
 */
#include "ColorSwatch.h"

#include "ColorExtensions.h"
#include "ImageHelper.h"
#include "StaticHelper.h"

#include <QDir>
#include <QPainter>

#include <cstdio>

namespace zuvo {

QImage ColorSwatch::Image(int32_t control)
{
    QImage image(Size, Size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // A control of -1 leaves the inside transparent, so only the border shows; any other value
    // becomes a colour through ColorFromRgb.
    painter.fillRect(QRectF(0, 0, Size, Size), control == -1 ? QColor(Qt::transparent) : ColorFromRgb(control));
    // A one-pixel line centred half a pixel in covers exactly the outermost
    // ring of pixels.
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(BorderGrey, BorderGrey, BorderGrey));
    pen.setWidthF(1.0);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0.5, 0.5, Size - 1, Size - 1));
    painter.end();
    return image;
}

QString ColorSwatch::FilePath(int32_t control)
{
    return StaticHelper::UserDataPath() + QStringLiteral("/ColorImages/") + QString::number(control)
        + QStringLiteral(".png");
}

QString ColorSwatch::Write(int32_t control)
{
    QDir().mkpath(StaticHelper::UserDataPath() + QStringLiteral("/ColorImages"));
    const QString path = FilePath(control);
    const std::optional<QByteArray> png = ImageHelper::EncodePng(Image(control));
    if (!png)
        return QString();
    const bool written = ImageHelper::WriteFileAtomically(path, *png);
    // The line goes to standard output whether or not the write succeeded.
    const QByteArray line = QStringLiteral("Image saved to %1\n").arg(path).toUtf8();
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
    std::fflush(stdout);
    return written ? path : QString();
}

} // namespace zuvo
