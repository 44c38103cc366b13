// Benchmarks of the shape tools through the loaded library, offscreen: a list
// handed to the multi-selection pane on screen (the call and the repaint it
// causes), and each modeless window opened until it is shown.
#include "AddinLibrary.h"

#include <QApplication>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A function-local static, so main loads the library into it once and every benchmark resolves
// exports from that same instance.
AddinLibrary& Addin()
{
    static AddinLibrary library;
    return library;
}

void Removed(int32_t) {}

// Kept at namespace scope so the c_str() pointer passed by Activate and the assign call stays
// valid for the whole run.
const std::u16string Name = u"Presentation1.pptx";

// Opens the multi-selection pane through the showMultiSelection export, with a record of a null
// first field, the no-op callback and the document name.
void Activate()
{
    const vbaMultiSelectionModel record{nullptr, Removed, reinterpret_cast<const ZuvoChar*>(Name.c_str())};
    ZUVO_RESOLVE(Addin(), showMultiSelection)(&record);
}

// Finds the pane by its window title among visible top-level widgets; the busy loop below uses it
// as its stop condition.
bool PaneShown()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowTitle() == QStringLiteral("Multi-Selection"))
            return true;
    return false;
}

void BM_AssignMultiSelectList(benchmark::State& state)
{
    Activate();
    // Delivers the events of the opening before the first timed assignment, so they are not
    // counted in it.
    QApplication::processEvents();
    const int count = static_cast<int>(state.range(0));
    std::vector<std::u16string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(u"Rectangle " + std::u16string(1, char16_t(u'0' + i % 10)));
    std::vector<ShapeInfoVBA> records;
    // Every name is built before any pointer is taken, since a later push_back on names could
    // reallocate and leave earlier c_str() pointers dangling; record i gets i % 50 and 1 + i / 50,
    // so i = 123 gives 23 and 3, and 1,000 records span 1 to 20.
    for (int i = 0; i < count; ++i)
        records.push_back(ShapeInfoVBA{i % 50, reinterpret_cast<const ZuvoChar*>(names[i].c_str()), 1 + i / 50});
    // Resolved once, outside the loop, so only the call and its repaint are timed.
    auto assign = ZUVO_RESOLVE(Addin(), assignMultiSelectList);
    for (auto _ : state) {
        assign(records.data(), count, reinterpret_cast<const ZuvoChar*>(Name.c_str()));
        // The pane redraws the rows it shows.
        QApplication::processEvents();
    }
    // Records the list size so Complexity() can fit a curve through the 1,000 and 10,000 runs.
    state.SetComplexityN(count);
    ZUVO_RESOLVE(Addin(), closeMultiSelection)();
    QApplication::processEvents();
}
BENCHMARK(BM_AssignMultiSelectList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ShowMultiSelectionUntilShown(benchmark::State& state)
{
    for (auto _ : state) {
        Activate();
        // Spins the event loop until PaneShown sees the pane; the measured time ends there.
        while (!PaneShown())
            QApplication::processEvents();
        // Closing and draining its events are paused out of the measurement, and leave no visible
        // pane for the next iteration's check.
        state.PauseTiming();
        ZUVO_RESOLVE(Addin(), closeMultiSelection)();
        ZUVO_RESOLVE(Addin(), closeAllWindows)();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowMultiSelectionUntilShown)->Unit(benchmark::kMillisecond);

bool WindowShown(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && (window->windowTitle() == name || window->accessibleName() == name))
            return true;
    return false;
}

// Opens one window through its export and runs the event loop until the
// window is on screen; closing it is not measured.
template <class Open>
void UntilShown(benchmark::State& state, const QString& name, Open open)
{
    for (auto _ : state) {
        open();
        while (!WindowShown(name))
            QApplication::processEvents();
        state.PauseTiming();
        ZUVO_RESOLVE(Addin(), closeAllWindows)();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void Ignore2(int32_t, int32_t) {}
void IgnoreTransparency(double, int32_t) {}

void BM_ShowTransparencyUntilShown(benchmark::State& state)
{
    UntilShown(state, QStringLiteral("Transparency"),
               [] { ZUVO_RESOLVE(Addin(), showTransparency)(0.3, IgnoreTransparency); });
}
BENCHMARK(BM_ShowTransparencyUntilShown)->Unit(benchmark::kMillisecond);

void BM_CopyPasteUntilShown(benchmark::State& state)
{
    UntilShown(state, QStringLiteral("Duplicate to Slides"), [] { ZUVO_RESOLVE(Addin(), CopyPaste)(1, 40, 4, Ignore2); });
}
BENCHMARK(BM_CopyPasteUntilShown)->Unit(benchmark::kMillisecond);

void BM_ShowHarveyBallFormUntilShown(benchmark::State& state)
{
    static const int32_t theme[10] = {0x000000, 0xFFFFFF, 0x44546A, 0xE7E6E6, 0x4472C4,
                                      0xED7D31, 0xA5A5A5, 0xFFC000, 0x5B9BD5, 0x70AD47};
    // A deck's worth of colour records, which the window reads and groups.
    static const std::vector<EditColorsColorStruct> records = [] {
        std::vector<EditColorsColorStruct> all;
        for (int i = 0; i < 500; ++i)
            all.push_back({0x4472C4 + (i % 25), 1 + i / 25, 1});
        return all;
    }();
    // The lambda captures nothing yet may use theme and records, because both are static locals
    // built once on the first run.
    UntilShown(state, QStringLiteral("Insert Harvey Ball"), [] {
        ZUVO_RESOLVE(Addin(), showHarveyBallForm)(1, 20, 0x4472C4, records.data(), int32_t(records.size()), theme,
                                                  Ignore2);
    });
}
BENCHMARK(BM_ShowHarveyBallFormUntilShown)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir home(QStringLiteral("/tmp/zuvo-bench-XXXXXX"));
    qputenv("HOME", home.path().toUtf8());
    // A port nobody listens on: every remote record is refused at once.
    QTcpServer probe;
    // Port 0 lets the system choose a free port, read back by serverPort().
    probe.listen(QHostAddress::LocalHost, 0);
    const QByteArray closed = "http://127.0.0.1:" + QByteArray::number(probe.serverPort());
    probe.close();
    // Set before the library is loaded and initialized, so the variable is already in the
    // environment when they run.
    qputenv("ZUVO_SERVER_API_URL", closed);

    // A load failure stops the program with exit code 1 before any benchmark runs.
    if (!Addin().load(ZUVO_ADDIN_LIBRARY)) {
        std::fprintf(stderr, "cannot load %s: %s\n", ZUVO_ADDIN_LIBRARY, Addin().error().c_str());
        return 1;
    }
    ZUVO_RESOLVE(Addin(), InitializeAddin)();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
