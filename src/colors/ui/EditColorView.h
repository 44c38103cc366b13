#pragma once

#include "colors/EditColorModel.h"
#include "platform/WindowStyle.h"

#include <QAbstractButton>
#include <QWidget>

#include <map>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace zuvo {

class FlowLayout;
class SlideRangeRow;

// One cell of Edit Colors' list: a 50-point square of the colour with a check
// box at its top-left corner and its count in the middle. A click anywhere
// (the box included) toggles the tick, which is the item's own; the context
// menu offers "Use Color". The cell belongs to its colour and is kept while
// the list changes. The box is drawn, not a widget of its own, so the cell
// describes itself in one line.
class EditColorItemView : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int size = 50;

    explicit EditColorItemView(EditColorItemRef item, QWidget* parent = nullptr);

    const EditColorItemRef& item() const { return colorItem; }
    // Where the check box is drawn.
    QRect checkBoxRect() const;
    // Opens the context menu at the cell (as a right click does).
    void openContextMenu(QPoint at);

    QSize sizeHint() const override { return {size, size}; }

signals:
    void useColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void describe();

    EditColorItemRef colorItem;
};

// Edit Colors: the deck's colours, narrowed by slide range and role, ticked
// for replacement, and the new colour. "Apply" fills the model's result and
// closes the window; closing it any other way hands nothing back.
class EditColorView : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 720;
    static constexpr int Height = 525;
    static constexpr StyleMask WindowStyle = titled | closable | fullSizeContentView;

    explicit EditColorView(EditColorModel model = EditColorModel(), QWidget* parent = nullptr);

    const EditColorModel& model() const { return state; }

    SlideRangeRow* rangeRow() const { return range; }
    QCheckBox* shapeFillBox() const { return fill; }
    QCheckBox* shapeOutlineBox() const { return outline; }
    QCheckBox* fontColorsBox() const { return text; }
    QLineEdit* hexField() const { return hex; }
    QAbstractButton* newColorSwatch() const { return swatch; }
    QPushButton* applyButton() const { return apply; }
    // The cells of the visible list, in its order.
    QList<EditColorItemView*> visibleCells() const;
    EditColorItemView* cell(const QColor& color) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OpenColorPallete();
    void Apply();
    // Re-filters the list after a change of the model.
    void modelChanged();
    void showSelectedColor();
    void describe();

    EditColorModel state;
    SlideRangeRow* range = nullptr;
    QCheckBox* fill = nullptr;
    QCheckBox* outline = nullptr;
    QCheckBox* text = nullptr;
    QScrollArea* scroll = nullptr;
    QWidget* listHolder = nullptr;
    FlowLayout* flow = nullptr;
    QAbstractButton* swatch = nullptr;
    QLineEdit* hex = nullptr;
    QPushButton* apply = nullptr;
    std::map<const EditColorItemModel*, EditColorItemView*> cells;
    std::vector<EditColorItemView*> shownOrder;
    bool titleSet = false;
};

} // namespace zuvo
