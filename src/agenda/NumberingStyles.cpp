/*
 * Builds, on first call, the fixed table of numbering styles that have a picture, pairing each
 * name with its picture path and its level. It also maps a level back to its position in that
 * table.
 */
#include "agenda/NumberingStyles.h"

namespace zuvo {

const std::array<NumberingStyle, 8>& NumberingStyles()
{
    using T = AgendaSettingsModel::Numbering::NumberingType;
    using S = AgendaSettingsModel::Numbering::NumberingSign;
    const auto style = [](const char* name, T type, S sign) {
        const QString n = QString::fromLatin1(name);
        // The picture path comes from the name: "LUDot" gives "/Numbering_LUDot.png".
        return NumberingStyle{n, QStringLiteral("/Numbering_") + n + QStringLiteral(".png"), {type, sign}};
    };
    // Upper-case Roman numerals come with parentheses: no picture gives
    // them a dot.
    static const std::array<NumberingStyle, 8> styles{
        style("None", T::none, S::none),
        style("NumbersDot", T::numbers, S::dot),
        style("NumbersParantheses", T::numbers, S::parentheses),
        style("LLDot", T::lettersLower, S::dot),
        style("LLParantheses", T::lettersLower, S::parentheses),
        style("LUDot", T::lettersUpper, S::dot),
        style("RLDot", T::romanLower, S::dot),
        style("RUDot", T::romanUpper, S::parentheses),
    };
    return styles;
}

int NumberingStyleIndex(const AgendaSettingsModel::Numbering::Level& level)
{
    const auto& styles = NumberingStyles();
    for (std::size_t i = 0; i < styles.size(); ++i) {
        if (styles[i].level == level)
            return static_cast<int>(i);
    }
    // A level with no entry, such as (romanUpper, dot), falls back to 0, the None style.
    return 0;
}

} // namespace zuvo
