/*
 * Maps the process's top-level QWindows to the add-in's window terms, keeping all state in one
 * Tracking record that is never freed. StartTracking hangs a tracker object on the application and
 * passes each focus change to NoteActive, which moves that window's top level to the front of
 * history. OrderedWindows and MainWindow read that history after the key window. Window numbers
 * come from one counter and are stored as a dynamic property on both the window and its widget, so
 * StoredNumber can recover one after the widget gets a new native window. RecordMainWindow
 * combines MainWindow, Identifier and WindowNumber to fill ShortcutManagerMainWindow.
 */
#include "platform/HostWindows.h"

#include <QApplication>
#include <QPointer>
#include <QUndoStack>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace zuvo {

namespace {

// Dynamic property name for the window number; only WindowNumber sets it, and StoredNumber copies
// it from widget to window.
constexpr char NumberProperty[] = "_zuvo_windowNumber";

struct Tracking {
    // Parented to the application it was made for; StartTracking compares that parent to tell
    // whether a new application object needs its own tracker.
    QPointer<QObject> tracker;
    // Most recently active first.
    std::vector<QPointer<QWindow>> history;
    // Last number handed out; it is incremented before use, so numbers start at 1 and 0 stays free
    // to mean none.
    qint64 lastNumber = 0;
};

Tracking& State()
{
    static Tracking* state = new Tracking;
    return *state;
}

bool IsWindow(const QWindow* window)
{
    switch (window->type()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::Desktop:
        return false;
    default:
        return true;
    }
}

// Only visible, framed windows of type Window or Dialog qualify, so tool windows and frameless
// windows never become the main window.
bool CanBecomeMain(const QWindow* window)
{
    const Qt::WindowType type = window->type();
    return window->isVisible() && (type == Qt::Window || type == Qt::Dialog)
        && !(window->flags() & Qt::FramelessWindowHint);
}

// The number lives on the window, where the scroll-wheel monitor looks it up
// for every event, and on its widget, which can lose its native window and
// get a new one but keeps its number.
qint64 StoredNumber(QWindow* window)
{
    const QVariant onWindow = window->property(NumberProperty);
    if (onWindow.isValid())
        return onWindow.toLongLong();
    if (QWidget* widget = HostWindows::WidgetOf(window)) {
        const QVariant onWidget = widget->property(NumberProperty);
        if (onWidget.isValid()) {
            // Copied back so later lookups find it on the window directly, as after the widget's
            // native window was recreated.
            window->setProperty(NumberProperty, onWidget);
            return onWidget.toLongLong();
        }
    }
    return 0;
}

void NoteActive(QWindow* window)
{
    if (window == nullptr)
        return;
    // Focus can land on a child window; history holds only top levels.
    window = HostWindows::TopLevelOf(window);
    auto& history = State().history;
    // Entries of destroyed windows are pruned here too, so history holds each live window at most
    // once.
    std::erase_if(history, [window](const QPointer<QWindow>& w) { return w.isNull() || w == window; });
    history.insert(history.begin(), window);
}

} // namespace

void HostWindows::StartTracking()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    Tracking& state = State();
    if (app == nullptr || (state.tracker != nullptr && state.tracker->parent() == app))
        return;
    state.tracker = new QObject(app);
    // Connected through the tracker, so the connection ends when the tracker is deleted with its
    // application.
    QObject::connect(app, &QGuiApplication::focusWindowChanged, state.tracker, [](QWindow* window) { NoteActive(window); });
    // A window that had the focus before tracking started is recorded now.
    NoteActive(QGuiApplication::focusWindow());
}

QList<QWindow*> HostWindows::ApplicationWindows()
{
    StartTracking();
    QList<QWindow*> windows;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return windows;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (IsWindow(window))
            windows.append(window);
    }
    return windows;
}

QList<QWindow*> HostWindows::OrderedWindows()
{
    const QList<QWindow*> all = ApplicationWindows();
    QList<QWindow*> ordered;
    auto add = [&](QWindow* window) {
        if (window != nullptr && all.contains(window) && !ordered.contains(window))
            ordered.append(window);
    };
    add(KeyWindow());
    for (const QPointer<QWindow>& window : State().history)
        add(window.data());
    // Every remaining window comes last, scanning creation order backwards; the checks in add drop
    // duplicates and history entries no longer among the windows.
    for (auto it = all.crbegin(); it != all.crend(); ++it)
        add(*it);
    return ordered;
}

