/*
 * Implements a slide-number stepper that shows its caption and value as one label, with two arrows
 * that step the value by one within its bounds. setValue and setBounds only store and redraw, so
 * the owner can push state without feedback. Only an arrow step that stays in bounds emits
 * valueChanged. Every change goes through refresh, which rewrites the label and disables the whole
 * widget while the bounds are empty.
 */
#include "widgets/SlideStepper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace zuvo {

namespace {

QToolButton* Arrow(Qt::ArrowType direction, const QString& name, QWidget* parent)
{
    auto* arrow = new QToolButton(parent);
    arrow->setArrowType(direction);
    arrow->setObjectName(direction == Qt::UpArrow ? QStringLiteral("upArrow") : QStringLiteral("downArrow"));
    arrow->setAccessibleName(name);
    // Holding an arrow repeats clicked, and each repeat is one separate step.
    arrow->setAutoRepeat(true);
    // Clicking an arrow leaves keyboard focus where it was.
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->setFixedSize(16, 11);
    return arrow;
}

} // namespace

SlideStepper::SlideStepper(QString caption, QWidget* parent) : QWidget(parent), title(std::move(caption))
{
    setObjectName(QStringLiteral("SlideStepper"));
    setAccessibleName(title);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // The caption and the value read as one label.
    valueLabel = new QLabel(this);
    valueLabel->setObjectName(QStringLiteral("label"));
    valueLabel->setContentsMargins(6, 0, 6, 0);
    row->addWidget(valueLabel);

    auto* arrows = new QVBoxLayout;
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    up = Arrow(Qt::UpArrow, title + QStringLiteral(" up"), this);
    down = Arrow(Qt::DownArrow, title + QStringLiteral(" down"), this);
    arrows->addWidget(up);
    arrows->addWidget(down);
    row->addLayout(arrows);
    connect(up, &QToolButton::clicked, this, &SlideStepper::stepUp);
    connect(down, &QToolButton::clicked, this, &SlideStepper::stepDown);
    // Draws the first label from the default value of 1 and sets the enabled state from the
    // default bounds.
    refresh();
}

QString SlideStepper::label() const
{
    return QStringLiteral("%1 %2").arg(title).arg(current);
}

void SlideStepper::setValue(std::int64_t value)
{
    current = value;
    refresh();
}

void SlideStepper::setBounds(SlideBounds bounds)
{
    range = bounds;
    refresh();
}

void SlideStepper::stepUp()
{
    step(1);
}

void SlideStepper::stepDown()
{
    step(-1);
}

// An arrow at its bound does nothing; a value already outside the bounds
// only moves towards them.
void SlideStepper::step(std::int64_t delta)
{
    if (range.empty())
        return;
    const std::int64_t next = current + delta;
    // With bounds 2 to 5 and a value of 7, a step down gives 6, which is not below 2, so it is
    // taken; a step up gives 8, which is above 5, so it is refused.
    if ((delta > 0 && next > range.upper) || (delta < 0 && next < range.lower))
        return;
    current = next;
    refresh();
    // The signal is sent after refresh, so a listener that reads label() already sees the new
    // value.
    emit valueChanged(current);
}

void SlideStepper::refresh()
{
    valueLabel->setText(label());
    // Disabling the stepper also disables both of its arrows, because they are its child widgets.
    setEnabled(!range.empty());
}

} // namespace zuvo
