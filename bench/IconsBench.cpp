// The icon library against the loopback back end: a search to 200 cells
// built (target: under 50 ms after the reply) and to all 200 previews shown
// (500 ms); decoding a 200-icon reply (2 ms); a tag from 200 results
// (50 µs); 100 icons stepped to the 100th callback (500 ms); the memory of
// 200 cells with previews (20 MB above the empty window). Run in a home of
// its own, nobody signed in (the downloads are served without a token).
#include "FakeBackend.h"
#include "IconService.h"
#include "core/Logger.h"
#include "icons/IconRecords.h"
#include "icons/IconStepping.h"
#include "icons/IconTag.h"
#include "icons/IconsHelper.h"
#include "icons/InsertIconsModel.h"
#include "icons/ui/IconsItemView.h"
#include "icons/ui/InsertIconsView.h"
#include "platform/View.h"
#include "platform/WindowManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <benchmark/benchmark.h>

#include <unistd.h>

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

QByteArray Reply(int count)
{
    nlohmann::json icons = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        const std::string id = "ic" + std::to_string(1000 + i);
        icons.push_back({{"Id", id},
                         {"SvgUrl", "https://api.example.com/api/Icons/DownloadIcon?resourceUrl=/v4/icons/" + id
                                        + "/formats/svg/48/download"},
                         {"PngUrl", "https://cdn.example.com/previews/" + id + ".png"},
                         {"Term", "word"}});
    }
    return QByteArray::fromStdString(nlohmann::json{{"SuggestedKeyword", ""}, {"Icons", icons}}.dump());
}

void BM_DecodeReply200(benchmark::State& state)
{
    const QByteArray body = Reply(200);
    for (auto _ : state) {
        QString error;
        auto reply = IconSearchResponse::Decode(body, error);
        benchmark::DoNotOptimize(reply);
    }
    state.counters["bytes"] = body.size();
}
BENCHMARK(BM_DecodeReply200)->Unit(benchmark::kMicrosecond);

void BM_TagFrom200Results(benchmark::State& state)
{
    QString error;
    const auto reply = IconSearchResponse::Decode(Reply(200), error);
    QList<IconsItemModel> items;
    for (const IconResponse& icon : reply->Icons)
        items.push_back(*IconsItemModel::Make(icon.PngUrl, icon.SvgUrl));
    for (auto _ : state) {
        const QString tag = IconTag::Text(IconTag::PairsOf(items));
        benchmark::DoNotOptimize(tag);
    }
}
BENCHMARK(BM_TagFrom200Results)->Unit(benchmark::kMicrosecond);

long ResidentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * sysconf(_SC_PAGESIZE) : 0;
}

// A search for 200 icons in an open window: the reply's arrival to the 200
// cells built (manual time), the click to all previews shown, and the
// memory the shown window holds then above the empty one.
void BM_Search200(benchmark::State& state)
{
    server->icons().setIconCount(200);
    double cellsMs = 0;
    double previewsMs = 0;
    double searchMs = 0;
    long extraBytes = 0;
    for (auto _ : state) {
        auto model = std::make_unique<InsertIconsModel>(nullptr, QString(), QStringList(), QStringLiteral("L"));
        InsertIconsModel* m = model.get();
        auto* view = new InsertIconsView(std::move(model));
        WindowRef window = View::ShowWindow(view, InsertIconsView::WindowStyle);
        PumpUntil([&] { return view->isVisible(); });
        const long before = ResidentBytes();
        QElapsedTimer timer;
        qint64 replyAt = 0;
        qint64 builtAt = 0;
        // The reply's step sets the items first; the cells are built from
        // that signal, before the step ends.
        QObject::connect(m, &InsertIconsModel::itemsChanged, view, [&] {
            if (!m->items().isEmpty())
                replyAt = timer.nsecsElapsed();
        }, Qt::DirectConnection);
        QObject::connect(m, &InsertIconsModel::changed, view, [&] {
            if (replyAt != 0 && builtAt == 0 && view->cells().size() == 200)
                builtAt = timer.nsecsElapsed();
        });
        m->setSearchText(QStringLiteral("anything"));
        timer.start();
        m->searchClicked();
        PumpUntil([&] { return builtAt != 0; });
        PumpUntil([&] {
            for (IconsItemView* cell : view->cells()) {
                if (cell->isLoading())
                    return false;
            }
            return true;
        });
        const qint64 shownAt = timer.nsecsElapsed();
        extraBytes = std::max(extraBytes, ResidentBytes() - before);
        cellsMs += (builtAt - replyAt) / 1e6;
        previewsMs += shownAt / 1e6;
        searchMs += replyAt / 1e6;
        state.SetIterationTime((builtAt - replyAt) / 1e9);
        WindowManager::shared().closeAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["reply_to_cells_ms"] = cellsMs / n;
    state.counters["click_to_previews_ms"] = previewsMs / n;
    state.counters["click_to_reply_ms"] = searchMs / n;
    state.counters["window_extra_MB"] = extraBytes / 1e6;
    server->icons().setIconCount(0);
}
BENCHMARK(BM_Search200)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// 100 icons stepped, from the call to the 100th callback.
void BM_Change100Icons(benchmark::State& state)
{
    std::vector<IconStepping::ChangeRequest> requests;
    for (int i = 0; i < 100; ++i)
        requests.push_back({QStringLiteral("ic%1,48;ic%2,48").arg(i * 2, 4, 10, QLatin1Char('0')).arg(i * 2 + 1, 4, 10, QLatin1Char('0')), 1, i + 1});
    for (auto _ : state) {
        int delivered = 0;
        QElapsedTimer timer;
        timer.start();
        IconStepping::Start(requests, [&](const QString& path, const QString&, int32_t, int32_t) {
            ++delivered;
            QFile::remove(path);
        });
        PumpUntil([&] { return delivered == 100; });
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        if (delivered != 100)
            state.SkipWithError("not every callback came");
    }
}
BENCHMARK(BM_Change100Icons)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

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
    server->icons().setBearerRequired(false);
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
