// The template library against the loopback back end: a windowless search to
// its callback with 30 thumbnails written, a category pick to the visible
// tiles drawn with their thumbnails, strict decoding of a 1 MB select reply,
// and the saved items: the scan of 1,000 pairs, a keystroke's filtering, and
// the memory of the window after scrolling 500 tiles.
#include "FakeBackend.h"
#include "TemplateLibrary.h"
#include "core/Logger.h"
#include "core/Paths.h"
#include "templates/InsertTemplateHelper.h"
#include "templates/ResponseObject.h"
#include "templates/SavedItems.h"
#include "templates/ui/InsertTemplateUI.h"
#include "templates/ui/LazyTileGrid.h"
#include "templates/ui/SavedSlidesOrSnippetUI.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <unistd.h>

using namespace zuvo;

namespace {

// Started in main; the category benchmark sets its search knobs through it.
backend::FakeBackend* backEnd = nullptr;

// Event-loop passes of at most 5 ms until done() holds or ms passes, then done() is checked once
// more.
bool PumpUntil(const std::function<bool()>& done, int ms = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// Counts callback runs; each search waits until it exceeds the value taken before the call.
int calls = 0;
void Completed(int16_t)
{
    ++calls;
}

void BM_SearchToCallbackWith30Thumbnails(benchmark::State& state)
{
    for (auto _ : state) {
        const int before = calls;
        QElapsedTimer timer;
        timer.start();
        InsertTemplateHelper::Search(QStringLiteral("template"), &Completed);
        PumpUntil([&] { return calls > before; });
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        // Counted after the callback, from the files in the templates folder.
        const auto written = QDir(InsertTemplateHelper::TemplatesPath()).entryList(QDir::Files).size();
        // The first 30 hits; "013" has no picture.
        if (written != 29)
            state.SkipWithError("not 29 thumbnails");
    }
}
BENCHMARK(BM_SearchToCallbackWith30Thumbnails)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_CategoryPickToVisibleTilesDrawn(benchmark::State& state)
{
    backend::TemplateLibrary::SearchKnobs knobs;
    // Set before the window is built and reset to defaults after the loop, so other benchmarks see
    // the plain search.
    knobs.categoryMatchesAll = true;
    backEnd->templates().setSearchKnobs(knobs);
    InsertTemplateUI window(nullptr, false, {});
    window.show();
    const QStringList picks{QStringLiteral("Chart"), QStringLiteral("Table")};
    int n = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Alternating Chart and Table makes each pick a change of the combo's text, which
        // repeating the same text would not be.
        window.categoryPicker()->setCurrentText(picks[n++ % 2]);
        const bool drawn = PumpUntil([&] {
            // 30 hits, one of them ("013") without a picture and so no tile.
            if (window.model()->isLoading() || window.grid()->count() != 29)
                return false;
            // visibleRange is half-open: every tile from first up to last must exist and be
            // enabled, and last > first rules out an empty range.
            const auto [first, last] = window.grid()->visibleRange();
            for (int i = first; i < last; ++i) {
                QWidget* tile = window.grid()->tileAt(i);
                if (tile == nullptr || !tile->isEnabled())
                    return false;
            }
            return last > first;
        });
        // Timed until the tiles are drawn or the 10 s limit of PumpUntil passes.
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        if (!drawn)
            state.SkipWithError("the tiles were not drawn");
    }
    backEnd->templates().setSearchKnobs({});
}
BENCHMARK(BM_CategoryPickToVisibleTilesDrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_DecodeOneMegabyteSelectReply(benchmark::State& state)
{
    nlohmann::json docs = nlohmann::json::array();
    std::string body;
    // The body is re-encoded only when i % 100 == 0, after pushing doc i, so it grows in steps of
    // 100 docs and the loop ends right after the first encoding of 1 MiB or more.
    for (int i = 0; body.size() < 1024 * 1024; ++i) {
        docs.push_back({{"id", std::to_string(i)},
                        {"img_url", {"http://search.example/thumbs/" + std::to_string(i) + ".png"}},
                        {"ppt_column_num", "1"},
                        {"ppt_type", "Chart"},
                        {"ppt_url", "http://search.example/presentations/" + std::to_string(i) + ".pptx"},
                        {"companyname", "zuvo"},
                        {"slidetags", "blue modern chart template with some more words"},
                        {"_version_", 1790000000000000000.0 + i}});
        if (i % 100 == 0) {
            // numFound is docs.size() at the moment of encoding, e.g. 101 when i = 100.
            const nlohmann::json reply = {
                {"responseHeader",
                 {{"zkConnected", true}, {"status", 0}, {"QTime", 1}, {"params", {{"q", "x"}, {"start", "0"}, {"sort", "id asc"}, {"rows", "30"}}}}},
                {"response", {{"numFound", docs.size()}, {"start", 0}, {"numFoundExact", true}, {"docs", docs}}}};
            body = reply.dump();
        }
    }
    const QByteArray bytes = QByteArray::fromStdString(body);
    for (auto _ : state) {
        auto decoded = ResponseObject::DecodeRoot(bytes);
        // A reply the decoder rejects marks the run as failed, but the loop continues.
        if (!decoded)
            state.SkipWithError("rejected");
        benchmark::DoNotOptimize(decoded);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_DecodeOneMegabyteSelectReply)->Unit(benchmark::kMillisecond);

// 1,000 saved slides with small pictures, made once.
QString SavedSlidesFolder()
{
    static const QString folder = [] {
        const QString path = SavedItems::SlidesPath();
        // Any earlier contents are removed first so the folder holds exactly the 1,000 pairs.
        QDir(path).removeRecursively();
        QDir().mkpath(path);
        QImage picture(160, 120, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QByteArray jpg;
        {
            QBuffer buffer(&jpg);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "JPG");
        }
        static const char* const words[] = {"Sales Deck", "Budget", "Plan", "Roadmap", "Team"};
        for (int i = 0; i < 1000; ++i) {
            // Names cycle through five words: i = 6 gives "Budget 6" and i = 10 "Sales Deck 10".
            const QString name = path + QStringLiteral("/%1 %2").arg(QString::fromLatin1(words[i % 5])).arg(i);
            // Opening a temporary QFile for writing creates an empty .pptx, closed as the object
            // is destroyed.
            QFile(name + QStringLiteral(".pptx")).open(QIODevice::WriteOnly);
            QFile file(name + QStringLiteral(".jpg"));
            file.open(QIODevice::WriteOnly);
            file.write(jpg);
        }
        return path;
    }();
    return folder;
}

void BM_ScanThousandPairs(benchmark::State& state)
{
    const QString folder = SavedSlidesFolder();
    for (auto _ : state) {
        const auto items = SavedItems::ScanFolder(folder);
        // Any count other than the 1,000 pairs marks the run failed.
        if (items.size() != 1000)
            state.SkipWithError("not 1000 items");
        benchmark::DoNotOptimize(items);
    }
}
BENCHMARK(BM_ScanThousandPairs)->Unit(benchmark::kMillisecond);

// A keystroke in the window's search field over 1,000 items: the filter and
// the grid's new tiles.
void BM_KeystrokeFilteringThousand(benchmark::State& state)
{
    // Called for its side effect: the folder is built before the window opens.
    SavedSlidesFolder();
    SavedSlidesOrSnippetUI window(false, nullptr);
    window.show();
    QCoreApplication::processEvents();
    int n = 0;
    for (auto _ : state) {
        // The text changes every iteration, alternating dec and deck, so each setText is a real
        // edit.
        window.searchField()->setText(n++ % 2 == 0 ? QStringLiteral("dec") : QStringLiteral("deck"));
    }
}
BENCHMARK(BM_KeystrokeFilteringThousand)->Unit(benchmark::kMillisecond);

long ResidentKilobytes()
{
    // The first two fields of /proc/self/statm are total and resident pages; resident × page size
    // / 1024 gives KB, e.g. 25,000 pages of 4,096 bytes give 100,000 KB.
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BM_MemoryAfterScrollingFiveHundredTiles(benchmark::State& state)
{
    SavedSlidesFolder();
    for (auto _ : state) {
        SavedSlidesOrSnippetUI window(false, nullptr);
        window.show();
        QCoreApplication::processEvents();
        const long before = ResidentKilobytes();
        // Step 2 makes 250 scrolls over indexes 0 to 498, with events processed after each.
        for (int index = 0; index < 500; index += 2) {
            window.grid()->scrollToIndex(index);
            QCoreApplication::processEvents();
        }
        // Pending deletions are run before the second reading so freed tiles are not counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const long after = ResidentKilobytes();
        // The KB difference over 1024: 51,200 KB more gives 50 MB.
        state.counters["extra_MB"] = (after - before) / 1024.0;
    }
}
// One iteration, since the window and all its tiles are built inside it.
BENCHMARK(BM_MemoryAfterScrollingFiveHundredTiles)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // HOME is set before QApplication and the back end start.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    backEnd = new backend::FakeBackend;
    // A negative start() result ends the program with 1.
    if (backEnd->start() < 0)
        return 1;
    qputenv("ZUVO_SERVER_API_URL", QByteArray::fromStdString(backEnd->baseUrl()));
    qputenv("ZUVO_SEARCH_SERVER_URL", QByteArray::fromStdString(backEnd->searchServerUrl()));
    Logger::Init();
    InsertTemplateHelper::Initialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    backEnd->stop();
    return 0;
}
