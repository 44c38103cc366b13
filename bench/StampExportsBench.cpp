// The stamp picker through the loaded library: showInsertStamp_func over
// 50,000 colour records with 1,000 saved stamps, from the call until it
// returns with the picker shown (target 40 ms).
#include "AddinLibrary.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// A function-local static, loaded once by main and shared by the benchmark until exit.
AddinLibrary& Addin()
{
    static AddinLibrary library;
    return library;
}

// No-op callback placed in the stamp model.
void Applied(const ZuvoChar*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}

void BM_ShowInsertStamp(benchmark::State& state)
{
    std::vector<EditColorsColorStruct> records;
    for (int i = 0; i < 50000; ++i)
        records.push_back({static_cast<int32_t>((static_cast<uint32_t>(i) * 2654435761u) % 3000u), 1 + i % 40, 1 << (i % 3)});
    std::vector<int32_t> themes(10, 0x336699);
    const vbaStampModel model{Applied, nullptr};
    auto show = ZUVO_RESOLVE(Addin(), showInsertStamp_func);
    int32_t count = 0;
    for (auto _ : state) {
        // The returned count is overwritten each iteration, so the counter reports the last call's
        // value.
        count = show(1, 40, 0, records.data(), static_cast<int32_t>(records.size()), themes.data(), &model);
        QApplication::processEvents();
        // The host's event loop frees closed pickers; this loop must too.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["colours"] = count;
    ZUVO_RESOLVE(Addin(), closeAllWindows)();
}
BENCHMARK(BM_ShowInsertStamp)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home(QStringLiteral("/tmp/zuvo-bench-XXXXXX"));
    qputenv("HOME", home.path().toLocal8Bit());
    // 1,000 saved stamps for the picker's menu.
    const QString data = home.path() + QStringLiteral("/Library/Group Containers/UBF8T346G9.Office/User Content.localized/Add-Ins/zuvo");
    // Written before QApplication exists and before the library is loaded and initialized.
    QDir().mkpath(data);
    QFile settings(data + QStringLiteral("/UserSettings.json"));
    settings.open(QIODevice::WriteOnly);
    QByteArray stamps;
    for (int i = 0; i < 1000; ++i)
        stamps += (i ? "," : "") + QByteArray("{\"name\":\"Stamp ") + QByteArray::number(i)
            + "\",\"position\":\"topRight\",\"design\":\"Stamp_3\",\"fillColor\":1,\"outlineColor\":2,\"textColor\":3}";
    settings.write("{\"savedStampsModel\":{\"stampsList\":[" + stamps + "]}}");
    settings.close();
    QApplication app(argc, argv);
    // Exits with 1 if loading fails or InitializeAddin returns nonzero.
    if (!Addin().load(ZUVO_ADDIN_LIBRARY) || ZUVO_RESOLVE(Addin(), InitializeAddin)() != 0)
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
