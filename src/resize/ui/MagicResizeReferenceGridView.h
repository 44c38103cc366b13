#pragma once

#include "helpers/Geometry.h"

#include <QAbstractButton>
#include <QColor>
#include <QWidget>

#include <array>

namespace zuvo {

// The reference-point control of the Resize Selection window: a bold label
// over three rows of three squares, one square per reference point (its row
// the vertical member, its column the horizontal one). A click selects the
// square's point; the pointer over a square tints it. The selected point is
// the control's only state worth keeping, and it is the caller's: the
// control shows whatever value it is given, also one that matches no square.
class MagicResizeReferenceGridView : public QWidget {
    Q_OBJECT
public:
    static constexpr int itemSize = 12;
    static constexpr int itemSpacing = 2;
    static constexpr char Label[] = "Reference Point: ";

    // One square; its accessible name says which ("Top Left" ... "Bottom
    // Right").
    class GridItemView : public QAbstractButton {
    public:
        GridItemView(RelativePosEnum val, MagicResizeReferenceGridView* grid);
        RelativePosEnum val() const { return value; }
        bool isHovered() const { return hovered; }
        QColor getColor() const;

    protected:
        void paintEvent(QPaintEvent* event) override;
        void enterEvent(QEnterEvent* event) override;
        void leaveEvent(QEvent* event) override;

    private:
        RelativePosEnum value;
        MagicResizeReferenceGridView* grid;
        bool hovered = false;
    };

    static inline const QColor selectedColor{70, 180, 131};
    static inline const QColor hoveredColor{173, 219, 199};
    // The fill of a square: selected, else hovered, else white.
    static QColor FillColor(RelativePosEnum val, RelativePosEnum selected, bool hovered);
    // "Top Left", "Center Middle", "Bottom Right" and so on.
    static QString ItemName(RelativePosEnum val);

    explicit MagicResizeReferenceGridView(RelativePosEnum selectedItem, QWidget* parent = nullptr);

    RelativePosEnum selectedItem() const { return selected; }
    // Shows the value given; reports nothing.
    void setSelectedItem(RelativePosEnum value);
    // The squares, row by row from the top.
    const std::array<GridItemView*, 9>& items() const { return squares; }
    GridItemView* item(RelativePosEnum val) const;

signals:
    // A click chose a point (also the one already chosen).
    void selectedItemChanged(RelativePosEnum value);

private:
    void clicked(RelativePosEnum value);
    void describe();

    RelativePosEnum selected;
    std::array<GridItemView*, 9> squares{};
};

} // namespace zuvo
