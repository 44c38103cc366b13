// Benchmarks of the resize tools as the macro code meets them: zuvo-host's
// resize of a selection through the geometry exports, and the two windows
// opened and closed by a scheduled Escape, offscreen, through the library
// loaded with dlopen.
#include "AddinLibrary.h"
#include "ResizeSelection.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

AddinLibrary& Addin()
{
    static AddinLibrary library;
    return library;
}

// Shapes with text, some rotated, some lines with arrow heads.
std::vector<SlideShape> Shapes(int count)
{
    std::vector<SlideShape> shapes(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        SlideShape& s = shapes[static_cast<std::size_t>(i)];
        s.id = i + 1;
        s.frame = QRectF((i % 100) * 9.0, (i / 100) * 5.0, 8, 4);
        s.rotation = static_cast<float>((i * 17) % 360);
        if (i % 5 == 0) {
            s.kind = SlideShape::Kind::Line;
            s.endArrow = 2;
            s.arrowSize = 3;
        } else {
            TextRun run;
            run.text = QStringLiteral("x");
            s.runs = {run};
        }
    }
    return shapes;
}

// One resize of the whole selection per iteration, alternately to half and
// back to double, about the bottom-right corner with every option.
void BM_HostResize(benchmark::State& state)
{
    const ResizeSelection::Exports exports = ResizeSelection::Resolve(Addin());
    if (!exports.complete()) {
        state.SkipWithError("missing geometry exports");
        return;
    }
    std::vector<SlideShape> shapes = Shapes(static_cast<int>(state.range(0)));
    std::vector<SlideShape*> selection;
    for (SlideShape& s : shapes)
        selection.push_back(&s);
    bool shrink = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ResizeSelection::Apply(exports, selection, shrink ? 0.5f : 2.0f, 36, 15));
        shrink = !shrink;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HostResize)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Presses Escape in the modal window as soon as one is up.
void EscapeWhenShown()
{
    auto* poll = new QTimer;
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [poll] {
        QWidget* modal = QApplication::activeModalWidget();
        // The window takes keys once it is the active one, as for a user.
        if (modal == nullptr || !modal->isVisible() || !modal->isActiveWindow())
            return;
        QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : modal;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
        poll->stop();
        poll->deleteLater();
    });
    poll->start();
}

void BM_ShowMagicResize_EscapeClose(benchmark::State& state)
{
    auto show = ZUVO_RESOLVE(Addin(), ShowMagicResize);
    float value = 0;
    int32_t type = 0, relPos = 0, options = 0;
    for (auto _ : state) {
        EscapeWhenShown();
        benchmark::DoNotOptimize(show(&value, &type, &relPos, &options, 144, 72));
    }
}
BENCHMARK(BM_ShowMagicResize_EscapeClose)->Unit(benchmark::kMillisecond);

void NoCall(int32_t, double, double, int32_t, int32_t) {}

void BM_ShowResizeSlides_EscapeClose(benchmark::State& state)
{
    auto show = ZUVO_RESOLVE(Addin(), showResizeSlides);
    for (auto _ : state) {
        EscapeWhenShown();
        show(7, 13.333, 7.5, NoCall);
    }
}
BENCHMARK(BM_ShowResizeSlides_EscapeClose)->Unit(benchmark::kMillisecond);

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
    if (auto initialize = ZUVO_RESOLVE(Addin(), InitializeAddin); initialize == nullptr || initialize() != 0) {
        std::fprintf(stderr, "InitializeAddin failed\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
