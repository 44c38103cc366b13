#pragma once

#include "colors/ColorPaletteModel.h"
#include "platform/EventMonitor.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;

namespace zuvo {

// The colour palette every colour choice of the add-in opens over its own
// window: the theme colours, each above five shades, the standard colours
// and "More Colors" (the picker). A swatch click, OK in the picker or a left
// click in any other window ends it; the caller's handler then gets the
// chosen colour, or the preset one when nothing was chosen.
//
// Qt has no sheets: the palette is a window of its own over its parent,
// transient for it and not modal, so that the parent's clicks still reach
// the click-outside monitor (Qt drops clicks in a blocked window before any
// filter sees them). Main thread only.
class ColorPaletteView : public QWidget {
    Q_OBJECT
public:
    static constexpr int ContentWidth = 230;
    static constexpr int ContentHeight = 255;

    // One swatch: a square of the colour, outlined while hovered and while
    // selected. Clickable by its hex text (its accessible name); the rows,
    // not each swatch, describe themselves.
    class ColorBox : public QWidget {
    public:
        ColorBox(QColor color, std::shared_ptr<ColorPaletteModel> model, std::function<void(QColor)> action,
                 QWidget* parent = nullptr);
        QColor color() const { return swatch; }
        bool isSelected() const { return selected; }
        bool isHovering() const { return hovering; }
        QSize sizeHint() const override;

    protected:
        void paintEvent(QPaintEvent* event) override;
        void enterEvent(QEnterEvent* event) override;
        void leaveEvent(QEvent* event) override;
        void showEvent(QShowEvent* event) override;
        void mousePressEvent(QMouseEvent* event) override;
        void mouseReleaseEvent(QMouseEvent* event) override;

    private:
        void colorBoxClick();

        QColor swatch;
        std::shared_ptr<ColorPaletteModel> model;
        std::function<void(QColor)> action;
        bool hovering = false;
        bool selected = false;
        bool pressed = false;
    };

    // Opens the palette over parentWindow and returns at once; handler runs
    // once, when the palette closes, however it closes.
    static void ShowAsSheet(QWidget* parentWindow, const QList<QColor>& themeColors,
                            std::function<void(QColor)> handler, const QColor& selectedColor);

    explicit ColorPaletteView(std::shared_ptr<ColorPaletteModel> model, QWidget* parent = nullptr);
    ~ColorPaletteView() override;

    const std::shared_ptr<ColorPaletteModel>& model() const { return paletteModel; }
    QList<ColorBox*> themeSwatches() const { return themeBoxes; }
    QList<ColorBox*> standardSwatches() const { return standardBoxes; }
    QAbstractButton* moreColorsButton() const { return moreColors; }
    bool isMonitoringClicks() const { return eventMonitor.isValid(); }

    // Ends the palette: the click monitor goes, the window closes and the
    // handler runs (once).
    void close();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ColorClick(const QColor& color);
    void OpenColorPicker();
    void setExitOnClickOutside();
    void stopExitOnClickOutside();
    void finish();

    std::shared_ptr<ColorPaletteModel> paletteModel;
    QList<ColorBox*> themeBoxes;
    QList<ColorBox*> standardBoxes;
    QAbstractButton* moreColors = nullptr;
    EventMonitor::Handle eventMonitor;
    std::function<void(QColor)> handler;
    bool finished = false;
    bool shownOnce = false;
};

} // namespace zuvo
