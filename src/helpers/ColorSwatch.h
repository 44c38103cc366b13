#pragma once

#include <QImage>
#include <QString>

#include <cstdint>

namespace zuvo {

// Small square pictures of one colour with a light-grey border, stored as
// PNG files in the user data folder's "ColorImages" folder.
class ColorSwatch {
public:
    ColorSwatch() = delete;

    static constexpr int Size = 16;
    // The border's grey: two thirds of white.
    static constexpr int BorderGrey = 170;

    // The swatch of control: 0x00RRGGBB (the top byte ignored), or -1 for
    // no colour, which leaves the square transparent inside its border.
    static QImage Image(int32_t control);
    // UserDataPath + "/ColorImages/" + the decimal value + ".png".
    static QString FilePath(int32_t control);
    // Draws the swatch and writes it over its file. Returns the path, or ""
    // when nothing could be written.
    static QString Write(int32_t control);
};

} // namespace zuvo
