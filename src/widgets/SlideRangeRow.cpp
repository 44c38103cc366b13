/*
 * Builds the slide-range row and keeps choice, start, end, minSlide and maxSlide as the one state
 * that every child widget is redrawn from. A user's radio click or stepper step updates one field,
 * calls refresh and then emits rangeChanged. setRange replaces all the fields and only refreshes,
 * so the owner's own writes are never reported back.
 */
#include "widgets/SlideRangeRow.h"

#include "widgets/SlideStepper.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace zuvo {

SlideRangeRow::SlideRangeRow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SlideRangeRow"));
    setFixedHeight(Height);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("Slides Range"), this));

    auto* options = new QWidget(this);
    options->setAccessibleName(QStringLiteral("Slides Range:"));
    auto* optionRow = new QHBoxLayout(options);
    optionRow->setContentsMargins(0, 0, 0, 0);
    group = new QButtonGroup(this);
    // Each button's group id is its enum value, so the ids from idClicked cast straight back and
    // option() finds a button by its range.
    for (SlideRangeRadioEnum range : AllSlideRangeCases) {
        auto* button = new QRadioButton(Description(range), options);
        group->addButton(button, static_cast<int>(range));
        optionRow->addWidget(button);
    }
    row->addWidget(options);

    from = new SlideStepper(QStringLiteral("From Slide"), this);
    to = new SlideStepper(QStringLiteral("To"), this);
    row->addWidget(from);
    row->addWidget(to);
    row->addStretch(1);

    connect(group, &QButtonGroup::idClicked, this, [this](int id) {
        const auto picked = static_cast<SlideRangeRadioEnum>(id);
        // Clicking the radio that is already checked still fires idClicked; returning here keeps
        // an unchanged range from being emitted.
        if (picked == choice)
            return;
        choice = picked;
        refresh();
        emit rangeChanged(choice, start, end);
    });
    connect(from, &SlideStepper::valueChanged, this, [this](std::int64_t value) {
        start = value;
        // Refreshing before emitting gives the other stepper bounds that already follow the new
        // start; setValue inside refresh does not signal, so nothing loops.
        refresh();
        emit rangeChanged(choice, start, end);
    });
    connect(to, &SlideStepper::valueChanged, this, [this](std::int64_t value) {
        end = value;
        refresh();
        emit rangeChanged(choice, start, end);
    });
    // Applies the default AllSlides choice: its button is checked and both steppers start hidden.
    refresh();
}

void SlideRangeRow::setRange(SlideRangeRadioEnum range, std::int64_t startSlide, std::int64_t endSlide,
                             std::int64_t minimum, std::int64_t maximum)
{
    choice = range;
    start = startSlide;
    end = endSlide;
    minSlide = minimum;
    maxSlide = maximum;
    refresh();
}

QRadioButton* SlideRangeRow::option(SlideRangeRadioEnum range) const
{
    // Needs a button for every range passed in, since refresh dereferences the result unchecked.
    return static_cast<QRadioButton*>(group->button(static_cast<int>(range)));
}

void SlideRangeRow::refresh()
{
    // setChecked does not emit idClicked, so refresh never re-enters the click handler.
    option(choice)->setChecked(true);
    from->setValue(start);
    to->setValue(end);
    // Each stepper's bounds are built from the other end's value, so after any step both bounds
    // are recomputed together.
    from->setBounds(StartSlideBounds(minSlide, maxSlide, end));
    to->setBounds(EndSlideBounds(minSlide, maxSlide, start));
    const bool specific = choice == SlideRangeRadioEnum::SpecificSlide;
    from->setVisible(specific);
    to->setVisible(specific);
}

} // namespace zuvo
