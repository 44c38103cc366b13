#pragma once

#include "shapetools/TransparencyModel.h"
#include "platform/WindowStyle.h"

#include <QWidget>

#include <memory>

class QSlider;

namespace zuvo {

class SegmentedPicker;
class StepperWithTextFieldView;

// The transparency window: "Change Value" or "Change Percentage", and the
// number of that mode in a stepper of its own and the slider (hundredths of
// a point), whose range follows the mode.
// TransparencyModel keeps the rules: an edit of the stepper reports when it
// ends, the slider when it is let go; a keyboard or track click on the
// slider begins and ends an edit at once. Main thread only.
class TransparencyView : public QWidget {
    Q_OBJECT
public:
    static constexpr char Title[] = "Transparency";
    static constexpr StyleMask WindowStyle = titled | closable | fullSizeContentView;
    // The slider's integer positions per point of the scale.
    static constexpr int SliderScale = 100;

    TransparencyView(double currentTransparency, TransparencyCallback callBackFunction, QWidget* parent = nullptr);

    TransparencyModel& model() const { return *state; }
    SegmentedPicker* picker() const { return modePicker; }
    // The stepper of the mode shown: the value's (0 to 100 by 0.1) or the
    // change's (its range by 1).
    StepperWithTextFieldView* stepper() const;
    StepperWithTextFieldView* valueStepper() const { return valueNumber; }
    StepperWithTextFieldView* percentageStepper() const { return percentageNumber; }
    QSlider* slider() const { return numberSlider; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void sliderMoved(int position);
    void describeSlider();

    std::shared_ptr<TransparencyModel> state;
    SegmentedPicker* modePicker = nullptr;
    StepperWithTextFieldView* valueNumber = nullptr;
    StepperWithTextFieldView* percentageNumber = nullptr;
    QSlider* numberSlider = nullptr;
    // Set while the controls are made to show the model, so that what they
    // report then is not taken for the user's change.
    bool syncing = false;
};

} // namespace zuvo
