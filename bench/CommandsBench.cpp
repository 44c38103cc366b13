// The cost of the key hub per key press that matches no shortcut: it runs
// for every key typed anywhere in the program.
#include "core/AuthenticationManager.h"
#include "platform/EventMonitor.h"
#include "platform/KeyEventMonitor.h"
#include "commands/NSKey.h"
#include "commands/ShortcutManager.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>

#include <benchmark/benchmark.h>

using namespace zuvo;

namespace {

::VbaBool Yes() { return -1; }
::VbaBool modifierFree = -1;
::VbaBool ModifierFree() { return modifierFree; }

// The program's window, its slide taking the keys and ignoring them.
struct Program {
    QMainWindow window;
    QWidget* slide = new QWidget;

    Program()
    {
        window.setWindowTitle(QStringLiteral("Presentation1"));
        slide->setFocusPolicy(Qt::StrongFocus);
        window.setCentralWidget(slide);
        window.show();
        window.activateWindow();
        slide->setFocus();
        QCoreApplication::processEvents();
    }
};

Program& TheProgram()
{
    static Program* program = new Program;
    return *program;
}

// The monitors of a running add-in: the shortcuts, signed in, and a tool
// window's key monitor.
void InstallMonitors()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    UserLicense::SetCurrentUser(std::make_shared<UserLicense>(QStringLiteral("Ada"), QStringLiteral("ada@example.com")));
    ShortcutManager::Initialize(Yes, ModifierFree);
    KeyEventMonitor::shared().startMonitoring([] {}, [] {});
}

// One key press delivered to the slide as the application delivers it; the
// program's own shortcut handling included.
void Deliver(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::instance()->notify(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::instance()->notify(target, &release);
}

// Runs first: the same deliveries with no monitor on the hub.
void BM_KeyPress_NoMonitors(benchmark::State& state)
{
    QWidget* slide = TheProgram().slide;
    for (auto _ : state)
        Deliver(slide, Qt::Key_Y, Qt::ControlModifier, QString());
}
BENCHMARK(BM_KeyPress_NoMonitors);

// Command+Y: no shortcut, after five keys under Command, so that the matcher
// tries every suffix of a full buffer.
void BM_KeyPress_Hub_CommandUnmatched(benchmark::State& state)
{
    InstallMonitors();
    QWidget* slide = TheProgram().slide;
    for (auto _ : state)
        Deliver(slide, Qt::Key_Y, Qt::ControlModifier, QString());
}
BENCHMARK(BM_KeyPress_Hub_CommandUnmatched);

// A plain key while the host allows no plain shortcuts.
void BM_KeyPress_Hub_PlainNotAllowed(benchmark::State& state)
{
    InstallMonitors();
    modifierFree = 0;
    QWidget* slide = TheProgram().slide;
    for (auto _ : state)
        Deliver(slide, Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"));
    modifierFree = -1;
}
BENCHMARK(BM_KeyPress_Hub_PlainNotAllowed);

// The shortcut monitor's decision alone, without the event's delivery.
void BM_ShortcutHandler_CommandUnmatched(benchmark::State& state)
{
    InstallMonitors();
    Program& program = TheProgram();
    const QKeyEvent event(QEvent::ShortcutOverride, Qt::Key_Y, Qt::ControlModifier);
    const KeyDownEvent keyDown{event, program.window.windowHandle(), program.slide};
    for (auto _ : state)
        benchmark::DoNotOptimize(ShortcutManager::KeyDownHandler(keyDown));
}
BENCHMARK(BM_ShortcutHandler_CommandUnmatched);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
