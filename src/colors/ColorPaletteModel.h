#pragma once

#include <QColor>
#include <QList>

namespace zuvo {

// The state of one colour palette and the colours it offers: the theme
// colours the caller passes, five shades under each, and ten standard
// colours. Shared by the palette window and its closing handler; main thread
// only.
class ColorPaletteModel {
public:
    static constexpr double colorSize = 15;
    static constexpr double distanceBetweenColors = 5;
    static constexpr int themeColorsShadeCount = 5;

    struct Result {
        bool success = false;
        QColor selectedColor = QColor(0, 0, 0);
    };

    // The standard colours in both rows.
    ColorPaletteModel();
    explicit ColorPaletteModel(QList<QColor> themeColors);

    Result result;

    const QList<QColor>& standardColors() const { return standard; }
    const QList<QColor>& themeColors() const { return theme; }

    // Shades 1 to 5 of a theme colour, top to bottom; five copies of the
    // colour itself when it is invalid.
    static QList<QColor> getThemeColorShades(const QColor& color);
    // As getThemeColorShades, with five transparent colours for an invalid one.
    static QList<QColor> getNSThemeColorShades(const QColor& color);

    static QColor LightenColor(int r, int g, int b, double perc);
    static QColor DarkenColor(int r, int g, int b, double perc);
    // Lightened by lightPerc, then darkened by perc.
    static QColor DarkColor(int r, int g, int b, double perc, double lightPerc = 0.8);

private:
    static QList<QColor> getStandardColors();
    static QColor getShade(const QColor& color, int indx);

    QList<QColor> standard;
    QList<QColor> theme;
};

} // namespace zuvo
