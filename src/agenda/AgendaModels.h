#pragma once

#include "agenda/AgendaSettingsModel.h"
#include "colors/EditColorModel.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace zuvo {

// The families every agenda font picker lists and the font each group uses,
// as the record held them when the model was built.
struct AgendaFontsModel {
    // Sample values for previews: no families, the default record's fonts.
    AgendaFontsModel();
    // Reloads the store first; the families as the font database lists them.
    explicit AgendaFontsModel(QStringList families);

    QStringList allFonts;
    QString selectedTitleFont = QStringLiteral("Arial");
    QString selectedHighlightedFont = QStringLiteral("Arial");
    QString selectedChildrenFont = QStringLiteral("Arial");
    QString selectedChaptersFont = QStringLiteral("Arial");

    const QStringList& items() const { return allFonts; }

    friend bool operator==(const AgendaFontsModel& a, const AgendaFontsModel& b)
    {
        return a.allFonts == b.allFonts && a.selectedTitleFont == b.selectedTitleFont
            && a.selectedHighlightedFont == b.selectedHighlightedFont
            && a.selectedChildrenFont == b.selectedChildrenFont && a.selectedChaptersFont == b.selectedChaptersFont;
    }

private:
    AgendaSettingsModel agendaSettings;
};

// The theme colours the palette offers, the seven pane colours (by name) and
// the deck's colours as Edit Colors items. A value; copies share the items.
struct AgendaColorModel {
    // The previews' sample: every colour red, two sample items.
    AgendaColorModel();
    // Reloads the store first; the pane colours from its record.
    AgendaColorModel(const ColorGroups& allItems, QList<QColor> themeColors);

    QList<QColor> themeColors;
    bool shapeFillChkBox = true;
    bool shapeOutlineChkBox = false;
    bool fontColorsChkBox = false;
    QColor titleTextColor = SystemRed();
    QColor highlighedShapeColor = SystemRed();
    QColor highlighedTextColor = SystemRed();
    QColor remainingShapeColor = SystemRed();
    QColor remainingTextColor = SystemRed();
    QColor childrenShapeColor = SystemRed();
    QColor childrenTextColor = SystemRed();
    std::vector<EditColorItemRef> allItems;

    // The pane colour of that name ("titleTextColor", "highlighedShapeColor",
    // ...), red for any other name.
    QColor getColor(const QString& name) const;
    // Sets the pane colour of that name in this value only; any other name
    // prints "none" on the standard output and changes nothing.
    void setColor(const QColor& color, const QString& name);

    static QColor SystemRed() { return QColor(255, 0, 0); }

    friend bool operator==(const AgendaColorModel& a, const AgendaColorModel& b);

private:
    QColor* find(const QString& name);
    AgendaSettingsModel agendaSettings;
};

} // namespace zuvo
