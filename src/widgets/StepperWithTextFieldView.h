#pragma once

#include "platform/EventMonitor.h"
#include "widgets/StepperModel.h"

#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;

namespace zuvo {

// The program's numeric input: a text field 60 points wide showing the
// number, with up and down arrows beside it. Typing, the arrows and the up
// and down keys change the value inside the range; the text always follows
// the value (StepperModel). Return and Escape are reported through the
// callbacks, and also reach the program's message box while one is shown.
//
// The control watches the keys of the application while it is on screen,
// but only those typed in its own window while that window is active, and
// never keeps a key from anyone else. Main thread only.
class StepperWithTextFieldView : public QWidget {
    Q_OBJECT
public:
    StepperWithTextFieldView(double value, double minimum = 1, double maximum = 100, double step = 0.05,
                             std::function<void()> onExit = {}, std::function<void()> onEnter = {},
                             std::function<void(bool)> onEditingChanged = {}, QWidget* parent = nullptr);
    ~StepperWithTextFieldView() override;

    double value() const { return model.value(); }
    // The caller's value changed: the text follows, and a value above the
    // maximum becomes the maximum.
    void setValue(double value);
    QString valueStr() const { return model.valueStr(); }
    // New bounds for typing, the arrows and the keys; the value and its text
    // stay until the value next changes (see StepperModel::setRange).
    void setRange(double minimum, double maximum) { model.setRange(minimum, maximum); }
    double minimum() const { return model.minimum(); }
    double maximum() const { return model.maximum(); }
    double step() const { return model.step(); }

    void setOnEnter(std::function<void()> onEnter) { enterCallback = std::move(onEnter); }
    // Return and Escape act only while a tool window's key monitor runs,
    // unless this is set: then they act whenever they are typed in the
    // control's own active window (the shape tools' windows, which start no
    // key monitor).
    void setOwnWindowKeys(bool value) { ownWindowKeys = value; }

    QLineEdit* textField() const { return field; }
    QToolButton* upArrow() const { return up; }
    QToolButton* downArrow() const { return down; }
    bool isTextFieldFocused() const { return textFieldFocused; }
    bool isMonitoringKeys() const { return keyMonitor.isValid(); }

signals:
    void valueChanged(double value);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MonitorResult handleKeyDown(const KeyDownEvent& event);
    void enter();
    void close();
    void upKey();
    void downKey();
    void exitCommand();
    void showText();
    void removeKeyMonitor();

    StepperModel model;
    QLineEdit* field = nullptr;
    QToolButton* up = nullptr;
    QToolButton* down = nullptr;
    bool textFieldFocused = false;
    bool enterKeyPressed = false;
    // An arrow is held down; its auto-repeat is one press.
    bool arrowHeld = false;
    bool ownWindowKeys = false;
    EventMonitor::Handle keyMonitor;
    std::function<void()> exitCallback;
    std::function<void()> enterCallback;
    std::function<void(bool)> editingCallback;
};

} // namespace zuvo
