// The stamps: the form opened over a picture folder of 500 files (20 of them
// designs), from the call until its window is shown (target 30 ms); an edit
// saved among 1,000 stamps, the settings file replaced and the stamp handed
// over (10 ms). Run in a home of its own.
#include "colors/EditColorModel.h"
#include "core/Paths.h"
#include "core/SettingsHelper.h"
#include "platform/View.h"
#include "platform/WindowManager.h"
#include "stamps/StampDesigns.h"
#include "stamps/StampsHelper.h"
#include "stamps/ui/StampForm.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

using namespace zuvo;

namespace {

// 20 designs among 500 files in five folders.
const QString& PictureFolder()
{
    // Allocated once and never destroyed, so the directory and its files stay for every benchmark
    // in the run.
    static QTemporaryDir* dir = [] {
        auto* made = new QTemporaryDir;
        QImage picture(100, 100, QImage::Format_ARGB32);
        picture.fill(Qt::darkGreen);
        for (int i = 0; i < 500; ++i) {
            // Files are spread over part0 to part4 by i % 5.
            const QString folder = made->path() + QStringLiteral("/part%1").arg(i % 5);
            QDir().mkpath(folder);
            // i < 20 gives Stamp_1_png.png to Stamp_20_png.png; of the other 480, even i gives 240
            // PNG icons and odd i 240 text files.
            if (i < 20) {
                picture.save(folder + QStringLiteral("/Stamp_%1_png.png").arg(i + 1), "PNG");
            } else if (i % 2 == 0) {
                picture.save(folder + QStringLiteral("/Icon%1.png").arg(i), "PNG");
            } else {
                QFile file(folder + QStringLiteral("/notes%1.txt").arg(i));
                file.open(QIODevice::WriteOnly);
                file.write("text");
            }
        }
        return made;
    }();
    // A static copy, so the returned reference stays valid after the call.
    static const QString path = dir->path();
    return path;
}

void Applied(const ZuvoChar*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}

void BM_StampFormShown(benchmark::State& state)
{
    // The first call builds the folder here, before the timed loop.
    const QString folder = PictureFolder();
    for (auto _ : state) {
        QElapsedTimer timer;
        double seconds = 0;
        // Runs once the dialog's modal loop turns, records the time and closes the windows so
        // ShowWindowDialog returns.
        QTimer::singleShot(0, [&] {
            seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
            WindowManager::shared().closeAllWindows();
        });
        timer.start();
        const StampLookup lookup = StampsHelper::GetStampModelFromSettings(QStringLiteral("Review"));
        auto* form = new StampForm(StampFormModel(QStringLiteral("Review"), lookup.stamp, {}, {}, {}, true, Applied,
                                                  StampDesigns::Scan(folder)),
                                   folder);
        View::ShowWindowDialog(form, StampForm::ModalStyle, true, false, true, false);
        state.SetIterationTime(seconds);
        // Read before the deferred deletions on the next line are processed.
        state.counters["designs"] = static_cast<double>(form->designCells().size());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_StampFormShown)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EditSavedAmong1000(benchmark::State& state)
{
    QDir().mkpath(StaticHelper::UserDataPath());
    auto list = std::make_shared<SavedStampsModel>();
    for (int i = 0; i < 1000; ++i)
        list->stampsList.push_back(std::make_shared<StampModel>(QStringLiteral("Stamp %1").arg(i)));
    // 1,000 stamps, Stamp 0 to Stamp 999, stored and saved before timing starts.
    SettingsHelper::Update([&](SettingsModel& s) { s.savedStampsModel = list; });
    SettingsHelper::SaveSettings();
    int i = 0;
    for (auto _ : state) {
        // The middle stamp edited, renamed each time so it is found again.
        const QString oldName = i == 0 ? QStringLiteral("Stamp 500") : QStringLiteral("Edited %1").arg(i - 1);
        const StampLookup lookup = StampsHelper::GetStampModelFromSettings(oldName);
        // The edit is made on a copy, and StoreEdit receives the old name and whether the lookup
        // found it.
        auto edited = StampModel::CopyFrom(*lookup.stamp);
        edited->name = QStringLiteral("Edited %1").arg(i++);
        StampsHelper::StoreEdit(Applied, lookup.found, lookup.stamp->name, edited);
    }
    state.counters["stamps"] = static_cast<double>(StampsHelper::SavedStamps().size());
}
BENCHMARK(BM_EditSavedAmong1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Offscreen unless the caller already picked a platform plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home(QStringLiteral("/tmp/zuvo-bench-XXXXXX"));
    qputenv("HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
