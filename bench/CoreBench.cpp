// Benchmarks of the boundary: the main-thread round trip and the marshalling
// of large record and string arrays.
#include "core/MainThread.h"
#include "core/UnsafeHelper.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <thread>

using namespace zuvo;

namespace {

// A queued call from another thread, waited for until it has run on the main
// thread. Benchmarks run on a worker thread while the main thread runs the
// application's event loop (see main).
void BM_MainThreadRoundTrip(benchmark::State& state)
{
    int counter = 0;
    for (auto _ : state)
        StaticHelper::ForceInvokeOnMainThread(true, [&] { ++counter; });
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_MainThreadRoundTrip)->UseRealTime();

std::vector<ShapeModelStruct> ShapeRecords(int count)
{
    std::vector<ShapeModelStruct> records(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto& r = records[static_cast<std::size_t>(i)];
        r.Id = i % 10 == 9 ? 0 : i + 1;
        r.Left = static_cast<float>(i % 100) * 12;
        r.Top = static_cast<float>(i / 100) * 12;
        r.Width = 10;
        r.Height = 10;
        r.Type = 1;
        r.AutoShapeType = 1;
        // Every tenth record is a member of the record before it, a group.
        if (i % 10 == 8)
            r.IsGroup = -1;
        if (i % 10 == 9) {
            r.IsGroupItem = -1;
            r.ParentId = i;
        }
    }
    return records;
}

void BM_ShapeRecordsRoundTrip(benchmark::State& state)
{
    const auto records = ShapeRecords(static_cast<int>(state.range(0)));
    std::vector<ShapeModelStruct> out(records.size());
    for (auto _ : state) {
        auto shapes = UnsafeHelper::PtrToShapeList(records.data(), static_cast<qsizetype>(records.size()));
        auto back = UnsafeHelper::ConvertToShapeModelStruct(shapes);
        UnsafeHelper::WriteArrayToPtr(back, out.data());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ShapeRecordsRoundTrip)->Arg(10000);

void BM_Utf16StringsRoundTrip(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<std::u16string> in;
    for (int i = 0; i < count; ++i)
        in.push_back(u"btnAlignInMatrix \U0001F600 " + std::u16string(static_cast<std::size_t>(i % 17), u'x'));
    std::vector<std::u16string> out(in.size());
    for (std::size_t i = 0; i < in.size(); ++i)
        out[i].resize(in[i].size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < in.size(); ++i) {
            const QString text = UnsafeHelper::GetNullTerminatedUTF16String(in[i].c_str());
            UnsafeHelper::WriteStringToPtr(text, out[i].data());
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Utf16StringsRoundTrip)->Arg(10000);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    int status = 0;
    std::thread runner([&] {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        QMetaObject::invokeMethod(&app, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    });
    status = app.exec();
    runner.join();
    return status;
}
