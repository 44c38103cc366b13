// The slide-range row, its arrows-only steppers and the section band, in a
// window, driven by clicks.
#include "widgets/SectionBand.h"
#include "widgets/SlideRangeRow.h"
#include "widgets/SlideStepper.h"
#include "TestSupport.h"

#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace zuvo;
using namespace zuvo::test;

namespace {

using Report = std::tuple<SlideRangeRadioEnum, std::int64_t, std::int64_t>;

// Builds a window holding one SlideRangeRow, records every rangeChanged report, shows the window
// and waits for the row to appear.
struct RangeWindow {
    explicit RangeWindow(std::int64_t maxSlide, std::int64_t start = 1, std::int64_t end = -1)
    {
        auto* layout = new QVBoxLayout(&window);
        row = new SlideRangeRow;
        // A negative end means the whole deck, so RangeWindow(5) opens on slides 1 to 5.
        row->setRange(SlideRangeRadioEnum::AllSlides, start, end < 0 ? maxSlide : end, 1, maxSlide);
        layout->addWidget(row);
        QObject::connect(row, &SlideRangeRow::rangeChanged,
                         [this](SlideRangeRadioEnum range, std::int64_t from, std::int64_t to) {
                             reports.emplace_back(range, from, to);
                         });
        window.show();
        PumpUntil([&] { return row->isVisible(); });
    }

    // Clicks the Specific option and waits for the From stepper, so callers can click its arrows
    // straight away.
    void chooseSpecific()
    {
        Click(row->option(SlideRangeRadioEnum::SpecificSlide));
        PumpUntil([&] { return row->fromStepper()->isVisible(); });
    }

