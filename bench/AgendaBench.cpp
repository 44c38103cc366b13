// The agenda: one margin written through to the file, the panel built over a
// large deck and many families until it is shown, and "Settings" until the
// docked settings window is shown.
#include "agenda/AgendaModels.h"
#include "agenda/AgendaSettingsHelper.h"
#include "agenda/ui/AgendaFunctionsUI.h"
#include "agenda/ui/AgendaSettingsUI.h"
#include "core/Paths.h"
#include "platform/View.h"
#include "platform/WindowManager.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace zuvo;

namespace {

void BM_SetSettingOneMargin(benchmark::State& state)
{
    AgendaSettingsHelper::Initialize();
    double value = 0;
    for (auto _ : state) {
        value = value >= 100 ? 0 : value + 0.5;
        AgendaSettingsHelper::setSetting(QStringLiteral("marginTop"), value);
    }
}
BENCHMARK(BM_SetSettingOneMargin)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

std::vector<EditColorsColorStruct> Records()
{
    std::vector<EditColorsColorStruct> records;
    for (int i = 0; i < 10000; ++i)
        records.push_back({(i % 700) * 0x010203, i % 40 + 1, 1 << (i % 3)});
    return records;
}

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
    const std::vector<EditColorsColorStruct> records = Records();
    const QStringList families = Families();
    const QList<QColor> theme(10, QColor(10, 20, 30));
    for (auto _ : state) {
        AgendaFontsModel fonts(families);
        AgendaColorModel colors(GroupByColor(records.data(), records.size()), theme);
        auto* panel = new AgendaFunctionsUI(std::move(fonts), std::move(colors), nullptr);
        View::ShowWindow(panel, AgendaFunctionsUI::WindowStyle, false, true, true);
        while (!panel->isVisible())
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        state.PauseTiming();
        WindowManager::shared().closeAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PanelShownOverTenThousandColours)->Unit(benchmark::kMillisecond);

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

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A home of its own: the preferences file is written thousands of times.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    QDir().mkpath(StaticHelper::UserDataPath());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
