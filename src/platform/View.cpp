#include "platform/View.h"

#include "platform/MsgBoxState.h"
#include "platform/HostWindows.h"
#include "platform/WindowPlacement.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace zuvo {

namespace {

constexpr char HostingWindowProperty[] = "_zuvo_hostingWindow";

std::function<void()>& KeyMonitorClose()
{
    static auto* close = new std::function<void()>;
    return *close;
}

void StopKeyMonitorAndClearFlag()
{
    if (KeyMonitorClose())
        KeyMonitorClose()();
    MsgBoxState::shown = false;
}

// Steps shared by both ways of showing: build, size, place and show.
WindowRef Present(QWidget* content, StyleMask styleMask, bool centerWindow, bool movable, bool modal)
{
    HostWindows::StartTracking();
    WindowRef window = MakeWindowRef(new CustomZuvoWindow(styleMask));
    window->setMovableByWindowBackground(movable);

    auto* layout = new QVBoxLayout(window.data());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The content decides the size; only a resizable window lets the user
    // make it larger.
    layout->setSizeConstraint((styleMask & resizable) ? QLayout::SetMinimumSize : QLayout::SetFixedSize);
    layout->addWidget(content);
    content->setProperty(HostingWindowProperty, QVariant::fromValue(QPointer<QObject>(window.data())));
    window->setWindowTitle(content->windowTitle());
    window->adjustSize();

    if (modal)
        window->setWindowModality(Qt::ApplicationModal);
    if (centerWindow)
        WindowPlacement::CenterOnScreenOnceFramed(window.data());
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace

WindowRef View::ShowWindow(QWidget* content, StyleMask styleMask, bool centerWindow, bool movable, bool harvey)
{
    if (content == nullptr)
        return {};
    WindowRef window = Present(content, styleMask, centerWindow, movable, false);
    WindowManager::shared().addWindow(window);
    if (harvey)
        WindowPlacement::PlaceAtMouse(window.data());
    return window;
}

void View::ShowWindowDialog(QWidget* content, StyleMask styleMask, bool centerWindow, bool harvey, bool movable,
                            bool msgBox)
{
    if (content == nullptr)
        return;
    if (!msgBox)
        CloseModalWindow();
    WindowRef window = Present(content, styleMask, centerWindow, movable, true);
    WindowManager::shared().addWindow(window);
    if (harvey)
        WindowPlacement::PlaceAtMouse(window.data());

    // One loop per modal window, ended only by its own window closing: a
    // message box's loop runs inside the dialog's, and each returns to its
    // opener in turn, innermost first, whatever order the windows close in.
    QEventLoop loop;
    bool closed = false;
    auto end = [&] {
        closed = true;
        loop.quit();
    };
    QObject::connect(window.data(), &CustomZuvoWindow::willClose, &loop, [end] {
        StopKeyMonitorAndClearFlag();
        end();
    });
    QObject::connect(window.data(), &QObject::destroyed, &loop, end);
    if (!closed && window->isVisible())
        loop.exec();
    WindowManager::shared().addWindow(window);
}

void View::CloseModalWindow()
{
    StopKeyMonitorAndClearFlag();
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        HostWindows::Close(QGuiApplication::modalWindow());
}

void View::CloseWindow()
{
    StopKeyMonitorAndClearFlag();
    HostWindows::Close(HostWindows::MainWindow());
}

void View::CloseKeyWindow()
{
    StopKeyMonitorAndClearFlag();
    HostWindows::Close(HostWindows::KeyWindow());
}

QPointer<CustomZuvoWindow> View::hostingWindow(const QWidget* content)
{
    if (content == nullptr)
        return {};
    const QPointer<QObject> window = content->property(HostingWindowProperty).value<QPointer<QObject>>();
    return qobject_cast<CustomZuvoWindow*>(window.data());
}

void View::SetKeyMonitorClose(std::function<void()> close)
{
    KeyMonitorClose() = std::move(close);
}

} // namespace zuvo
