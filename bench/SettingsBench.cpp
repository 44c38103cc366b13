// The settings window: opening it on Fav Features with every search-bar
// command listed, from the call to the window on screen (target 30 ms); one
// keystroke of the favourites filter (1 ms); Save to the file replaced
// (5 ms). Run in a home of its own.
#include "commands/ShortcutManager.h"
#include "core/SettingsHelper.h"
#include "core/Paths.h"
#include "platform/View.h"
#include "platform/WindowManager.h"
#include "settings/FavFeaturesList.h"
#include "settings/SettingsWindowModel.h"
#include "settings/ui/SettingsTabs.h"
#include "settings/ui/SettingsUI.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace zuvo;

namespace {

void Registry()
{
    static bool built = false;
    if (!built) {
        built = true;
        ShortcutManager::Initialize(nullptr, nullptr);
        QDir().mkpath(StaticHelper::UserDataPath());
        // A user with a few favourites, as the window usually opens.
        SettingsHelper::Update([](SettingsModel& s) {
            s.FavFeaturesEnabled = true;
            s.FavFeatures = {QStringLiteral("btnAlignInMatrix"), QStringLiteral("btnPasteTextOnly")};
        });
        SettingsHelper::SaveSettings();
    }
}

// What ShowSettings does, timed from the call until the first pass of the
// window's modal loop with the window shown; the window is then closed.
void BM_ShowSettingsOnFavFeatures(benchmark::State& state)
{
    Registry();
    for (auto _ : state) {
        QElapsedTimer timer;
        double seconds = 0;
        QTimer::singleShot(0, [&] {
            seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
            WindowManager::shared().closeAllWindows();
        });
        timer.start();
        View::ShowWindowDialog(new SettingsUI(SettingsWindowModel::FavFeatures), SettingsUI::WindowStyle, true, false,
                               true, false);
        state.SetIterationTime(seconds);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["commands"] = static_cast<double>(StaticHelper::SearchBarItems.size());
}
BENCHMARK(BM_ShowSettingsOnFavFeatures)->UseManualTime()->Unit(benchmark::kMillisecond);

// One keystroke in the list alone: the rows marked shown or hidden.
void BM_FilterKeystroke(benchmark::State& state)
{
    Registry();
    SettingsWindowModel window;
    FavFeaturesList list(FavFeaturesList::SearchBarCommands(), window);
    const QString words[] = {QStringLiteral("al"), QStringLiteral("ali")};
    int i = 0;
    for (auto _ : state) {
        std::vector<int> changed = list.setSearchKeyWord(words[i++ % 2]);
        benchmark::DoNotOptimize(changed);
    }
    state.counters["rows"] = list.size();
}
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMicrosecond);

// One keystroke in the open window's field: the list filtered and the view's
// rows hidden or shown.
void BM_FilterKeystrokeInTheWindow(benchmark::State& state)
{
    Registry();
    auto* view = new SettingsUI(SettingsWindowModel::FavFeatures);
    WindowRef window = View::ShowWindow(view, SettingsUI::WindowStyle);
    QLineEdit* field = static_cast<FavFeaturesTabView*>(view->tab(SettingsWindowModel::FavFeatures))->searchField();
    const QString words[] = {QStringLiteral("al"), QStringLiteral("ali"), QStringLiteral("a"), QString()};
    int i = 0;
    for (auto _ : state)
        field->setText(words[i++ % 4]);
    WindowManager::shared().closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_FilterKeystrokeInTheWindow)->Unit(benchmark::kMicrosecond);

// Save: the edited fields written into the settings and the file replaced.
void BM_Save(benchmark::State& state)
{
    Registry();
    SettingsWindowModel window;
    bool on = false;
    for (auto _ : state) {
        window.settings().ShortcutsEnabled = (on = !on);
        window.Save();
    }
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home(QStringLiteral("/tmp/zuvo-bench-XXXXXX"));
    qputenv("HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    QMainWindow program;
    program.setWindowTitle(QStringLiteral("Presentation1"));
    program.resize(800, 600);
    program.show();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
