#pragma once

#include <QLayout>
#include <QList>
#include <QRectF>
#include <QSizeF>

namespace zuvo {

// The spacing around each item when the caller gives none.
inline constexpr double flowLayoutDefaultItemSpacing = 4;

// Lays its items out from left to right and starts a new line when the next
// item would pass the right edge. Each item is padded by the item spacing on
// all four sides, so neighbouring items are twice the spacing apart and the
// first line and column are inset by it. A line is as tall as its tallest
// padded item. The layout's height follows from the width it is given
// (height for width).
class FlowLayout : public QLayout {
    Q_OBJECT
public:
    // scrollable: never shorter than its items need, for a vertical scroll
    // area around it. vstack: takes the height it is offered, at most what
    // its items need.
    enum class Mode { scrollable = 0, vstack = 1 };

    explicit FlowLayout(Mode mode = Mode::scrollable, double itemSpacing = flowLayoutDefaultItemSpacing,
                        QWidget* parent = nullptr);
    explicit FlowLayout(QWidget* parent) : FlowLayout(Mode::scrollable, flowLayoutDefaultItemSpacing, parent) {}
    ~FlowLayout() override;

    Mode mode() const { return layoutMode; }
    double itemSpacing() const { return padding; }

    // Where items of these sizes go in a given width: each item's padded
    // frame, and the height of the box around all of them (0 for none).
    struct Arrangement {
        QList<QRectF> frames;
        double totalHeight = 0;
    };
    static Arrangement Arrange(const QList<QSizeF>& itemSizes, double width, double itemSpacing);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    int minimumHeightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize maximumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    QList<QSizeF> itemSizes() const;

    Mode layoutMode;
    double padding;
    QList<QLayoutItem*> items;
    // The height a stack may take at most, as measured at the width it was
    // last given; unbounded until then.
    int stackHeightBound = QLAYOUTSIZE_MAX;
};

} // namespace zuvo
