/*
 * Builds the duplicate-to-slides dialog as a thin view over a CopyPasteModel. The radio buttons
 * and the two steppers write into the model, and every change ends in refresh(), which copies the
 * model's choice, bounds and values back into the widgets. Apply reads the model's applied()
 * range, passes its two ends to the host handler once, and closes the hosting window. Plain Return
 * or Enter, caught by a key monitor on the dialog's own window, takes the same path as the Apply
 * button.
 */
#include "shapetools/ui/CopyPasteView.h"

#include "platform/View.h"
#include "widgets/SlideStepper.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zuvo {

namespace {

// This dialog's own texts: Edit Colors says "Current Slides".
QString OptionText(SlideRangeRadioEnum range)
{
    return range == SlideRangeRadioEnum::CurrentSlide ? QStringLiteral("Current Slide") : Description(range);
}

} // namespace

// The model is built from the three slide numbers before any widget exists; the body ends with
// refresh() so the widgets start out matching it.
CopyPasteView::CopyPasteView(int32_t startSlide, int32_t endSlide, int32_t curSlide, ZuvoCopyPasteHandler handler,
                             QWidget* parent)
    : QWidget(parent), state(startSlide, endSlide, curSlide), handler(handler)
{
    setObjectName(QStringLiteral("CopyPasteUI"));
    setAccessibleName(QString::fromLatin1(AccessibleName));
    setFixedSize(500, 120);

    auto* stack = new QVBoxLayout(this);
    stack->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(new QLabel(QStringLiteral("Slides Range:"), this), 0, Qt::AlignVCenter);

    auto* group = new QButtonGroup(this);
    auto* radios = new QVBoxLayout;
    radios->setSpacing(2);
    for (SlideRangeRadioEnum range : AllSlideRangeCases) {
        auto* radio = new QRadioButton(OptionText(range), this);
        // options has three slots and each button's group id is the same integer, so every case's
        // value must lie in 0 to 2 for both the array and the idClicked cast below.
        options[static_cast<int>(range)] = radio;
        group->addButton(radio, static_cast<int>(range));
        radios->addWidget(radio);
    }
    row->addLayout(radios);
    connect(group, &QButtonGroup::idClicked, this,
            [this](int id) { chooseOption(static_cast<SlideRangeRadioEnum>(id)); });

    // Disabling the pair's parent keeps each stepper's own enabling (by its
    // bounds) for when "Specific Slides" comes back.
    steppers = new QWidget(this);
    auto* pair = new QHBoxLayout(steppers);
    pair->setContentsMargins(0, 0, 0, 0);
    from = new SlideStepper(QStringLiteral("From Slide"), steppers);
    to = new SlideStepper(QStringLiteral("To"), steppers);
    pair->addWidget(from);
    pair->addWidget(to);
    row->addWidget(steppers, 0, Qt::AlignVCenter);
    row->addStretch(1);
    // After each step, refresh() rewrites both steppers' bounds and values from the model, so the
    // other stepper picks up whatever the model now reports for it.
    connect(from, &SlideStepper::valueChanged, this, [this](std::int64_t value) {
        state.setStartSlide(value);
        refresh();
    });
    connect(to, &SlideStepper::valueChanged, this, [this](std::int64_t value) {
        state.setEndSlide(value);
        refresh();
    });
    stack->addLayout(row);

    apply = new QPushButton(QStringLiteral("Apply"), this);
    connect(apply, &QPushButton::clicked, this, &CopyPasteView::Apply);
    stack->addWidget(apply, 0, Qt::AlignHCenter);
    stack->addStretch(1);
    // handleKeyDown's result tells the monitor whether to swallow the key or pass it on.
    new OwnWindowKeyMonitor(this, [this](const KeyDownEvent& key) { return handleKeyDown(key); });
    // Until this call no radio is checked and the steppers carry no model bounds.
    refresh();
}

CopyPasteView::~CopyPasteView() = default;

QRadioButton* CopyPasteView::option(SlideRangeRadioEnum range) const
{
    return options[static_cast<int>(range)];
}

void CopyPasteView::chooseOption(SlideRangeRadioEnum range)
{
    state.selectedOption = range;
    refresh();
}

void CopyPasteView::Apply()
{
    // The model's bounds are cast down to the handler's int32_t parameters.
    const SlideBounds slides = state.applied();
    // With no handler the window still closes.
    if (handler != nullptr)
        handler(static_cast<int32_t>(slides.lower), static_cast<int32_t>(slides.upper));
    if (auto window = View::hostingWindow(this))
        window->close();
}

void CopyPasteView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window has no title; assistive tools and the host still need a name.
    if (auto window = View::hostingWindow(this))
        window->setAccessibleName(accessibleName());
}

// Return is the dialog's default action wherever the focus is inside it.
MonitorResult CopyPasteView::handleKeyDown(const KeyDownEvent& key)
{
    const int pressed = key.event.key();
    // Keypad Enter counts too; with any modifier, such as Shift+Return, the key passes through.
    if ((pressed != Qt::Key_Return && pressed != Qt::Key_Enter) || key.event.modifiers() != Qt::NoModifier)
        return MonitorResult::Pass;
    Apply();
    return MonitorResult::Swallow;
}

void CopyPasteView::refresh()
{
    // setChecked emits toggled, not idClicked, so this does not loop back into chooseOption; the
    // exclusive group unchecks the previous button.
    option(state.selectedOption)->setChecked(true);
    from->setBounds(state.startBounds());
    // Bounds go in first so each value is applied against the range it belongs to.
    from->setValue(state.startSlide());
    to->setBounds(state.endBounds());
    to->setValue(state.endSlide());
    // Only SpecificSlide enables the pair.
    steppers->setEnabled(state.selectedOption == SlideRangeRadioEnum::SpecificSlide);
}

} // namespace zuvo
