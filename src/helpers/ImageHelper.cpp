#include "helpers/ImageHelper.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

namespace zuvo {

std::vector<std::vector<QColor>> ImageHelper::toPixelsArray(const QImage& image)
{
    std::vector<std::vector<QColor>> rows;
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return rows;
    // One known layout, R G B A bytes, not premultiplied; rows are read by
    // their real length, which may be padded beyond width * 4.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    if (rgba.isNull())
        return rows;
    const int width = rgba.width();
    const int height = rgba.height();
    const qsizetype stride = rgba.bytesPerLine();
    const uchar* bits = rgba.constBits();
    rows.reserve(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const uchar* line = bits + stride * y;
        std::vector<QColor> row;
        row.reserve(static_cast<std::size_t>(width));
        for (int x = 0; x < width; ++x) {
            const uchar* pixel = line + 4 * x;
            row.emplace_back(pixel[0], pixel[1], pixel[2], pixel[3]);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<QImage> ImageHelper::Load(const QString& path)
{
    QImageReader reader(path);
    // The file's content decides, not its name: a PNG named .jpg still loads.
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

namespace {

std::optional<QByteArray> Encode(const QImage& image, const char* format, int quality)
{
    if (image.isNull())
        return std::nullopt;
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image) || data.isEmpty())
        return std::nullopt;
    return data;
}

} // namespace

std::optional<QByteArray> ImageHelper::EncodeJpeg(const QImage& image, int quality)
{
    return Encode(image, "jpeg", quality);
}

std::optional<QByteArray> ImageHelper::EncodePng(const QImage& image)
{
    return Encode(image, "png", -1);
}

bool ImageHelper::WriteFileAtomically(const QString& path, const QByteArray& data, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

int ImageHelper::CompressImagesInFolder(const QString& folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return 0;
    // Listed once, before anything is written, so new files are not taken up.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    int written = 0;
    for (const QFileInfo& entry : entries) {
        const std::optional<QImage> picture = Load(entry.filePath());
        if (!picture)
            continue;
        const std::optional<QByteArray> jpeg = EncodeJpeg(*picture, 50);
        if (!jpeg || QImage::fromData(*jpeg, "JPEG").isNull())
            continue;
        const QString target = entry.dir().filePath(entry.completeBaseName() + QStringLiteral(".jpg"));
        if (WriteFileAtomically(target, *jpeg))
            ++written;
    }
    return written;
}

} // namespace zuvo

