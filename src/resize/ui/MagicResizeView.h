#pragma once

#include "platform/OwnWindowKeyMonitor.h"
#include "platform/WindowStyle.h"
#include "resize/MagicResizeModel.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace zuvo {

class MagicResizeReferenceGridView;
class StepperWithTextFieldView;

// The "Resize Selection" window content: which options scale along, the
// target size (a percentage, or a width or height in cm, inches or points),
// and the reference point. Only the chosen size's row is enabled. "Resize"
// or Return fills the model's result and closes the window; "Cancel",
// Escape and the close button only close it. Return is watched on the event
// hub while the content is on screen, for its own window only, and passed on.
// Main thread only.
class MagicResizeView : public QWidget {
    Q_OBJECT
public:
    static constexpr char Title[] = "Resize Selection";
    static constexpr StyleMask WindowStyle = titled | closable | fullSizeContentView;

    explicit MagicResizeView(MagicResizeModel model = MagicResizeModel(), QWidget* parent = nullptr);
    ~MagicResizeView() override;

    const MagicResizeModel& model() const { return state; }

    QCheckBox* optionBox(ResizeOptionsEnum option) const;
    QRadioButton* choiceRadio(SizeChoices choice) const;
    // The value row of a choice, with its stepper and, for width and
    // height, its unit picker.
    QWidget* row(SizeChoices choice) const;
    StepperWithTextFieldView* stepper(SizeChoices choice) const;
    QComboBox* unitPicker(SizeChoices choice) const;
    MagicResizeReferenceGridView* referenceGrid() const { return grid; }
    QPushButton* resizeButton() const { return resize; }
    QPushButton* cancelButton() const { return cancel; }
    bool isMonitoringReturn() const { return keys->isInstalled(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Row {
        QWidget* container = nullptr;
        StepperWithTextFieldView* stepper = nullptr;
        QComboBox* units = nullptr;
    };

    QWidget* buildOptions();
    QWidget* buildTargetSize();
    void buildRow(SizeChoices choice, QWidget* parent);
    void changeUnit(SizeChoices choice, UnitsEnum unit);
    void enableRows();
    void ResizeAction();
    void CancelAction();

    MagicResizeModel state;
    std::array<QCheckBox*, 4> options{};
    std::array<QRadioButton*, 3> radios{};
    std::array<Row, 3> rows{};
    QButtonGroup* choices = nullptr;
    MagicResizeReferenceGridView* grid = nullptr;
    QPushButton* resize = nullptr;
    QPushButton* cancel = nullptr;
    OwnWindowKeyMonitor* keys = nullptr;
};

} // namespace zuvo
