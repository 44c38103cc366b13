#pragma once

#include <QList>
#include <QString>

class QObject;
class QWidget;
class QWindow;

namespace zuvo {

// The windows of the process, which inside the presentation program are the
// program's windows as well as ours, in the terms the add-in uses for them:
//  - a window is a top-level QWindow of the application, a widget's or not,
//    once it exists (a widget gets one when first shown); pop-ups, tool tips
//    and the desktop are not windows;
//  - the window number is a positive number this layer gives each window on
//    first asking and never gives another window of the process;
//  - the title is the window's title as shown; the identifier is the object
//    name of the window's widget (of the window itself when it has no widget);
//  - the key window is the window with the keyboard focus; the main window is
//    the visible, titled (not frameless) normal window or dialog that was
//    active last, the key window included;
//  - front to back means the key window, then the others from the most
//    recently active, then those never active from the newest.
// Main thread only.
class HostWindows {
public:
    HostWindows() = delete;

    // Every window, in the order the windows were created, hidden ones too.
    static QList<QWindow*> ApplicationWindows();
    static QList<QWindow*> OrderedWindows();

    static qint64 WindowNumber(QWindow* window); // 0 for none
    static QWindow* WindowWithNumber(qint64 number);
    // The first window in creation order with exactly that title.
    static QWindow* FirstWindowTitled(const QString& title);
    static QString Title(const QWindow* window);
    static QString Identifier(const QWindow* window);
    // The top-level widget shown in the window, or nullptr.
    static QWidget* WidgetOf(const QWindow* window);
    static QWindow* TopLevelOf(QWindow* window);

    static QWindow* KeyWindow();
    static QWindow* MainWindow();

    // Closes the window as its close button would.
    static void Close(QWindow* window);

    // Undoes the last action of the program's document window: the frontmost
    // visible window whose widget is a CUIDocumentShellWindow, through the
    // QUndoStack it holds. False when there is no such window, it has no
    // undo stack or there is nothing to undo.
    static bool UndoInDocumentWindow();

    // Records the main window (else the first visible window) in
    // ShortcutManagerMainWindow when it has an identifier that is not blank.
    // False, and nothing changed, otherwise.
    static bool RecordMainWindow();

    // Follows which window was active when, for front-to-back order. Runs
    // once per application object, however often it is called; every member
    // above calls it.
    static void StartTracking();
};

// The presentation program's main window as the macro code last had it
// recorded (SetMainWindowNumber): -1 and "" before. The command registry
// shows them as ShortcutManager::MainWindowNumber and MainWindowTitle; its
// key-down handling also writes the title.
struct ShortcutManagerMainWindow {
    static inline qint64 MainWindowNumber = -1;
    static inline QString MainWindowTitle;
};

} // namespace zuvo
