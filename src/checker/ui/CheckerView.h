#pragma once

#include "checker/CheckerModel.h"

#include <QRectF>
#include <QWidget>

class QLabel;
class QToolButton;

namespace zuvo {

class CheckerFeatureRowView;
class StepperWithTextFieldView;

// The presentation checker's window content: a row per check (five of them
// grouped under "Remove Confidential Info"), the font-size range and the
// footer size with their apply buttons. The window's model is its own copy
// of the macro code's record. Main thread only.
class CheckerView : public QWidget {
    Q_OBJECT
public:
    explicit CheckerView(CheckerModel model = CheckerModel(), QWidget* parent = nullptr);

    const CheckerModel& model() const { return state; }
    // The rows in the window's order.
    const QList<CheckerFeatureRowView*>& rows() const { return rowViews; }
    QLabel* notesLabel() const;
    QLabel* unusedLayoutsLabel() const;
    StepperWithTextFieldView* minField() const { return minStepper; }
    StepperWithTextFieldView* maxField() const { return maxStepper; }
    StepperWithTextFieldView* footerField() const { return footerStepper; }
    QToolButton* rangeApplyButton() const { return rangeApply; }
    QToolButton* footerApplyButton() const { return footerApply; }

    // The frame that docks a window at the right edge of the visible area
    // (upward coordinates): its width kept, its height and bottom the
    // area's.
    static QRectF DockedFrame(const QRectF& windowFrame, const QRectF& visibleArea);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void close();
    void ChangeFontSizes();
    void ChangeFooterFontSize();
    void updateRanges();
    void dock();

    CheckerModel state;
    QList<CheckerFeatureRowView*> rowViews;
    StepperWithTextFieldView* minStepper = nullptr;
    StepperWithTextFieldView* maxStepper = nullptr;
    StepperWithTextFieldView* footerStepper = nullptr;
    QToolButton* rangeApply = nullptr;
    QToolButton* footerApply = nullptr;
    bool shown = false;
};

} // namespace zuvo
