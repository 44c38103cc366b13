#pragma once

#include "shapetools/CopyPasteModel.h"
#include "platform/OwnWindowKeyMonitor.h"
#include "platform/WindowStyle.h"

#include <zuvo/addin.h>

#include <QWidget>

class QPushButton;
class QRadioButton;

namespace zuvo {

class SlideStepper;

// The duplicate-to-slides dialog: "All Slides", "Current Slide" or a range
// of slides picked with two arrows-only steppers, enabled only for
// "Specific Slides". "Apply" (or Return) hands the first and last slide to
// the host once and closes the window; any other close reports nothing.
// Main thread only.
class CopyPasteView : public QWidget {
    Q_OBJECT
public:
    static constexpr char AccessibleName[] = "Duplicate to Slides";
    static constexpr StyleMask WindowStyle = titled | closable | fullSizeContentView;

    CopyPasteView(int32_t startSlide, int32_t endSlide, int32_t curSlide, ZuvoCopyPasteHandler handler,
                  QWidget* parent = nullptr);
    ~CopyPasteView() override;

    const CopyPasteModel& model() const { return state; }
    QRadioButton* option(SlideRangeRadioEnum range) const;
    SlideStepper* fromStepper() const { return from; }
    SlideStepper* toStepper() const { return to; }
    QPushButton* applyButton() const { return apply; }

    void chooseOption(SlideRangeRadioEnum range);
    // The handler, then the window closed (when there is one).
    void Apply();

protected:
    void showEvent(QShowEvent* event) override;

private:
    MonitorResult handleKeyDown(const KeyDownEvent& key);
    void refresh();

    CopyPasteModel state;
    ZuvoCopyPasteHandler handler;
    QRadioButton* options[3] = {};
    QWidget* steppers = nullptr;
    SlideStepper* from = nullptr;
    SlideStepper* to = nullptr;
    QPushButton* apply = nullptr;
};

} // namespace zuvo
