#pragma once

#include "agenda/AgendaSettingsModel.h"

#include <QString>

#include <array>

namespace zuvo {

// The numbering styles that have a picture, in the style picker's order. The
// other ten (type, sign) pairs have none and are shown with the first, None.
struct NumberingStyle {
    QString name;     // "LUDot": what the script mode and the cells say
    QString fileName; // "/Numbering_LUDot.png" in the pictures folder
    AgendaSettingsModel::Numbering::Level level;
};

const std::array<NumberingStyle, 8>& NumberingStyles();

// The position in NumberingStyles() of the level's picture; 0 (None) for a
// style without one.
int NumberingStyleIndex(const AgendaSettingsModel::Numbering::Level& level);

} // namespace zuvo
