#pragma once

#include "platform/WindowStyle.h"

#include <QWidget>

#include <array>

namespace zuvo {

class StepperWithTextFieldView;

// The host's handler of a margin change: left, right, top and bottom margin
// (inches), line spacing, character spacing; the value that changed in its
// place, -1 in the five others.
using EditMarginsHandler = void (*)(double left, double right, double top, double bottom, double line, double chr);

// The Edit Margins window content: six steppers, each change reported at
// once. Escape, or Return in a field, closes it through the shared window
// key monitor, which it registers with once shown. Main thread only.
class EditMarginsUI : public QWidget {
    Q_OBJECT
public:
    enum Field { Left, Right, Top, Bottom, Line, Char };
    static constexpr int FieldCount = 6;
    static constexpr StyleMask WindowStyle = titled | fullSizeContentView | closable;
    static constexpr char AccessibleName[] = "Edit Margins";

    EditMarginsUI(double left, double right, double top, double bottom, double line, double chr,
                  EditMarginsHandler handler, QWidget* parent = nullptr);

    StepperWithTextFieldView* stepper(Field field) const { return steppers.at(field); }
    double value(Field field) const;
    static QString Label(Field field);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void report(Field field, double value);
    void close();
    void registerKeys();
    void windowClosing();

    std::array<StepperWithTextFieldView*, FieldCount> steppers{};
    std::array<double, FieldCount> seen{};
    EditMarginsHandler handler;
    bool shownBefore = false;
    // The shared key monitor's start made for this window; 0 before it.
    quint64 keyRegistration = 0;
};

} // namespace zuvo
