#pragma once

#include <QColor>

#include <cstdint>

namespace zuvo {

// The message box's keyboard selection as the program keeps it for code that
// does not hold the box (the stepper's keys): which of the two buttons
// Return would answer with.
struct MsgBoxSelection {
    bool primarySelected = true;
    bool secondarySelected = false;

    void flip()
    {
        primarySelected = !primarySelected;
        secondarySelected = !secondarySelected;
    }
};

// Which button of one message box is highlighted. Exactly one of the two
// flags is set at any time; in a one-button box a highlighted secondary
// button means that nothing is highlighted. The pointer and the arrow keys
// move it, and each move also updates the program's selection.
class MsgBoxHighlight {
public:
    bool primaryHovered() const { return primary; }
    bool secondaryHovered() const { return secondary; }

    // The pointer entered (inside) or left a button. Leaving a button of a
    // two-button box highlights the other one; the selection stays with the
    // button last entered or left.
    void pointerOnPrimary(bool inside, MsgBoxSelection& selection);
    void pointerOnSecondary(bool inside, MsgBoxSelection& selection);
    // Left and right both move the highlight to the other button (in a
    // one-button box: switch it off or on) and flip the selection.
    void leftKeyEvent(MsgBoxSelection& selection);
    void rightKeyEvent(MsgBoxSelection& selection);

    // The answer the highlight gives: 1 for the primary button, else 0.
    int64_t answer() const { return primary ? 1 : 0; }

    // The fill behind a button.
    static QColor ButtonColor(bool isPrimary, bool highlighted);

private:
    bool primary = true;
    bool secondary = false;
};

} // namespace zuvo
