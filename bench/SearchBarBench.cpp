// The search bar's work per keystroke (the ranked search over the full
// command list) and at opening (the list built from the context and its
// index); targets 100 µs and 1 ms. The window's share is measured beside.
#include "commands/SelectionContext.h"
#include "platform/CustomZuvoWindow.h"
#include "commands/EnabledShortcutsModel.h"
#include "searchbar/SearchBarUIWithSearch.h"
#include "searchbar/SearchbarHelper.h"
#include "commands/ShortcutManager.h"
#include "searchbar/TextObservable.h"

#include <QApplication>
#include <QMainWindow>

#include <benchmark/benchmark.h>

using namespace zuvo;

namespace {

void Registry()
{
    static bool built = false;
    if (!built) {
        built = true;
        ShortcutManager::Initialize(nullptr, nullptr);
    }
}

SearchbarHelper::ListContext BusyContext()
{
    SearchbarHelper::ListContext context;
    context.gpt = true;
    context.changeIcons = true;
    context.lastUsed = QStringLiteral("btnInsertAgenda");
    context.selectedType = {QStringLiteral("TextOrTextBoxSelected"), QStringLiteral("CanAlignLeft"),
                            QStringLiteral("CanAlignAsMatrix"), QStringLiteral("CanGroup"),
                            QStringLiteral("ResizedSlide")};
    return context;
}

// One keystroke: the query prepared and ranked against every command.
void BM_Keystroke(benchmark::State& state, const char* query)
{
    Registry();
    SearchbarHelper::SearchIndex index;
    for (const RibbonItemRef& item : StaticHelper::SearchBarItems)
        index.push_back(SearchbarHelper::MakeIndexItem(item));
    const QString text = QString::fromUtf8(query);
    for (auto _ : state) {
        QList<RibbonItemRef> result = SearchbarHelper::Rank(index, text);
        benchmark::DoNotOptimize(result);
    }
    state.counters["commands"] = static_cast<double>(index.size());
}
BENCHMARK_CAPTURE(BM_Keystroke, OneLetter, "a");
BENCHMARK_CAPTURE(BM_Keystroke, OneWord, "align");
BENCHMARK_CAPTURE(BM_Keystroke, ThreeWords, "add row top");
BENCHMARK_CAPTURE(BM_Keystroke, Shortcut, "⌘+Shft+M");
BENCHMARK_CAPTURE(BM_Keystroke, Blank, "   ");

// Opening: the list sorted, filtered and re-ordered, and its index built.
void BM_Opening(benchmark::State& state)
{
    Registry();
    const SearchbarHelper::ListContext context = BusyContext();
    for (auto _ : state) {
        const QList<RibbonItemRef> list = SearchbarHelper::BuildSearchBarList(StaticHelper::SearchBarItems, context);
        SearchbarHelper::SearchIndex index;
        index.reserve(static_cast<std::size_t>(list.size()));
        for (const RibbonItemRef& item : list)
            index.push_back(SearchbarHelper::MakeIndexItem(item));
        benchmark::DoNotOptimize(index);
    }
}
BENCHMARK(BM_Opening);

// The window's share, for comparison: a text change in the open bar (search,
// rows rebuilt) and a whole opening and closing with its window.
void BM_KeystrokeInTheWindow(benchmark::State& state)
{
    Registry();
    EnabledShortcutsModel::setEnabled(2, 1);
    SearchbarHelper::ShowSearchBar();
    auto* view = SearchbarHelper::SearchbarWindow()->findChild<SearchBarUIWithSearch*>();
    const QString texts[] = {QStringLiteral("al"), QStringLiteral("ali")};
    int i = 0;
    for (auto _ : state)
        view->textObservable()->setText(texts[i++ % 2]);
    SearchbarHelper::CloseSearchBar();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_KeystrokeInTheWindow)->Unit(benchmark::kMicrosecond);

void BM_OpenAndCloseTheWindow(benchmark::State& state)
{
    Registry();
    for (auto _ : state) {
        SearchbarHelper::ShowSearchBar();
        SearchbarHelper::CloseSearchBar();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_OpenAndCloseTheWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
