#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace zuvo {

// An optional sign, then decimal digits only, within 64 bits.
std::optional<int64_t> ParseWholeNumber(const QString& text);

// The stamp designs: pictures named after the design with the ending
// "_png.png" in the program's picture folder.
class StampDesigns {
public:
    StampDesigns() = delete;

    // The whole number after the first "Stamp_" of the name, if the rest of
    // the name is one.
    static std::optional<int64_t> extractImageNumber(const QString& name);

    // The design a picture file name gives: the name up to its first
    // "_png.png", or the whole name when it holds none.
    static QString DesignName(const QString& fileName);

    // Every picture under folder, subfolders included, whose file name holds
    // "_png", as design names: numbered designs by number, then by name,
    // designs without a number last, by name. Only each file's header is
    // read. Empty when the folder cannot be read.
    static QStringList Scan(const QString& folder);

    // a before b in that order.
    static bool DesignLess(const QString& a, const QString& b);

    // The picture file of a design in folder.
    static QString PicturePath(const QString& folder, const QString& design);
};

} // namespace zuvo
