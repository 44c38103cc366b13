#pragma once

#include "core/SlideRange.h"

#include <QWidget>

#include <cstdint>

class QButtonGroup;
class QRadioButton;

namespace zuvo {

class SlideStepper;

// The slide-range row of the replacement windows: the text "Slides Range",
// one radio button per range, and, only while "Specific Slides" is chosen,
// the "From Slide" and "To" steppers, each stopping at the other's value.
// The owner keeps the range in its model: the row reports each change the
// user makes and shows what the owner sets.
class SlideRangeRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int Height = 25;

    explicit SlideRangeRow(QWidget* parent = nullptr);

    // Shows a range without reporting it.
    void setRange(SlideRangeRadioEnum range, std::int64_t startSlide, std::int64_t endSlide,
                  std::int64_t minSlide, std::int64_t maxSlide);

    SlideRangeRadioEnum range() const { return choice; }
    std::int64_t startSlide() const { return start; }
    std::int64_t endSlide() const { return end; }

    QRadioButton* option(SlideRangeRadioEnum range) const;
    SlideStepper* fromStepper() const { return from; }
    SlideStepper* toStepper() const { return to; }

signals:
    void rangeChanged(SlideRangeRadioEnum range, std::int64_t startSlide, std::int64_t endSlide);

private:
    void refresh();

    SlideRangeRadioEnum choice = SlideRangeRadioEnum::AllSlides;
    std::int64_t start = 1;
    std::int64_t end = 1;
    std::int64_t minSlide = 1;
    std::int64_t maxSlide = 1;
    QButtonGroup* group = nullptr;
    SlideStepper* from = nullptr;
    SlideStepper* to = nullptr;
};

} // namespace zuvo
