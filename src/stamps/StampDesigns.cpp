/*
 * Finds stamp picture files in a folder tree, turns their file names into design names and orders
 * them by the number after "Stamp_". Scan filters and sorts the names, and PicturePath rebuilds a
 * file path from a design name.
 */
#include "stamps/StampDesigns.h"

#include "core/ScalarOrder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <charconv>
#include <string>

namespace zuvo {

// Accepts only an optional sign followed by ASCII digits and nothing else, so "", "-", " 5" and
// "5x" all give nullopt.
std::optional<int64_t> ParseWholeNumber(const QString& text)
{
    const std::string bytes = text.toStdString();
    const char* first = bytes.data();
    const char* last = bytes.data() + bytes.size();
    bool negative = false;
    if (first != last && (*first == '+' || *first == '-')) {
        negative = *first == '-';
        ++first;
    }
    if (first == last)
        return std::nullopt;
    for (const char* c = first; c != last; ++c) {
        if (*c < '0' || *c > '9')
            return std::nullopt;
    }
    // Read as unsigned so that the most negative value still fits.
    uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(first, last, magnitude);
    // from_chars reports out of range for digit strings above the unsigned maximum, so those fail
    // here.
    if (error != std::errc() || end != last)
        return std::nullopt;
    if (negative) {
        if (magnitude > uint64_t(INT64_MAX) + 1)
            return std::nullopt;
        // "-9223372036854775808" reads as 2^63, which only INT64_MIN can hold; negating it as
        // int64_t would overflow.
        return magnitude == uint64_t(INT64_MAX) + 1 ? INT64_MIN : -static_cast<int64_t>(magnitude);
    }
    if (magnitude > uint64_t(INT64_MAX))
        return std::nullopt;
    return static_cast<int64_t>(magnitude);
}

std::optional<int64_t> StampDesigns::extractImageNumber(const QString& name)
{
    const qsizetype at = name.indexOf(QLatin1String("Stamp_"));
    if (at < 0)
        return std::nullopt;
    // Parses what follows the first "Stamp_". So "Stamp_12" gives 12, but "Stamp_12b" and
    // "MyStamp_" give nullopt.
    return ParseWholeNumber(name.mid(at + 6));
}

QString StampDesigns::DesignName(const QString& fileName)
{
    const qsizetype at = fileName.indexOf(QLatin1String("_png.png"));
    return at < 0 ? fileName : fileName.left(at);
}

bool StampDesigns::DesignLess(const QString& a, const QString& b)
{
    const std::optional<int64_t> x = extractImageNumber(a);
    const std::optional<int64_t> y = extractImageNumber(b);
    // Numbered names sort first and by value, so "Stamp_2" comes before "Stamp_10". Equal numbers,
    // such as "Stamp_7" and "Stamp_07", and pairs of unnumbered names fall back to ScalarLess.
    if (x && y && *x != *y)
        return *x < *y;
    if (x.has_value() != y.has_value())
        return x.has_value();
    return ScalarLess(a, b);
}

QStringList StampDesigns::Scan(const QString& folder)
{
    QStringList names;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return names;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // Only the file name is kept, not the subfolder it was found in.
        const QString fileName = it.fileName();
        if (!fileName.contains(QLatin1String("_png")))
            continue;
        // The header tells whether the file is a picture; nothing is decoded.
        QImageReader reader(it.filePath());
        if (!reader.canRead())
            continue;
        // "Stamp_3_png.png" becomes the design "Stamp_3". A name that contains "_png" but not
        // "_png.png" is kept whole.
        names.append(DesignName(fileName));
    }
    std::sort(names.begin(), names.end(), DesignLess);
    return names;
}

QString StampDesigns::PicturePath(const QString& folder, const QString& design)
{
    // Inverse of DesignName for the usual case: "Stamp_3" in folder F gives "F/Stamp_3_png.png".
    return folder + QLatin1Char('/') + design + QStringLiteral("_png.png");
}

} // namespace zuvo
