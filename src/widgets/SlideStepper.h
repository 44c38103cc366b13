#pragma once

#include "core/SlideRange.h"

#include <QWidget>

#include <cstdint>

class QLabel;
class QToolButton;

namespace zuvo {

// A slide-number stepper without a text field: its caption and value as one
// label ("From Slide 3"), and up and down arrows ("From Slide up" and "From
// Slide down" to assistive tools) that move by one and stop at the bounds. The bounds follow the other end of the range, so the owner sets
// them after every change. With empty bounds (a deck without slides) the
// stepper is disabled.
class SlideStepper : public QWidget {
    Q_OBJECT
public:
    explicit SlideStepper(QString caption, QWidget* parent = nullptr);

    std::int64_t value() const { return current; }
    SlideBounds bounds() const { return range; }
    QString caption() const { return title; }
    // The caption and the value as the stepper shows them.
    QString label() const;

    // Neither signals; a value outside the bounds is shown as it is.
    void setValue(std::int64_t value);
    void setBounds(SlideBounds bounds);

    // What one click on an arrow does.
    void stepUp();
    void stepDown();

    QToolButton* upArrow() const { return up; }
    QToolButton* downArrow() const { return down; }

signals:
    // Only the user's steps.
    void valueChanged(std::int64_t value);

private:
    void step(std::int64_t delta);
    void refresh();

    QString title;
    std::int64_t current = 1;
    SlideBounds range;
    QLabel* valueLabel = nullptr;
    QToolButton* up = nullptr;
    QToolButton* down = nullptr;
};

} // namespace zuvo
