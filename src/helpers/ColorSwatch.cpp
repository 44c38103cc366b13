/*
 * Draws a 16-pixel colour square with a one-pixel grey frame, names its file after the control
 * value, and writes it there as a PNG, printing the path to standard output.
 */
#include "helpers/ColorSwatch.h"

#include "helpers/ColorExtensions.h"
#include "helpers/ImageHelper.h"
#include "core/Paths.h"

#include <QDir>
#include <QPainter>

#include <cstdio>

namespace zuvo {

QImage ColorSwatch::Image(int32_t control)
{
    QImage image(Size, Size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(QRectF(0, 0, Size, Size), control == -1 ? QColor(Qt::transparent) : ColorFromRgb(control));
    // The one-point line along (0.5, 0.5, 15, 15) covers exactly the
    // outermost ring of pixels; filled as four strips it has no blended corners.
    const QColor grey(BorderGrey, BorderGrey, BorderGrey);
    // The top and bottom rows span the full width; the side columns skip the corner pixels those
    // rows already painted.
    painter.fillRect(QRect(0, 0, Size, 1), grey);
    painter.fillRect(QRect(0, Size - 1, Size, 1), grey);
    painter.fillRect(QRect(0, 1, 1, Size - 2), grey);
    painter.fillRect(QRect(Size - 1, 1, 1, Size - 2), grey);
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
    // The folder is created if it is missing; a failure here shows up only as a failed write.
    QDir().mkpath(StaticHelper::UserDataPath() + QStringLiteral("/ColorImages"));
    const QString path = FilePath(control);
    const std::optional<QByteArray> png = ImageHelper::EncodePng(Image(control));
    if (!png)
        return QString();
    const bool written = ImageHelper::WriteFileAtomically(path, *png);
    // Once the PNG is encoded, the message is printed whether or not the write succeeded; only the
    // returned path tells the two apart.
    const QByteArray line = QStringLiteral("Image saved to %1\n").arg(path).toUtf8();
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
    std::fflush(stdout);
    return written ? path : QString();
}

} // namespace zuvo
