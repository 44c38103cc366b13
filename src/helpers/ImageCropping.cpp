#include "helpers/ImageHelper.h"
#include "core/Logger.h"
#include "helpers/ImageCropping.h"

#include <QFileInfo>
#include <QRectF>

#include <charconv>
#include <cmath>

namespace zuvo {

namespace {

// A number as the debug text shows it: the shortest form that reads back
// as the same value, always with a fractional part ("96.0").
QString NumberText(double value)
{
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, end - buffer);
    if (std::isfinite(value) && !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

// Cuts keep (in pixels, origin top-left) out of the picture and replaces the
// file with a JPEG of it. Only a failed write is logged.
bool CropAndWrite(const QString& path, const QImage& picture, const QRectF& keep, const QString& function)
{
    // Clipped to the picture first, then widened to the smallest whole-pixel
    // rectangle that covers it.
    const QRectF inside = keep.intersected(QRectF(picture.rect()));
    if (inside.isEmpty())
        return false;
    const QRect pixels = inside.toAlignedRect().intersected(picture.rect());
    if (pixels.isEmpty())
        return false;
    const QImage cropped = picture.copy(pixels);
    const std::optional<QByteArray> jpeg = ImageHelper::EncodeJpeg(cropped);
    if (!jpeg)
        return false;
    QString error;
    if (!ImageHelper::WriteFileAtomically(path, *jpeg, &error)) {
        Logger::Error(error, false, function);
        return false;
    }
    return true;
}

bool IsPercentage(double value)
{
    return value > 0 && value <= 100; // NaN fails both
}

} // namespace

bool StaticHelper::cropImage(const QString& imgPath, double imgWidthPerc, double imgHeightPerc)
{
    if (!IsPercentage(imgWidthPerc) || !IsPercentage(imgHeightPerc))
        return false;
    if (imgPath.isEmpty() || !QFileInfo::exists(imgPath))
        return false;
    const std::optional<QImage> picture = ImageHelper::Load(imgPath);
    if (!picture)
        return false;
    const double w = picture->width() * imgWidthPerc / 100;
    const double h = picture->height() * imgHeightPerc / 100;
    return CropAndWrite(imgPath, *picture, QRectF(0, 0, w, h),
                        QStringLiteral("cropImage(imgPath:imgWidthPerc:imgHeightPerc:)"));
}

bool StaticHelper::cropImageFromTo(const QString& imgPath, double leftmost, double topmost, double width, double height)
{
    const QString function = QStringLiteral("cropImageFromTo(imgPath:leftmost:topmost:width:height:)");
    if (imgPath.isEmpty() || !QFileInfo::exists(imgPath))
        return false;
    // A size that is not a positive number, or an offset that is not a
    // number, cannot describe a part of the picture.
    if (!std::isfinite(leftmost) || !std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0)
        return false;
    const std::optional<QImage> picture = ImageHelper::Load(imgPath);
    if (!picture)
        return false;
    // The macro code measures in the picture's points: its pixels at the
    // density the file states. The kept part is cut in pixels.
    const QSizeF dpi = ImageHelper::DotsPerInch(imgPath);
    const double pixelsPerPointX = dpi.width() / 72;
    const double pixelsPerPointY = dpi.height() / 72;
    const double w = picture->width() * width / 100;
    const double h = picture->height() * height / 100;
    const double left = leftmost * pixelsPerPointX;
    // The rectangle as the macro code reasons about it: in points, origin
    // bottom-left, so the kept part starts at the top edge; topmost takes no
    // part.
    const double pictureHeight = picture->height() / pixelsPerPointY;
    Logger::Debug(QStringLiteral("(%1, %2, %3, %4) -- %5")
                      .arg(NumberText(leftmost), NumberText(pictureHeight - h / pixelsPerPointY),
                           NumberText(w / pixelsPerPointX), NumberText(h / pixelsPerPointY), NumberText(height)),
                  function);
    Q_UNUSED(topmost);
    return CropAndWrite(imgPath, *picture, QRectF(left, 0, w, h), function);
}

} // namespace zuvo
