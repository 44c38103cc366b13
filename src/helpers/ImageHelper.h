#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

namespace zuvo {

// Pictures as files and as pixels.
class ImageHelper {
public:
    ImageHelper() = delete;

    // The picture's pixels as rows of colours, top row first: height rows of
    // width colours each. Empty for an empty or null picture.
    static std::vector<std::vector<QColor>> toPixelsArray(const QImage& image);

    // Loads a picture of any format that Qt reads; nullopt when it cannot.
    static std::optional<QImage> Load(const QString& path);
    // The density the file states for its picture (PNG "pHYs", JPEG
    // "JFIF"), in dots per inch, rounded to whole dots as the platform reads
    // them; 72 in each direction when it states none or cannot be read. A
    // picture's size in points is its size in pixels at this density.
    static QSizeF DotsPerInch(const QString& path);

    // The picture encoded as JPEG (quality 0-100, -1 for the default) or
    // PNG; nullopt when encoding fails.
    static std::optional<QByteArray> EncodeJpeg(const QImage& image, int quality = -1);
    static std::optional<QByteArray> EncodePng(const QImage& image);

    // Replaces the file at path with data as a whole: readers see either the
    // old file or the new one, never a part. On failure the old file stays
    // and error says why.
    static bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr);

    // Re-encodes every picture in folder as a JPEG of quality 50 beside it,
    // under its name with the extension replaced by ".jpg". Entries that are
    // not pictures, and failures, are skipped; nothing is deleted. Returns the
    // number of JPEG files written.
    static int CompressImagesInFolder(const QString& folder);
};

} // namespace zuvo
