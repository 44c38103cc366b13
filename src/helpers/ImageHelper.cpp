/*
 * Loads, encodes and writes pictures, turns them into colour rows, and reads the density a PNG or
 * JPEG file states. Load and the encoders are the building blocks of CompressImagesInFolder. It
 * lists a folder, decodes each entry, encodes it as JPEG and writes a .jpg beside it through
 * WriteFileAtomically. DotsPerInch reads the file's header bytes itself instead of decoding the
 * picture, walking PNG chunks or JPEG segments until it finds the density or reaches the image
 * data.
 */
#include "helpers/ImageHelper.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <cmath>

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
    // Each row starts stride bytes after the previous one; x steps 4 bytes within it.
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

uint32_t BigEndian32(const QByteArray& bytes, int at)
{
    // The caller must make sure that at + 3 lies inside bytes; no bounds are checked here.
    return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16)
        | (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
}

uint16_t BigEndian16(const QByteArray& bytes, int at)
{
    return uint16_t((uint16_t(uint8_t(bytes[at])) << 8) | uint16_t(uint8_t(bytes[at + 1])));
}

// PNG: a "pHYs" chunk in pixels per metre, before the image data.
std::optional<QSizeF> PngDensity(QFile& file)
{
    constexpr double InchesPerMetre = 0.0254;
    // Skips the 8-byte signature that DotsPerInch has already matched.
    if (!file.seek(8))
        return std::nullopt;
    // At most 1000 chunks are examined, so a file made of many small chunks cannot keep the loop
    // going indefinitely.
    for (int chunks = 0; chunks < 1000; ++chunks) {
        const QByteArray head = file.read(8);
        if (head.size() != 8)
            return std::nullopt;
        const uint32_t length = BigEndian32(head, 0);
        const QByteArray type = head.mid(4, 4);
        if (type == "IDAT" || type == "IEND")
            return std::nullopt;
        // A pHYs body is 9 bytes: two 4-byte densities, then a unit byte in which 1 means metres.
        if (type == "pHYs" && length == 9) {
            const QByteArray data = file.read(9);
            if (data.size() != 9 || data[8] != 1) // unit 0: an aspect ratio only
                return std::nullopt;
            // Example: 2835 pixels per metre times 0.0254 is 72.009, which DotsPerInch rounds to
            // 72.
            return QSizeF(BigEndian32(data, 0) * InchesPerMetre, BigEndian32(data, 4) * InchesPerMetre);
        }
        if (!file.seek(file.pos() + qint64(length) + 4)) // the data and its check sum
            return std::nullopt;
    }
    return std::nullopt;
}

// JPEG: the density of a "JFIF" segment, before the first frame.
std::optional<QSizeF> JpegDensity(QFile& file)
{
    // Skips the 2-byte start-of-image marker that DotsPerInch has already matched.
    if (!file.seek(2))
        return std::nullopt;
    for (int segments = 0; segments < 1000; ++segments) {
        const QByteArray head = file.read(4);
        if (head.size() != 4 || uint8_t(head[0]) != 0xFF)
            return std::nullopt;
        const uint8_t marker = uint8_t(head[1]);
        const uint16_t length = BigEndian16(head, 2);
        // Start of scan and the start-of-frame markers end the search. 0xC4, 0xC8 and 0xCC share
        // that range but are not frame headers, so they are skipped like other segments. A length
        // below 2 cannot cover its own two bytes.
        if (marker == 0xDA || (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            || length < 2)
            return std::nullopt;
        // Only an APP0 segment long enough for the 14 bytes read below is examined. If it does not
        // begin with "JFIF\0", the search ends with no density.
        if (marker == 0xE0 && length >= 16) {
            const QByteArray data = file.read(14);
            if (data.size() != 14 || !data.startsWith(QByteArray("JFIF\0", 5)))
                return std::nullopt;
            // Bytes 5 and 6 are the version, byte 7 is the unit, and bytes 8 to 11 hold the two
            // densities.
            const uint8_t unit = uint8_t(data[7]);
            const double x = BigEndian16(data, 8);
            const double y = BigEndian16(data, 10);
            if (unit == 1)
                return QSizeF(x, y);
            // Unit 2 is dots per centimetre: 118 per cm becomes 299.72, which is later rounded to
            // 300.
            if (unit == 2)
                return QSizeF(x * 2.54, y * 2.54);
            return std::nullopt;
        }
        // The length counts its own two bytes, which head has already consumed.
        if (!file.seek(file.pos() + length - 2))
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

QSizeF ImageHelper::DotsPerInch(const QString& path)
{
    constexpr double Default = 72;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QSizeF(Default, Default);
    const QByteArray magic = file.read(8);
    std::optional<QSizeF> density;
    if (magic == QByteArray("\x89PNG\r\n\x1a\n", 8))
        density = PngDensity(file);
    else if (magic.startsWith(QByteArray("\xFF\xD8", 2)))
        density = JpegDensity(file);
    // Densities below 1, including 0, fall back to 72; others are rounded, e.g. 299.72 to 300.
    const auto whole = [&](double dpi) { return dpi >= 1 ? std::round(dpi) : Default; };
    if (!density)
        return QSizeF(Default, Default);
    return QSizeF(whole(density->width()), whole(density->height()));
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
    // An empty buffer after a reported success is also treated as a failure.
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
    // A short write counts as a failure; cancelWriting discards the temporary output so the target
    // is left untouched.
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
        // The encoded bytes are decoded once more, so a JPEG that cannot be read back is never
        // written.
        if (!jpeg || QImage::fromData(*jpeg, "JPEG").isNull())
            continue;
        // completeBaseName drops only the last suffix, so "a.b.png" becomes "a.b.jpg". A .jpg
        // entry is replaced by its own recompressed copy.
        const QString target = entry.dir().filePath(entry.completeBaseName() + QStringLiteral(".jpg"));
        if (WriteFileAtomically(target, *jpeg))
            ++written;
    }
    return written;
}

} // namespace zuvo

