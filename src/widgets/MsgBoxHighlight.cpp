/*
 * Tracks which of a message box's two buttons is highlighted, mirrors each pointer or arrow-key
 * move into the shared MsgBoxSelection, and picks each button's fill from whether it is
 * highlighted.
 */
#include "widgets/MsgBoxHighlight.h"

namespace zuvo {

void MsgBoxHighlight::pointerOnPrimary(bool inside, MsgBoxSelection& selection)
{
    primary = inside;
    secondary = !inside;
    selection.primarySelected = true;
    selection.secondarySelected = false;
}

void MsgBoxHighlight::pointerOnSecondary(bool inside, MsgBoxSelection& selection)
{
    secondary = inside;
    primary = !inside;
    selection.secondarySelected = true;
    selection.primarySelected = false;
}

void MsgBoxHighlight::leftKeyEvent(MsgBoxSelection& selection)
{
    // Both keys toggle, so when primary is highlighted, either key leaves secondary highlighted,
    // and the selection flips in step.
    primary = !primary;
    secondary = !primary;
    selection.flip();
}

void MsgBoxHighlight::rightKeyEvent(MsgBoxSelection& selection)
{
    secondary = !secondary;
    primary = !secondary;
    selection.flip();
}

QColor MsgBoxHighlight::ButtonColor(bool isPrimary, bool highlighted)
{
    if (highlighted)
        return QColor(QStringLiteral("#56987A"));
    return QColor(isPrimary ? QStringLiteral("#ABA7A9") : QStringLiteral("#B8B8B8"));
}

} // namespace zuvo
