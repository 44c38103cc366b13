#pragma once

#include "fonts/EditFontsModel.h"
#include "platform/WindowStyle.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace zuvo {

class FlowLayout;
class SlideRangeRow;

// One family of the list: a check box "Name (count)" bound to its item, with
// a context menu offering "Use this Font".
class EditFontsItemView : public QWidget {
    Q_OBJECT
public:
    explicit EditFontsItemView(EditFontsItemRef item, QWidget* parent = nullptr);

    const EditFontsItemRef& item() const { return fontItem; }
    QCheckBox* checkBox() const { return box; }
    QString label() const;

signals:
    void useThisFont(const QString& font);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void showItem();

    EditFontsItemRef fontItem;
    QCheckBox* box = nullptr;
};

// The Edit Fonts window content: the slide range, the two boxes, the font
// kind and the select-all choice narrow and tick the deck's families; the new
// family and "Apply" fill the model's result and close the window. Every
// control acts at once. Main thread only.
class EditFontsView : public QWidget {
    Q_OBJECT
public:
    static constexpr StyleMask WindowStyle = titled | fullSizeContentView | closable;
    static constexpr char AccessibleName[] = "Edit Fonts";

    explicit EditFontsView(EditFontsModel model, QWidget* parent = nullptr);

    const EditFontsModel& model() const { return state; }
    // The list as shown, largest count first.
    const std::vector<EditFontsItemRef>& visibleItems() const { return visible; }

    SlideRangeRow* rangeRow() const { return range; }
    QCheckBox* mastersBox() const { return masters; }
    QCheckBox* chartsBox() const { return charts; }
    QComboBox* kindMenu() const { return kind; }
    QPushButton* unselectAllButton() const { return unselectAll; }
    QPushButton* selectAllButton() const { return selectAll; }
    QComboBox* newFontMenu() const { return newFont; }
    QPushButton* applyButton() const { return apply; }
    // The row of a family, shown or not; nullptr before it was first listed.
    EditFontsItemView* row(const QString& font) const;

    // What "Apply" does.
    void Apply();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void changeModel(const std::function<void(EditFontsModel&)>& edit);
    void refilter();
    void applySelectAll(EditFontsModel::SelectAllEnum choice);
    void followChecks();
    void showList();
    void showControls();
    void useFont(const QString& font);

    EditFontsModel state;
    std::vector<EditFontsItemRef> visible;
    // Ticks made by the select-all choice are followed once, at its end.
    bool applyingSelectAll = false;

    SlideRangeRow* range = nullptr;
    QCheckBox* masters = nullptr;
    QCheckBox* charts = nullptr;
    QComboBox* kind = nullptr;
    QPushButton* unselectAll = nullptr;
    QPushButton* selectAll = nullptr;
    QWidget* listArea = nullptr;
    FlowLayout* flow = nullptr;
    QHash<const EditFontsItemModel*, EditFontsItemView*> rows;
    QComboBox* newFont = nullptr;
    QPushButton* apply = nullptr;
};

} // namespace zuvo
