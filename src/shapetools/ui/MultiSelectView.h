#pragma once

#include "shapetools/MultiSelectManager.h"
#include "platform/WindowManager.h"
#include "platform/WindowStyle.h"

#include <QPushButton>
#include <QWidget>

#include <memory>

class QListView;

namespace zuvo {

// The pane's round close button: a red disc, black with a red cross while
// the pointer is over it. Never takes the focus.
class MultiSelectCloseButton : public QPushButton {
    Q_OBJECT
public:
    explicit MultiSelectCloseButton(QWidget* parent = nullptr);
    bool isHovered() const { return hovered; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setHovered(bool value);
    bool hovered = false;
};

// The multi-selection pane: what the mode does, the host's list (one row per
// entry with an "X"), "Clear All Selection" and a close button. Every action
// goes to the host: removals through the model's callback, closing through
// the command "btnDeactivateMultiSelection". The pane never changes its rows
// or closes its window itself. Main thread only.
class MultiSelectView : public QWidget {
    Q_OBJECT
public:
    static constexpr char Title[] = "Multi-Selection";
    static constexpr char Intro[] = "Select any shapes across several different slides to edit them together.";
    static constexpr char Note[] =
        "Note: Multiselection mode is ON. Anything you select will be added to your editing list. To go back to "
        "normal edit mode, close this pane or Deactivate Multiselect.";
    static constexpr char ClearAllText[] = "Clear All Selection";
    static constexpr StyleMask WindowStyle = fullSizeContentView | closable | resizable;

    explicit MultiSelectView(std::shared_ptr<MultiSelectModel> model, QWidget* parent = nullptr);

    MultiSelectModel& model() const { return *shapesModel; }
    QListView* list() const { return listView; }
    MultiSelectCloseButton* closeButton() const { return closeBtn; }
    // The area of a row's "X" inside the list's viewport.
    QRect removeButtonRect(int row) const;

    // The close sequence, on a later pass of the main loop: the command
    // "btnDeactivateMultiSelection", the window key monitor stopped, the
    // search bar's mode emptied.
    void close();
    // The close button: the same, with the search bar's mode emptied at once.
    void close_from_btn();
    // The "X" of a row: the host hears the row's position.
    void removeRow(int row);

    // One line for the host's script mode.
    QString describe() const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::shared_ptr<MultiSelectModel> shapesModel;
    QListView* listView = nullptr;
    MultiSelectCloseButton* closeBtn = nullptr;
};

// The pane's window of the latest activation, with the mode's state.
class MultiSelectPane {
public:
    MultiSelectPane() = delete;

    // Mode on and a new pane on screen (the old one closed first).
    static void ActivateMultiSelectionMode(const QString& presentationName, ZuvoMultiSelectClearAll clearAll,
                                           ZuvoMultiSelectRemove removeSelected);
    // Mode off and the pane closed.
    static void DeactivateMultiSelectionView();

    static MultiSelectView* multiSelectionView();
    static const WindowRef& multiSelectionWindow();
};

} // namespace zuvo
