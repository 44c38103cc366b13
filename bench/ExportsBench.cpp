// Benchmarks of the exports as the macro code calls them: the library loaded
// with dlopen into a process that already has its application object, a
// temporary home, and no network (the logging address refuses connections).
#include "AddinLibrary.h"

#include <QApplication>
#include <QTcpServer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

AddinLibrary& Addin()
{
    static AddinLibrary library;
    return library;
}

// The start-up the macro code runs first; the first call is the one the user
// waits for.
void BM_InitializeAddin_First(benchmark::State& state)
{
    auto initialize = ZUVO_RESOLVE(Addin(), InitializeAddin);
    for (auto _ : state)
        benchmark::DoNotOptimize(initialize());
}
BENCHMARK(BM_InitializeAddin_First)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_InitializeAddin_Again(benchmark::State& state)
{
    auto initialize = ZUVO_RESOLVE(Addin(), InitializeAddin);
    for (auto _ : state)
        benchmark::DoNotOptimize(initialize());
}
BENCHMARK(BM_InitializeAddin_Again)->Unit(benchmark::kMillisecond);

// A log entry as the caller sees it: the export returns once the entry is
// queued. The run stays below the queue's capacity, so that every entry is
// queued rather than dropped.
void BM_LogNew(benchmark::State& state)
{
    auto logNew = ZUVO_RESOLVE(Addin(), LogNew);
    const std::u16string function = u"Module1.RunCommand";
    const std::u16string message = u"Shape count: 12, selection: 3 shapes on slide 4";
    for (auto _ : state)
        benchmark::DoNotOptimize(logNew(3, 16, 0, 1, function.c_str(), message.c_str()));
}
BENCHMARK(BM_LogNew)->Iterations(5000)->Unit(benchmark::kMicrosecond);

// One settings write: the record changed and the whole file replaced.
void BM_SetSettingsBoolean(benchmark::State& state)
{
    auto set = ZUVO_RESOLVE(Addin(), SetSettingsBoolean);
    const std::u16string name = u"FlipAIEditingDirection";
    VbaBool value = 0;
    for (auto _ : state) {
        value = value == 0 ? -1 : 0;
        benchmark::DoNotOptimize(set(name.c_str(), value));
    }
}
BENCHMARK(BM_SetSettingsBoolean)->Unit(benchmark::kMillisecond);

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
    probe.listen(QHostAddress::LocalHost, 0);
    const QByteArray closed = "http://127.0.0.1:" + QByteArray::number(probe.serverPort());
    probe.close();
    qputenv("ZUVO_SERVER_API_URL", closed);

    if (!Addin().load(ZUVO_ADDIN_LIBRARY)) {
        std::fprintf(stderr, "cannot load %s: %s\n", ZUVO_ADDIN_LIBRARY, Addin().error().c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
