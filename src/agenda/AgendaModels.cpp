/*
 * Builds the agenda pane's font and colour models from the stored agenda record. The parameterless
 * constructors give preview samples from the record as held, while the others reload the record
 * from its file first and then copy its fonts or colours. The seven pane colours are reached by
 * name through find, which both getColor and setColor use. Equality compares items by id, in
 * order, along with the check boxes and pane colours; theme colours and the held record play no
 * part.
 */
#include "agenda/AgendaModels.h"

#include "agenda/AgendaSettingsHelper.h"
#include "helpers/ColorExtensions.h"

#include <cstdio>

namespace zuvo {

// Current loads the file only if nothing has been loaded yet, so no fresh read happens here;
// allFonts stays empty and each selected font keeps "Arial".
AgendaFontsModel::AgendaFontsModel() : agendaSettings(AgendaSettingsHelper::Current())
{
}

AgendaFontsModel::AgendaFontsModel(QStringList families)
{
    // The reload makes a file changed since the last load visible; the four selected fonts then
    // replace "Arial" with the fresh record's values.
    AgendaSettingsHelper::ReloadSettings();
    agendaSettings = AgendaSettingsHelper::Current();
    allFonts = std::move(families);
    selectedTitleFont = agendaSettings.titlePref.shapePreferences.font;
    selectedHighlightedFont = agendaSettings.highlightedChapter.font;
    selectedChildrenFont = agendaSettings.childrenChapters.font;
    selectedChaptersFont = agendaSettings.chapters.font;
}

AgendaColorModel::AgendaColorModel() : agendaSettings(AgendaSettingsHelper::Current())
{
    // The sample holds ten red theme colours and two items, each with twenty identical records:
    // red with the lambda's slide value 1, and blue with 2.
    for (int i = 0; i < 10; ++i)
        themeColors.append(SystemRed());
    const auto sample = [](int32_t rgb, int32_t slide) {
        return std::vector<EditColorsColorStruct>(20, EditColorsColorStruct{rgb, slide, 1});
    };
    allItems.push_back(std::make_shared<EditColorItemModel>(false, SystemRed(), 0, sample(0xFF0000, 1)));
    allItems.push_back(std::make_shared<EditColorItemModel>(false, QColor(0, 0, 255), 0, sample(0x0000FF, 2)));
}

AgendaColorModel::AgendaColorModel(const ColorGroups& groups, QList<QColor> themes)
{
    // As in the fonts model, the reload comes first so the pane colours below reflect the file as
    // it is now.
    AgendaSettingsHelper::ReloadSettings();
    agendaSettings = AgendaSettingsHelper::Current();
    const AgendaSettingsModel& s = agendaSettings;
    titleTextColor = ColorFromRgb(s.titlePref.shapePreferences.shapeTextColor);
    highlighedShapeColor = ColorFromRgb(s.highlightedChapter.shapeColor);
    highlighedTextColor = ColorFromRgb(s.highlightedChapter.shapeTextColor);
    remainingShapeColor = ColorFromRgb(s.chapters.shapeColor);
    remainingTextColor = ColorFromRgb(s.chapters.shapeTextColor);
    childrenShapeColor = ColorFromRgb(s.childrenChapters.shapeColor);
    childrenTextColor = ColorFromRgb(s.childrenChapters.shapeTextColor);
    themeColors = std::move(themes);
    allItems.reserve(groups.size());
    // Each group becomes one item whose count is the size of its record list; items follow the
    // groups' iteration order, which operator== later relies on.
    for (const auto& [color, records] : groups)
        allItems.push_back(
            std::make_shared<EditColorItemModel>(false, color, static_cast<int64_t>(records.size()), records));
}

// Names must match the field spelling exactly, including "highlighed"; any other name, an empty
// one among them, gives nullptr.
QColor* AgendaColorModel::find(const QString& name)
{
    if (name == QLatin1String("titleTextColor")) return &titleTextColor;
    if (name == QLatin1String("highlighedShapeColor")) return &highlighedShapeColor;
    if (name == QLatin1String("highlighedTextColor")) return &highlighedTextColor;
    if (name == QLatin1String("remainingShapeColor")) return &remainingShapeColor;
    if (name == QLatin1String("remainingTextColor")) return &remainingTextColor;
    if (name == QLatin1String("childrenShapeColor")) return &childrenShapeColor;
    if (name == QLatin1String("childrenTextColor")) return &childrenTextColor;
    return nullptr;
}

QColor AgendaColorModel::getColor(const QString& name) const
{
    // The const_cast only lets the lookup be shared; the pointer is read and never written through
    // here.
    const QColor* color = const_cast<AgendaColorModel*>(this)->find(name);
    return color != nullptr ? *color : SystemRed();
}

void AgendaColorModel::setColor(const QColor& color, const QString& name)
{
    if (QColor* field = find(name)) {
        *field = color;
        return;
    }
    // The flush makes "none" appear at once, even when standard output is buffered.
    std::puts("none");
    std::fflush(stdout);
}

bool operator==(const AgendaColorModel& a, const AgendaColorModel& b)
{
    // The same ids in a different order compare unequal.
    if (a.allItems.size() != b.allItems.size())
        return false;
    for (std::size_t i = 0; i < a.allItems.size(); ++i) {
        if (a.allItems[i]->id != b.allItems[i]->id)
            return false;
    }
    return a.shapeFillChkBox == b.shapeFillChkBox && a.shapeOutlineChkBox == b.shapeOutlineChkBox
        && a.fontColorsChkBox == b.fontColorsChkBox && a.titleTextColor == b.titleTextColor
        && a.highlighedShapeColor == b.highlighedShapeColor && a.highlighedTextColor == b.highlighedTextColor
        && a.remainingShapeColor == b.remainingShapeColor && a.remainingTextColor == b.remainingTextColor
        && a.childrenShapeColor == b.childrenShapeColor && a.childrenTextColor == b.childrenTextColor;
}

} // namespace zuvo
