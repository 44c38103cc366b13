#pragma once

#include "Slide.h"

#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

// A layout of a master: its own shapes, shown on the slides that follow it.
struct SlideLayout {
    QString name;
    Slide shapes;
};

struct SlideMaster {
    QString name;
    Slide shapes;
    std::vector<SlideLayout> layouts;
};

// A stamp the macro code drew on a slide, as the add-in handed it over.
struct PlacedStamp {
    QString name;
    int32_t position = 0; // the add-in's code: top right 0, bottom right 1, ...
    int32_t design = 3;
    int32_t fill = 0;     // 0x00BBGGRR, as handed over
    int32_t outline = 0;
    int32_t text = 0;
};

// One chapter of the agenda: level 0 a chapter, 1 and more a sub-chapter.
struct AgendaChapter {
    QString title;
    int level = 0;
};

// The stand-in program's presentation: one deck for every feature. Slide 1 is
// the slide the user works on (the grid, the search bar's commands); the
// others carry coloured shapes, text in several fonts, lines and a chart for
// the tools that work across a slide range.
class Deck {
public:
    Deck();

    int slideCount() const { return static_cast<int>(slides.size()); }
    // Slides are numbered from 1, as the program numbers them.
    Slide& slide(int number) { return slides.at(static_cast<std::size_t>(number - 1)); }
    const Slide& slide(int number) const { return slides.at(static_cast<std::size_t>(number - 1)); }
    int currentNumber() const { return current; }
    Slide& currentSlide() { return slide(current); }
    const Slide& currentSlide() const { return slide(current); }
    void setCurrent(int number);

    std::vector<SlideMaster> masters;
    // The theme's ten colours (dark 1, light 1, dark 2, light 2, accents 1
    // to 6), 0xRRGGBB.
    std::array<int32_t, 10> themeColors{};

    // The slide size: the program's size type and the size in points.
    int32_t slideSizeType = 7; // ppSlideSizeCustom
    float slideWidth = Slide::Width;
    float slideHeight = Slide::Height;

    // The stamps on each slide, by slide number; the one the user selected.
    std::map<int, std::vector<PlacedStamp>> stamps;
    QString selectedStamp;

    // The agenda the macro code keeps: its chapters, and the slide that
    // shows them (0 while there is none).
    std::vector<AgendaChapter> agendaChapters;
    int agendaSlide = 0;

    // Back to the sample deck.
    void reset();
    // Appends a slide with what the presentation checks find (a repeated
    // word, a run of spaces, an empty placeholder, a stamp, a shape beyond the
    // right edge); returns its number. The checker's script brings it and
    // takes it away, so the other tools keep the deck they expect.
    int appendFindingsSlide();
    // Appends an empty slide on the title-only layout; returns its number.
    int appendSlide();
    // Number from 1; the current slide stays within the deck.
    void removeSlide(int number);
    // Every slide, master and layout, one shape a line: kind, frame, colours,
    // text runs with their fonts, margins, line weight.
    QString describe() const;
    static QString describeShape(const SlideShape& shape);

private:
    std::vector<Slide> slides;
    int current = 1;
};
