// Translation and generative text against the loopback back end: 200 texts
// of 1,000 characters (40 batches) at 50 ms a request, six batches in flight
// against one at a time (target: at least 5x faster, results identical);
// batching 1 MB of mixed text (25 ms); 1,000 results to the host (1 ms
// beyond the callback's own time); 20 rewrites at 50 ms (1.04 s); the
// translate window from its opening until the loader goes (150 ms). Run in
// a home of its own, nobody signed in.
#include "FakeBackend.h"
#include "TranslationService.h"
#include "core/Logger.h"
#include "platform/View.h"
#include "platform/WindowManager.h"
#include "core/MainThread.h"
#include "translate/GPTCaller.h"
#include "translate/TextBuffers.h"
#include "translate/TranslateApiClient.h"
#include "translate/TranslateHelper.h"
#include "translate/ui/TranslateView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <semaphore>
#include <thread>

using namespace zuvo;

namespace {

backend::FakeBackend* server = nullptr;

bool PumpUntil(const std::function<bool()>& done, int milliseconds = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return done();
}

// Latin letters, accented letters written with combining marks, and emoji.
QString MixedText(int characters, int seed)
{
    static const QString items[] = {QStringLiteral("a"), QStringLiteral("e\u0301"), QStringLiteral(" "),
                                     QString::fromUtf8("\xF0\x9F\x98\x80"), QStringLiteral("k"), QStringLiteral("\u00FC")};
    QString text;
    for (int i = 0; i < characters; ++i)
        text += items[(i * 7 + seed) % 6];
    return text;
}

QStringList TwoHundredTexts()
{
    QStringList texts;
    for (int i = 0; i < 200; ++i)
        texts.push_back(MixedText(1000, i));
    return texts;
}

void BM_TranslateRun(benchmark::State& state)
{
    const int inFlight = static_cast<int>(state.range(0));
    server->translation().setLatency(std::chrono::milliseconds(50));
    const QStringList texts = TwoHundredTexts();
    TranslateApiClient client;
    state.counters["batches"] = static_cast<double>(TranslateHelper::MakeBatches(texts).size());
    // Checked once: the parallel run gives what the sequential one gives.
    static std::vector<QString> reference;
    std::vector<QString> mine;
    for (auto _ : state) {
        const auto outcome = TranslateHelper::translateTextListParallelAsync(texts, client, QStringLiteral("en"),
                                                                             QStringLiteral("ar"), inFlight);
        mine.clear();
        for (const auto& result : outcome.results)
            mine.push_back(result.TranslatedText);
    }
    if (inFlight == 1)
        reference = mine;
    else if (!reference.empty() && reference != mine)
        state.SkipWithError("parallel results differ from the sequential ones");
    state.counters["peak_in_flight"] = server->translation().peakTranslateInFlight();
    server->translation().resetPeaks();
    server->translation().setLatency(std::chrono::milliseconds(0));
}
BENCHMARK(BM_TranslateRun)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_BatchOneMegabyte(benchmark::State& state)
{
    QStringList texts;
    qint64 bytes = 0;
    for (int i = 0; bytes < 1024 * 1024; ++i) {
        texts.push_back(MixedText(40 + (i % 200), i));
        bytes += texts.back().toUtf8().size();
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(TranslateHelper::MakeBatches(texts));
    state.counters["texts"] = static_cast<double>(texts.size());
}
BENCHMARK(BM_BatchOneMegabyte)->Unit(benchmark::kMillisecond);

void BM_TwentyRewrites(benchmark::State& state)
{
    server->translation().setLatency(std::chrono::milliseconds(state.range(0)));
    QStringList texts;
    for (int i = 0; i < 20; ++i)
        texts.push_back(QStringLiteral("Paragraph %1 of the selection").arg(i));
    for (auto _ : state)
        benchmark::DoNotOptimize(GPTCaller::processAction(texts, QString(), 3));
    server->translation().setLatency(std::chrono::milliseconds(0));
}
BENCHMARK(BM_TwentyRewrites)->Arg(50)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// 1,000 results handed to the host as the exports hand them: the buffers
// built on the task's thread (one that already runs, as the exports' pool
// threads do), the callback run on the main thread while the task waits.
// The callback here only reads the first unit of each text.
void BM_DeliverThousandResults(benchmark::State& state)
{
    QStringList results;
    for (int i = 0; i < 1000; ++i)
        results.push_back(MixedText(60, i));
    std::atomic<int64_t> sink{0};
    std::binary_semaphore go{0};
    std::atomic<bool> done{false};
    std::atomic<bool> stop{false};
    std::thread task([&] {
        for (;;) {
            go.acquire();
            if (stop)
                return;
            const TextBuffers buffers(results);
            StaticHelper::ForceInvokeOnMainThread(true, [&] {
                int64_t sum = 0;
                for (int32_t i = 0; i < buffers.count(); ++i)
                    sum += buffers.lengths()[i] > 0 ? buffers.pointers()[i][0] : 0;
                sink += sum;
            });
            done = true;
        }
    });
    for (auto _ : state) {
        done = false;
        go.release();
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    stop = true;
    go.release();
    task.join();
    benchmark::DoNotOptimize(sink.load());
}
BENCHMARK(BM_DeliverThousandResults)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The part of the hand-over that is ours alone: the buffers of 1,000 results.
void BM_BuffersOfThousandResults(benchmark::State& state)
{
    QStringList results;
    for (int i = 0; i < 1000; ++i)
        results.push_back(MixedText(60, i));
    for (auto _ : state) {
        const TextBuffers buffers(results);
        benchmark::DoNotOptimize(buffers.pointers());
    }
}
BENCHMARK(BM_BuffersOfThousandResults)->Unit(benchmark::kMicrosecond);

int32_t Count(int16_t) { return 10; }
int32_t Start(const void*) { return 0; }

void BM_WindowUntilLoaderGoes(benchmark::State& state)
{
    for (auto _ : state) {
        TranslateModel model(QStringLiteral("/tmp/Deck.pptx"), Count, Start);
        auto* view = new TranslateView(model);
        WindowRef window = View::ShowWindow(view, 0x8042);
        if (!PumpUntil([&] { return !view->model().isLoading(); }))
            state.SkipWithError("the loader never went");
        state.PauseTiming();
        WindowManager::shared().closeAllWindows();
        window.reset();
        PumpUntil([] { return false; }, 5);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowUntilLoaderGoes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home(QStringLiteral("/tmp/zuvo-bench-XXXXXX"));
    qputenv("HOME", home.path().toLocal8Bit());
    server = new backend::FakeBackend();
    if (server->start() <= 0)
        return 1;
    qputenv("ZUVO_SERVER_API_URL", QByteArray::fromStdString(server->baseUrl()));
    qputenv("ZUVO_IDENTITY_URL", QByteArray::fromStdString(server->baseUrl()));
    qputenv("ZUVO_CONNECTIVITY_URLS", QByteArray::fromStdString(server->connectivityUrls()));
    QApplication app(argc, argv);
    Logger::Init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