qint64 HostWindows::WindowNumber(QWindow* window)
{
    window = TopLevelOf(window);
    if (window == nullptr)
        return 0;
    if (const qint64 stored = StoredNumber(window))
        return stored;
    // With lastNumber at 4, an unnumbered window gets 5; numbers are not reused after their window
    // is gone.
    const qint64 number = ++State().lastNumber;
    window->setProperty(NumberProperty, number);
    if (QWidget* widget = WidgetOf(window))
        widget->setProperty(NumberProperty, number);
    return number;
}

QWindow* HostWindows::WindowWithNumber(qint64 number)
{
    // Rejects 0, which StoredNumber returns for every unnumbered window and would otherwise match
    // the first of them.
    if (number <= 0)
        return nullptr;
    for (QWindow* window : ApplicationWindows()) {
        if (StoredNumber(window) == number)
            return window;
    }
    return nullptr;
}

QWindow* HostWindows::FirstWindowTitled(const QString& title)
{
    for (QWindow* window : ApplicationWindows()) {
        if (Title(window) == title)
            return window;
    }
    return nullptr;
}

QString HostWindows::Title(const QWindow* window)
{
    return window != nullptr ? window->title() : QString();
}

QString HostWindows::Identifier(const QWindow* window)
{
    if (window == nullptr)
        return {};
    const QWidget* widget = WidgetOf(window);
    return widget != nullptr ? widget->objectName() : window->objectName();
}

QWidget* HostWindows::WidgetOf(const QWindow* window)
{
    // Widgets exist only under a QApplication; under a plain QGuiApplication no window has one.
    if (window == nullptr || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window)
            return widget;
    }
    return nullptr;
}

QWindow* HostWindows::TopLevelOf(QWindow* window)
{
    while (window != nullptr && window->parent() != nullptr)
        window = window->parent();
    return window;
}

QWindow* HostWindows::KeyWindow()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return nullptr;
    return TopLevelOf(QGuiApplication::focusWindow());
}

QWindow* HostWindows::MainWindow()
{
    StartTracking();
    QList<QWindow*> candidates;
    if (QWindow* key = KeyWindow())
        candidates.append(key);
    // History entries may be null or refer to windows no longer listed; the check below skips
    // those.
    for (const QPointer<QWindow>& window : State().history)
        candidates.append(window.data());
    const QList<QWindow*> all = ApplicationWindows();
    for (QWindow* window : candidates) {
        if (window != nullptr && all.contains(window) && CanBecomeMain(window))
            return window;
    }
    return nullptr;
}

void HostWindows::Close(QWindow* window)
{
    if (window == nullptr)
        return;
    // Closing through the widget sends it a close event, so a widget such as CustomZuvoWindow runs
    // its closeEvent; a window without a widget is closed directly.
    if (QWidget* widget = WidgetOf(window))
        widget->close();
    else
        window->close();
}

bool HostWindows::UndoInDocumentWindow()
{
    for (QWindow* window : OrderedWindows()) {
        QWidget* widget = WidgetOf(window);
        if (!window->isVisible() || widget == nullptr || !widget->inherits("CUIDocumentShellWindow"))
            continue;
        auto* undoManager = widget->findChild<QUndoStack*>();
        // Stops at the frontmost document window even when it cannot undo; windows further back
        // are not tried.
        if (undoManager == nullptr || !undoManager->canUndo())
            return false;
        undoManager->undo();
        return true;
    }
    return false;
}

bool HostWindows::RecordMainWindow()
{
    QWindow* window = MainWindow();
    if (window == nullptr) {
        // Fallback: the first visible window in creation order, even a frameless one.
        for (QWindow* candidate : ApplicationWindows()) {
            if (candidate->isVisible()) {
                window = candidate;
                break;
            }
        }
    }
    if (window == nullptr || Identifier(window).trimmed().isEmpty())
        return false;
    // Asking for the number gives the window one if it had none yet.
    ShortcutManagerMainWindow::MainWindowNumber = WindowNumber(window);
    ShortcutManagerMainWindow::MainWindowTitle = Title(window);
    return true;
}

} // namespace zuvo