    QWidget window;
    SlideRangeRow* row = nullptr;
    std::vector<Report> reports;
};

TEST(SlideRangeRow, OpensOnAllSlidesWithTheSteppersHidden)
{
    RangeWindow w(5);
    EXPECT_TRUE(w.row->option(SlideRangeRadioEnum::AllSlides)->isChecked());
    EXPECT_EQ(w.row->option(SlideRangeRadioEnum::CurrentSlide)->text(), QStringLiteral("Current Slides"));
    EXPECT_FALSE(w.row->fromStepper()->isVisible());
    EXPECT_FALSE(w.row->toStepper()->isVisible());
    // The setRange call in the constructor emits nothing; only user changes are reported.
    EXPECT_TRUE(w.reports.empty()) << "showing a range reports nothing";
}

TEST(SlideRangeRow, SpecificShowsTheSteppersAndAnotherRangeHidesThemKeepingTheirValues)
{
    RangeWindow w(5);
    w.chooseSpecific();
    EXPECT_EQ(w.row->fromStepper()->label(), QStringLiteral("From Slide 1"));
    EXPECT_EQ(w.row->toStepper()->label(), QStringLiteral("To 5"));
    Click(w.row->fromStepper()->upArrow());
    Click(w.row->option(SlideRangeRadioEnum::CurrentSlide));
    EXPECT_TRUE(PumpUntil([&] { return !w.row->fromStepper()->isVisible(); }));
    w.chooseSpecific();
    EXPECT_EQ(w.row->fromStepper()->label(), QStringLiteral("From Slide 2"));
    // Choosing Specific reports (1, 5) and the up arrow reports (2, 5). Current keeps 2 and 5
    // while the steppers are hidden, and choosing Specific again reports them unchanged.
    const std::vector<Report> expected{{SlideRangeRadioEnum::SpecificSlide, 1, 5},
                                       {SlideRangeRadioEnum::SpecificSlide, 2, 5},
                                       {SlideRangeRadioEnum::CurrentSlide, 2, 5},
                                       {SlideRangeRadioEnum::SpecificSlide, 2, 5}};
    EXPECT_EQ(w.reports, expected);
}

TEST(SlideRangeRow, TheSteppersStopAtEachOtherAndAtTheDeck)
{
    RangeWindow w(4);
    w.chooseSpecific();
    SlideStepper* from = w.row->fromStepper();
    SlideStepper* to = w.row->toStepper();
    // To already stands at the deck's 4 slides, so this click changes and reports nothing.
    Click(to->upArrow());
    EXPECT_EQ(to->value(), 4) << "To stops at the slide count";
    for (int i = 0; i < 3; ++i)
        Click(to->downArrow());
    EXPECT_EQ(to->value(), 1);
    Click(from->upArrow());
    EXPECT_EQ(from->value(), 1) << "From Slide stops at To";
    Click(to->upArrow());
    Click(to->upArrow());
    Click(from->upArrow());
    Click(from->upArrow());
    Click(from->upArrow());
    EXPECT_EQ(from->value(), 3);
    Click(to->downArrow());
    EXPECT_EQ(to->value(), 3) << "To stops at From Slide";
    Click(from->downArrow());
    Click(from->downArrow());
    Click(from->downArrow());
    EXPECT_EQ(from->value(), 1) << "From Slide stops at the first slide";
    EXPECT_EQ(w.row->startSlide(), 1);
    EXPECT_EQ(w.row->endSlide(), 3);
    // Only the moves that happened were reported.
    EXPECT_EQ(w.reports.size(), 1u + 3 + 2 + 2 + 2);
}

TEST(SlideRangeRow, OneSlideKeepsBothSteppersAtOne)
{
    RangeWindow w(1);
    w.chooseSpecific();
    // With one slide every arrow meets a limit, so only choosing Specific is reported.
    for (QToolButton* arrow : {w.row->fromStepper()->upArrow(), w.row->fromStepper()->downArrow(),
                               w.row->toStepper()->upArrow(), w.row->toStepper()->downArrow()})
        Click(arrow);
    EXPECT_EQ(w.row->fromStepper()->value(), 1);
    EXPECT_EQ(w.row->toStepper()->value(), 1);
    EXPECT_EQ(w.reports.size(), 1u);
}

TEST(SlideRangeRow, ADeckWithoutSlidesDisablesTheSteppersButOffersSpecific)
{
    // A deck of 0 slides, starting at 1 and ending at 0.
    RangeWindow w(0, 1, 0);
    w.chooseSpecific();
    EXPECT_TRUE(w.row->option(SlideRangeRadioEnum::SpecificSlide)->isChecked());
    EXPECT_FALSE(w.row->fromStepper()->isEnabled());
    EXPECT_FALSE(w.row->toStepper()->isEnabled());
    // Calling the steppers directly, past the disabled arrows, still changes neither value.
    w.row->fromStepper()->stepUp();
    w.row->toStepper()->stepDown();
    EXPECT_EQ(w.row->startSlide(), 1);
    EXPECT_EQ(w.row->endSlide(), 0);
    EXPECT_EQ(w.row->fromStepper()->label(), QStringLiteral("From Slide 1"));
    // The visible label and the up arrow's accessible name carry the same text that label()
    // returns.
    EXPECT_EQ(w.row->fromStepper()->findChild<QLabel*>()->text(), QStringLiteral("From Slide 1"));
    EXPECT_EQ(w.row->fromStepper()->upArrow()->accessibleName(), QStringLiteral("From Slide up"));
}

TEST(SectionBand, ReachesPastTheColumnMarginsByItsOverhang)
{
    // Two overhangs show that the band's position comes from the argument rather than a fixed
    // value.
    for (int overhang : {15, 20}) {
        QWidget window;
        window.setFixedWidth(400);
        auto* column = new BandedColumnLayout(&window);
        column->setContentsMargins(20, 15, 20, 15);
        auto* band = new SectionBand(QStringLiteral("Select font to change"), overhang);
        auto* label = new QLabel(QStringLiteral("Fonts in Deck"));
        column->addWidget(band);
        column->addWidget(label);
        window.show();
        ASSERT_TRUE(PumpUntil([&] { return band->isVisible(); }));
        // An extra pump lets the layout settle after the band first becomes visible.
        Pump();
        EXPECT_EQ(band->height(), SectionBand::Height);
        // With margins of 20 on a 400 wide window, overhang 15 puts the band at x 5 with width 400
        // − 40 + 30 = 390. Overhang 20 puts it at x 0 with width 400.
        EXPECT_EQ(band->x(), 20 - overhang);
        EXPECT_EQ(band->width(), 400 - 40 + 2 * overhang);
        EXPECT_EQ(label->x(), 20) << "other rows keep the margins";
        EXPECT_EQ(band->property("zuvoState").toString(), QStringLiteral("band: Select font to change"));
    }
}

} // namespace
