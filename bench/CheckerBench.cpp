// The checker window: opening it, and row presses whose callback writes the
// cells back, to the last counter shown.
#include "checker/ui/CheckerFeatureRowView.h"
#include "checker/ui/CheckerView.h"
#include "platform/View.h"
#include "platform/WindowManager.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>

#include <benchmark/benchmark.h>

using namespace zuvo;

namespace {

// A counter shared by every call to Next: each call raises it by one and reports the new value, so
// with a start of 1 the first call reports 2; the maximum is always 100,000, the same as
// doubleWordsCount.
int32_t position = 1;
void Next(int32_t* current, int32_t* max, VbaBool)
{
    *current = ++position;
    *max = 100000;
}

// Every other field of the model stays zero-initialised; the iterate callback is Next.
CheckerVBAModel Record()
{
    CheckerVBAModel r{};
    r.doubleWordsCount = 100000;
    r.doubleWordsIterate = Next;
    r.minFontSize = 10;
    r.maxFontSize = 50;
    r.footerSize = 22;
    return r;
}

void BM_ShowCheckerUntilShown(benchmark::State& state)
{
    for (auto _ : state) {
        auto* view = new CheckerView(CheckerModel(Record()));
        View::ShowWindow(view, titled | fullSizeContentView | closable | resizable, false, true);
        while (!view->isVisible())
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        state.PauseTiming();
        WindowManager::shared().closeAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowCheckerUntilShown)->Unit(benchmark::kMillisecond);

void BM_ThousandPressesToLastCounter(benchmark::State& state)
{
    auto* view = new CheckerView(CheckerModel(Record()));
    View::ShowWindow(view, titled | fullSizeContentView | closable | resizable, false, true);
    while (!view->isVisible())
        QCoreApplication::processEvents();
    // Presses always go to the first row of the view.
    CheckerFeatureRowView* row = view->rows().front();
    for (auto _ : state) {
        // The target is computed before the presses from the counter as it stands: at 1, the wait
        // ends when the row shows 1,001.
        const int32_t last = position + 1000;
        for (int i = 0; i < 1000; ++i)
            row->nextButton()->click();
        // The clicks return before the row need show the final count, so the event loop is spun
        // until it does, and that wait is part of the time.
        while (row->current() != last)
            QCoreApplication::processEvents();
    }
    WindowManager::shared().closeAllWindows();
}
BENCHMARK(BM_ThousandPressesToLastCounter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
