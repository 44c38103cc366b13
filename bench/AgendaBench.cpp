// The agenda: one margin written through to the file, the panel built over a
// large deck and many families until it is shown, "Settings" until the
// docked settings window with its five panes is shown, and one change in a
// style pane until the file is replaced and every pane refreshed.
#include "agenda/AgendaModels.h"
#include "agenda/AgendaSettingsHelper.h"
#include "agenda/ui/AgendaFunctionsUI.h"
#include "agenda/ui/AgendaSettingsUI.h"
#include "agenda/ui/AgendaStylePanes.h"
#include "core/Paths.h"
#include "platform/View.h"
#include "platform/WindowManager.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace zuvo;

namespace {

// The settings helper is initialised once, before the timed loop, so only the setSetting calls are
// measured; five repetitions are run and only their aggregates are reported.
void BM_SetSettingOneMargin(benchmark::State& state)
{
    AgendaSettingsHelper::Initialize();
    double value = 0;
    for (auto _ : state) {
        // The value climbs in steps of 0.5 and wraps from 100 back to 0, so two consecutive calls
        // never pass the same value: 0, 0.5, … 99.5, 100, then 0 again.
        value = value >= 100 ? 0 : value + 0.5;
        AgendaSettingsHelper::setSetting(QStringLiteral("marginTop"), value);
    }
}
BENCHMARK(BM_SetSettingOneMargin)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Builds 10,000 records whose first value repeats every 700 records, whose second runs from 1 to
// 40 and whose third cycles through 1, 2 and 4; for example, i = 703 gives 3 * 0x010203, 24 and 2.
std::vector<EditColorsColorStruct> Records()
{
    std::vector<EditColorsColorStruct> records;
    for (int i = 0; i < 10000; ++i)
        records.push_back({(i % 700) * 0x010203, i % 40 + 1, 1 << (i % 3)});
    return records;
}

// Gives 500 distinct names, "Family 0" to "Family 499".
QStringList Families()
{
    QStringList families;
    for (int i = 0; i < 500; ++i)
        families << QStringLiteral("Family %1").arg(i);
    return families;
}

// What the export does up to its modal loop: the two models, the panel,
// the window shown.
void BM_PanelShownOverTenThousandColours(benchmark::State& state)
{
    // The records and families are built once, outside the loop, so only the models, the panel and
    // its showing are timed; the theme holds ten copies of one colour.
    const std::vector<EditColorsColorStruct> records = Records();
    const QStringList families = Families();
    const QList<QColor> theme(10, QColor(10, 20, 30));
    for (auto _ : state) {
        // Both models are built inside the timed loop and moved into the panel, so each iteration
        // pays for grouping the 10,000 records again.
        AgendaFontsModel fonts(families);
        AgendaColorModel colors(GroupByColor(records.data(), records.size()), theme);
        auto* panel = new AgendaFunctionsUI(std::move(fonts), std::move(colors), nullptr);
        View::ShowWindow(panel, AgendaFunctionsUI::WindowStyle, false, true, true);
        // The event loop is spun until the panel reports itself visible, and one more pass then
        // handles events posted on the way, so both count towards the time.
        while (!panel->isVisible())
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // Teardown is untimed: closing every window and then delivering pending deferred deletions
        // clears what the iteration made before the next one starts.
        state.PauseTiming();
        WindowManager::shared().closeAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PanelShownOverTenThousandColours)->Unit(benchmark::kMillisecond);

// Everything up to the shown panel is built while timing is paused, so only the span from the
// "Settings" click to a visible settings window is measured.
void BM_SettingsToDockedWindow(benchmark::State& state)
{
    const std::vector<EditColorsColorStruct> records = Records();
    const QStringList families = Families();
    for (auto _ : state) {
        state.PauseTiming();
        auto* panel = new AgendaFunctionsUI(AgendaFontsModel(families),
                                            AgendaColorModel(GroupByColor(records.data(), records.size()), {}), nullptr);
        View::ShowWindow(panel, AgendaFunctionsUI::WindowStyle, false, true, true);
        while (!panel->isVisible())
            QCoreApplication::processEvents();
        state.ResumeTiming();
        // The loop accepts a null result from Open() and asks again after each event pass,
        // stopping only when a window comes back and is visible.
        panel->button(QStringLiteral("Settings"))->click();
        AgendaSettingsUI* settings = AgendaSettingsUI::Open();
        while (settings == nullptr || !settings->isVisible()) {
            QCoreApplication::processEvents();
            settings = AgendaSettingsUI::Open();
        }
        QCoreApplication::processEvents();
        state.PauseTiming();
        WindowManager::shared().closeAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SettingsToDockedWindow)->Unit(benchmark::kMillisecond);

// Same naming as Families but of any length; 2,000 gives "Family 0" to "Family 1999".
QStringList ManyFamilies(int count)
{
    QStringList families;
    for (int i = 0; i < count; ++i)
        families << QStringLiteral("Family %1").arg(i);
    return families;
}

// "Settings" to the window shown with its five panes over 2,000 families.
void BM_SettingsToFivePanesTwoThousandFamilies(benchmark::State& state)
{
    const QStringList families = ManyFamilies(2000);
    for (auto _ : state) {
        state.PauseTiming();
        // The colour model is empty, so the 2,000 font families are the only large input behind
        // the settings window.
        auto* panel = new AgendaFunctionsUI(AgendaFontsModel(families), AgendaColorModel({}, {}), nullptr);
        View::ShowWindow(panel, AgendaFunctionsUI::WindowStyle, false, true, true);
        while (!panel->isVisible())
            QCoreApplication::processEvents();
        state.ResumeTiming();
        panel->button(QStringLiteral("Settings"))->click();
        AgendaSettingsUI* settings = AgendaSettingsUI::Open();
        while (settings == nullptr || !settings->isVisible()) {
            QCoreApplication::processEvents();
            settings = AgendaSettingsUI::Open();
        }
        QCoreApplication::processEvents();
        state.PauseTiming();
        WindowManager::shared().closeAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SettingsToFivePanesTwoThousandFamilies)->Unit(benchmark::kMillisecond);

// One user change: the file replaced and every pane refreshed, before the
// click (or keystroke) returns.
void BM_TileClickToFileAndPanes(benchmark::State& state)
{
    // The window is built and shown once, outside the loop; each timed iteration is a single click
    // that returns only when its handlers have run.
    auto* ui = new AgendaSettingsUI(AgendaFontsModel(ManyFamilies(2000)), AgendaColorModel({}, {}), nullptr);
    View::ShowWindow(ui, AgendaSettingsUI::WindowStyle, false, true, false);
    while (!ui->isVisible())
        QCoreApplication::processEvents();
    // The button named "bold" is taken from the second style pane, since at(1) is zero-based.
    auto* bold = ui->stylePanes().at(1)->control<QToolButton>(QStringLiteral("bold"));
    for (auto _ : state)
        bold->click();
    // Closed once, after every iteration has run.
    WindowManager::shared().closeAllWindows();
}
BENCHMARK(BM_TileClickToFileAndPanes)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_TitleKeystrokeToFileAndPanes(benchmark::State& state)
{
    auto* ui = new AgendaSettingsUI(AgendaFontsModel(ManyFamilies(2000)), AgendaColorModel({}, {}), nullptr);
    View::ShowWindow(ui, AgendaSettingsUI::WindowStyle, false, true, false);
    while (!ui->isVisible())
        QCoreApplication::processEvents();
    // The "title" field of the first style pane gets focus before any key is sent to it.
    auto* field = ui->stylePanes().at(0)->control<QLineEdit>(QStringLiteral("title"));
    field->setFocus();
    int typed = 0;
    for (auto _ : state) {
        // A character typed, or taken back every 20 to keep the text short.
        const bool back = ++typed % 20 == 0;
        // Iterations 1 to 19 send "a", the 20th sends Backspace with no text and then empties the
        // field, so the text never grows past 19 characters.
        QKeyEvent press(QEvent::KeyPress, back ? Qt::Key_Backspace : Qt::Key_A, Qt::NoModifier,
                        back ? QString() : QStringLiteral("a"));
        // sendEvent delivers the press synchronously, so the timing of an iteration includes every
        // handler it triggers.
        QCoreApplication::sendEvent(field, &press);
        if (back)
            field->clear();
    }
    WindowManager::shared().closeAllWindows();
}
BENCHMARK(BM_TitleKeystrokeToFileAndPanes)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is built, since the platform plugin is chosen when the application
    // object is constructed, which lets windows exist with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A home of its own: the preferences file is written thousands of times.
    QTemporaryDir home;
    // HOME points into the temporary directory before anything derives user paths from it, and the
    // directory is removed when home goes out of scope at return.
    qputenv("HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    // mkpath creates the data directory with any missing parents, and succeeds if it already
    // exists, so the first settings write has somewhere to go.
    QDir().mkpath(StaticHelper::UserDataPath());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
