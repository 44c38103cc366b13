#pragma once

#include "icons/InsertIconsModel.h"
#include "platform/WindowStyle.h"

#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;

class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace zuvo {

class IconsItemView;
class ProgressSpinner;

// The "Insert Icons" window content over an InsertIconsModel: the category
// picker, the search row, the suggestion, and the result area (a spinner, the
// grid of cells in a scroll area, or the red result text); a spinner over
// everything while an icon is inserted. Nothing reacts while a search or an
// insertion runs. Main thread only.
class InsertIconsView : public QWidget {
    Q_OBJECT
public:
    static constexpr char Title[] = "Insert Icons";
    // A title bar with only a close button.
    static constexpr StyleMask WindowStyle = titled | fullSizeContentView | closable;

    explicit InsertIconsView(std::unique_ptr<InsertIconsModel> model, QWidget* parent = nullptr);

    // Shows a new window modally and returns when it has closed.
    static void ShowDialog(IconInsertHandler inserthandler, const QString& searchText, const QStringList& categories,
                           const QString& mode);
    ~InsertIconsView() override;

    InsertIconsModel& model() const { return *iconsModel; }

    QComboBox* picker() const { return categoryPicker; }
    QLineEdit* field() const { return searchField; }
    QPushButton* searchButton() const { return searchClick; }
    QPushButton* suggestionButton() const { return suggestion; }
    QLabel* resultLabel() const { return resultText; }
    QScrollArea* grid() const { return scroll; }
    const QList<IconsItemView*>& cells() const { return cellViews; }
    // The spinners of the result area and over the whole content.
    ProgressSpinner* loadingSpinner() const { return loading; }
    ProgressSpinner* insertingSpinner() const { return overlay; }
    QMessageBox* errorAlert() const { return alert; }

    // What the grid shows: "cells i-j of n: ..." as the script runner prints it.
    QString gridState() const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    void rebuildCells();
    void updateGridState();
    void closeHostingWindow();

    std::unique_ptr<InsertIconsModel> iconsModel;
    QWidget* column = nullptr;
    QComboBox* categoryPicker = nullptr;
    QLineEdit* searchField = nullptr;
    QPushButton* searchClick = nullptr;
    QWidget* suggestionRow = nullptr;
    QLabel* suggestionLabel = nullptr;
    QPushButton* suggestion = nullptr;
    QStackedWidget* results = nullptr;
    ProgressSpinner* loading = nullptr;
    QScrollArea* scroll = nullptr;
    QWidget* gridContent = nullptr;
    QLabel* resultText = nullptr;
    ProgressSpinner* overlay = nullptr;
    QPointer<QMessageBox> alert;
    QPointer<QWidget> focusBeforeBusy;
    QList<IconsItemView*> cellViews;
    bool appeared = false;
    bool closed = false;
    bool destroying = false;
};

} // namespace zuvo
