#pragma once

#include "grid/ChangeMatrixSpacingModel.h"
#include "platform/WindowStyle.h"

#include <QWidget>

#include <memory>

class QSlider;
class QVBoxLayout;

namespace zuvo {

class StepperWithTextFieldView;

// The "Change Matrix Spacing" window content: one row per axis, each with a
// numeric field with stepper arrows and a slider over the model's range. The
// field and the slider of a row show and change the same spacing; every
// change goes through the model, which reports it to the host. Escape, in a
// field or anywhere else, closes the window. Main thread only.
class ChangeMatrixSpacingView : public QWidget {
    Q_OBJECT
public:
    static constexpr char Title[] = "Change Matrix Spacing";
    // The style the window is shown with: a title bar with only a close button.
    static constexpr StyleMask WindowStyle = titled | fullSizeContentView | closable;

    explicit ChangeMatrixSpacingView(
        std::shared_ptr<ChangeMatrixSpacingModel> model = std::make_shared<ChangeMatrixSpacingModel>(),
        QWidget* parent = nullptr);

    ChangeMatrixSpacingModel& model() const { return *spacingModel; }

    StepperWithTextFieldView* stepper(ChangeMatrixSpacingModel::Axis axis) const;
    QSlider* slider(ChangeMatrixSpacingModel::Axis axis) const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Row {
        StepperWithTextFieldView* stepper = nullptr;
        QSlider* slider = nullptr;
    };

    const Row& row(ChangeMatrixSpacingModel::Axis axis) const
    {
        return axis == ChangeMatrixSpacingModel::Axis::Horizontal ? horizontal : vertical;
    }
    void addRow(QVBoxLayout* stack, ChangeMatrixSpacingModel::Axis axis, const QString& label);
    void showOnSlider(ChangeMatrixSpacingModel::Axis axis);
    void closeHostingWindow();

    std::shared_ptr<ChangeMatrixSpacingModel> spacingModel;
    Row horizontal;
    Row vertical;
};

} // namespace zuvo
