#pragma once

#include "platform/WindowStyle.h"
#include "resize/ResizeSlidesModel.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace zuvo {

class StepperWithTextFieldView;

// The Change Slide Size window content, dark: a picker of the standard
// sizes and Custom, the custom width and height in inches (shown only for
// Custom, their space kept otherwise), two options, Apply and Cancel. Apply
// with a new size calls the host's callback and closes; Apply with the
// current size closes and queues the refusal box. Escape, also in a size
// field, closes without a call. Main thread only.
class ResizeSlidesUI : public QWidget {
    Q_OBJECT
public:
    static constexpr StyleMask WindowStyle = titled | closable | fullSizeContentView;
    static constexpr char RefusalTitle[] = "Resize Slides";
    static constexpr char RefusalMessage[] =
        "Can't resize. Please choose a size other than the current presentation's size.";

    // A refusal that waits to be shown; whoever comes first (the queued
    // call, or the export once the window has closed) shows it, once.
    using PendingRefusal = std::shared_ptr<bool>;

    explicit ResizeSlidesUI(std::shared_ptr<ResizeSlidesModel> model, QWidget* parent = nullptr);

    ResizeSlidesModel& model() const { return *sizes; }
    PendingRefusal pendingRefusal() const { return refusal; }
    // Shows the refusal box modally when one waits.
    static void ShowPendingRefusal(const PendingRefusal& pending);

    QComboBox* picker() const { return sizePicker; }
    QWidget* customRow() const { return custom; }
    StepperWithTextFieldView* widthField() const { return width; }
    StepperWithTextFieldView* heightField() const { return height; }
    QCheckBox* aspectBox() const { return aspect; }
    QCheckBox* colorsBox() const { return colors; }
    QPushButton* applyButton() const { return apply; }
    QPushButton* cancelButton() const { return cancel; }

private:
    void showCustomRow();
    void applyAction();
    void closeHostingWindow();

    std::shared_ptr<ResizeSlidesModel> sizes;
    PendingRefusal refusal = std::make_shared<bool>(false);
    QComboBox* sizePicker = nullptr;
    QWidget* custom = nullptr;
    StepperWithTextFieldView* width = nullptr;
    StepperWithTextFieldView* height = nullptr;
    QCheckBox* aspect = nullptr;
    QCheckBox* colors = nullptr;
    QPushButton* apply = nullptr;
    QPushButton* cancel = nullptr;
};

} // namespace zuvo
