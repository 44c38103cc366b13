// Benchmarks of the outline over a tree of about 10,000 nodes: decoding a
// payload of 100 ids, one adoption, the window shown, a folder of 1,000 rows
// opened, and a drop from one open run into another until the rows are
// redrawn.
#include "outline/AppModel.h"
#include "outline/ui/ContentView_Tree.h"
#include "outline/ui/OutlineRows.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <unistd.h>

using namespace zuvo;
using Ptr = TreeNode::Ptr;

namespace {

struct BigTree {
    std::unique_ptr<AppModel> model;
    Ptr big;                   // a folder of 1,000 messages
    std::vector<Ptr> folders;  // folders of 110 messages each
    std::vector<Ptr> messages; // every message, in tree order
};

// "Big" with 1,000 messages, then 9 folders of 9 folders of 110 messages:
// 10,001 nodes.
BigTree MakeTree()
{
    BigTree tree;
    const auto messages = [&tree](const QString& prefix, int count) {
        std::vector<Ptr> list;
        for (int i = 0; i < count; ++i) {
            list.push_back(TreeNode::make(QStringLiteral("%1 message %2").arg(prefix).arg(i), std::nullopt, 1));
            tree.messages.push_back(list.back());
        }
        return list;
    };
    std::vector<Ptr> top;
    tree.big = TreeNode::make(QStringLiteral("Big"), messages(QStringLiteral("Big"), 1000));
    top.push_back(tree.big);
    for (int i = 0; i < 9; ++i) {
        std::vector<Ptr> inner;
        for (int j = 0; j < 9; ++j) {
            const QString name = QStringLiteral("Folder %1.%2").arg(i).arg(j);
            inner.push_back(TreeNode::make(name, messages(name, 110)));
            tree.folders.push_back(inner.back());
        }
        top.push_back(TreeNode::make(QStringLiteral("Folder %1").arg(i), std::move(inner)));
    }
    tree.model = std::make_unique<AppModel>(std::move(top));
    return tree;
}

// The outline's lines go nowhere while it lives; the reports still print.
class QuietOutput {
public:
    QuietOutput()
    {
        std::fflush(stdout);
        saved = dup(STDOUT_FILENO);
        std::FILE* null = std::fopen("/dev/null", "w");
        dup2(fileno(null), STDOUT_FILENO);
        std::fclose(null);
    }
    ~QuietOutput()
    {
        std::fflush(stdout);
        dup2(saved, STDOUT_FILENO);
        close(saved);
    }

private:
    int saved = -1;
};

void BM_ProviderDecode100Ids(benchmark::State& state)
{
    const BigTree tree = MakeTree();
    // Spread over the tree, the last ones deepest in the search order.
    QStringList ids;
    const std::size_t step = tree.messages.size() / 100;
    for (std::size_t i = 0; i < 100; ++i)
        ids << AppModel::providerEncode(tree.messages[i * step + step - 1]->id());
    const QString payload = ids.join(QLatin1Char(','));
    for (auto _ : state) {
        const auto nodes = tree.model->providerDecode(payload);
        benchmark::DoNotOptimize(nodes.data());
        if (nodes.size() != 100)
            state.SkipWithError("ids not found");
    }
}
BENCHMARK(BM_ProviderDecode100Ids)->Unit(benchmark::kMillisecond);

void BM_AdoptAFolderOf110(benchmark::State& state)
{
    BigTree tree = MakeTree();
    // A folder with its messages moves between two top-level folders.
    const Ptr moving = tree.folders.front();
    const Ptr there = tree.folders.back()->parent();
    const Ptr back = moving->parent();
    bool out = true;
    for (auto _ : state) {
        (out ? there : back)->adopt(moving);
        out = !out;
    }
}
BENCHMARK(BM_AdoptAFolderOf110)->Unit(benchmark::kMicrosecond);

void BM_WindowShown(benchmark::State& state)
{
    BigTree tree = MakeTree();
    for (auto _ : state) {
        ContentView_Tree view(*tree.model);
        view.resize(400, 700);
        view.show();
        QApplication::processEvents();
        view.list()->viewport()->repaint();
        benchmark::DoNotOptimize(view.rows().rowCount());
    }
}
BENCHMARK(BM_WindowShown)->Unit(benchmark::kMillisecond);

void BM_OpenAFolderOf1000(benchmark::State& state)
{
    BigTree tree = MakeTree();
    for (auto _ : state) {
        state.PauseTiming();
        auto view = std::make_unique<ContentView_Tree>(*tree.model);
        view->resize(400, 700);
        view->show();
        QApplication::processEvents();
        const QModelIndex big = view->rows().index(0, 0);
        state.ResumeTiming();
        view->list()->expand(big);
        QApplication::processEvents();
        view->list()->viewport()->repaint();
        state.PauseTiming();
        if (view->rows().rowCount(big) != 1000)
            state.SkipWithError("the folder did not open");
        view.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAFolderOf1000)->Unit(benchmark::kMillisecond);

void BM_DropBetweenRunsToRedrawnRows(benchmark::State& state)
{
    BigTree tree = MakeTree();
    ContentView_Tree view(*tree.model);
    view.resize(400, 700);
    view.show();
    OutlineRows& rows = view.rows();
    OutlineList* list = view.list();
    // Two folders of 110 open, one under the other.
    list->expand(rows.index(1, 0));
    const QModelIndex first = rows.index(0, 0, rows.index(1, 0));
    const QModelIndex second = rows.index(1, 0, rows.index(1, 0));
    list->expand(first);
    list->expand(second);
    QApplication::processEvents();
    QuietOutput quiet;
    bool forth = true;
    for (auto _ : state) {
        // The first message of one run, dropped between the first rows of
        // the other.
        const QModelIndex from = rows.index(0, 0, forth ? first : second);
        const QModelIndex into = rows.index(1, 0, forth ? second : first);
        std::unique_ptr<QMimeData> data(rows.mimeData({from}));
        const QRect rect = list->visualRect(into);
        const QPoint at(rect.center().x(), rect.top());
        QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &enter);
        QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &drop);
        const Ptr moved = rows.node(from);
        QApplication::processEvents();
        list->viewport()->repaint();
        // The message is the other run's last row now.
        const QModelIndex target = forth ? second : first;
        if (rows.node(rows.index(rows.rowCount(target) - 1, 0, target)) != moved) {
            state.SkipWithError("the drop did not move the message");
            break;
        }
        forth = !forth;
    }
}
BENCHMARK(BM_DropBetweenRunsToRedrawnRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
