#pragma once

#include "checker/CheckerModel.h"

#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;

namespace zuvo {

// One row of the checker window: the check's label, a counter of its
// findings with previous and next buttons, Delete and Delete All. The macro
// code does the stepping and deleting through the check's callbacks, queued
// to the main loop; the row shows what they leave in the two cells. Without
// an iterate callback the arrows step locally. Main thread only.
class CheckerFeatureRowView : public QWidget {
    Q_OBJECT
public:
    using ValueChanged = std::function<void(int64_t current, int64_t max)>;

    // count -1 makes a row that only offers Delete All.
    CheckerFeatureRowView(const QString& label, int64_t count, ZuvoCheckerCallback iterateFunc,
                          ZuvoCheckerCallback deleteFunc, bool hideDelete, bool checkerimage,
                          ValueChanged onValueChanged, QWidget* parent = nullptr);

    // A plain button that is its 25-point picture and nothing more, the file
    // read once from the program folder ("/tickInCircle.png"); the window's
    // apply buttons are the same, so that all stand in line.
    static QToolButton* PictureButton(const char* picture, const QString& toolTip, const QString& accessibleName,
                                      QWidget* parent);

    int64_t current() const { return counter.current; }
    int64_t max() const { return counter.max; }
    QString label() const;
    // The window's counted labels change their text; the row shows it.
    void setLabelText(const QString& text);

    QToolButton* previousButton() const { return previous; }
    QToolButton* nextButton() const { return next; }
    QToolButton* deleteButton() const { return deleteOne; }
    QToolButton* deleteAllButton() const { return deleteAll; }
    QLabel* counterLabel() const { return counterText; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void decrementAction();
    void incrementAction();
    void onDelete();
    void onDeleteAll();
    // Queues the callback with the cells; the row takes the cells' values
    // once it has returned, unless its window has closed meanwhile.
    void callHost(ZuvoCheckerCallback callback, VbaBool flag, bool cellsAtPress);
    void setValues(int64_t current, int64_t max);
    void refresh();

    CheckerRowCounter counter;
    ZuvoCheckerCallback iterateFunc;
    ZuvoCheckerCallback deleteFunc;
    bool showOnlyDeleteAll;
    bool tickImage;
    bool clampedAtShow = false;
    ValueChanged onValueChanged;
    QLabel* labelView = nullptr;
    QLabel* counterText = nullptr;
    QToolButton* previous = nullptr;
    QToolButton* next = nullptr;
    QToolButton* deleteOne = nullptr;
    QToolButton* deleteAll = nullptr;
};

} // namespace zuvo
