// The agenda's style panes as the design-time preview shows them: over one
// default record kept for the program's life, the all-red sample colour
// model and the installed families, in a plain window (no hosting window, so
// a swatch opens nothing).
#include "Previews.h"

#include "agenda/AgendaModels.h"
#include "agenda/ui/AgendaStylePanes.h"
#include "agenda/ui/AgendaWorkingCopy.h"
#include "fonts/InstalledFamilies.h"

#include <QApplication>
#include <QStringListModel>

#include <cstdio>

using namespace zuvo;

namespace {

AgendaWorkingCopy& PreviewSettings()
{
    static auto* settings = new AgendaWorkingCopy(AgendaSettingsModel());
    return *settings;
}

QStringListModel& PreviewFamilies()
{
    static auto* families = new QStringListModel(InstalledFontFamilies());
    return *families;
}

// The colour model first (a copy of the preferences in memory), then the
// fonts model, which reloads them from the file, as the preview's defaults do.
template <class Pane>
QWidget* Build()
{
    AgendaColorModel colors;
    AgendaFontsModel fonts(InstalledFontFamilies());
    return new Pane(&PreviewSettings(), std::move(fonts), std::move(colors), &PreviewFamilies());
}

QWidget* BuildNamed(const QString& name)
{
    if (name == QLatin1String("title"))
        return Build<TitleSettingsUI>();
    if (name == QLatin1String("remaining"))
        return Build<RemainingSettingsUI>();
    return nullptr;
}

} // namespace

ZUVO_PREVIEW("title", "the agenda Title pane over the default record")
{
    return Build<TitleSettingsUI>();
}

ZUVO_PREVIEW("remaining", "the agenda Remaining Chapters pane over the default record")
{
    return Build<RemainingSettingsUI>();
}

// "agenda-record": the record the previews edit, as its file form.
ZUVO_PREVIEW_ACTION("agenda-record")
{
    const AgendaSettingsModel& s = PreviewSettings().settings();
    const auto hex = [](int64_t rgb) { return QStringLiteral("0x%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper().replace(QStringLiteral("0X"), QStringLiteral("0x")); };
    std::printf("preview: chapters: shapeColor %s, shapeTextColor %s, bold %s; title: \"%s\", shapeTextColor %s\n",
                qPrintable(hex(s.chapters.shapeColor)), qPrintable(hex(s.chapters.shapeTextColor)),
                s.chapters.bold ? "true" : "false", qPrintable(s.titlePref.title),
                qPrintable(hex(s.titlePref.shapePreferences.shapeTextColor)));
    std::fflush(stdout);
    return true;
}

// "show-again title|remaining": the preview built once more, in place of the
// one shown, over the same record.
ZUVO_PREVIEW_ACTION("show-again")
{
    QWidget* pane = BuildNamed(argument.trimmed());
    if (pane == nullptr)
        return false;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<AgendaPaneFrame*>(window) != nullptr && window->isVisible())
            window->close();
    }
    pane->setAttribute(Qt::WA_DeleteOnClose);
    pane->show();
    pane->activateWindow();
    return true;
}
