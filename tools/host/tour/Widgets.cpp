// The add-in's own message box, answered with keys; the waiting window; and,
// where the web engine can run, the release notes.
#include "../HostWindow.h"
#include "../Tour.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>

#include <unistd.h>

#include <functional>
#include <vector>

namespace {

// The add-in's windows on screen whose content has that name.
std::vector<QWidget*> Shown(const QString& content)
{
    std::vector<QWidget*> found;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        if (QWidget* widget = window->findChild<QWidget*>(content))
            found.push_back(widget);
    }
    return found;
}

// A key typed by the user: the program's shortcut check, then the press.
void Type(QWidget* target, int key)
{
    QKeyEvent check(QEvent::ShortcutOverride, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &check);
    if (check.isAccepted())
        return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

// Types the keys into the message box once it takes them; the box's modal
// loop runs meanwhile.
void AnswerNextBox(std::vector<int> keys)
{
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, keys] {
        const std::vector<QWidget*> boxes = Shown(QStringLiteral("ZuvoMsgBoxUI"));
        if (boxes.empty() || !boxes.front()->property("takesKeys").toBool())
            return;
        timer->stop();
        timer->deleteLater();
        for (int key : keys)
            Type(boxes.front(), key);
    });
    timer->start(10);
}

// The web engine runs here: not under the address sanitizer, and as root
// only with its sandbox switched off.
bool WebEngineCanRun()
{
#if defined(__SANITIZE_ADDRESS__)
    return false;
#else
    return geteuid() != 0 || qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QStringLiteral("--no-sandbox"))
        || !qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX");
#endif
}

} // namespace

ZUVO_TOUR_STEP(300, "widgets")
{
    auto show = ZUVO_RESOLVE(context.addin, showZuvoMsgBox);
    auto get = ZUVO_RESOLVE(context.addin, getZuvoMsgBox);
    auto loader = ZUVO_RESOLVE(context.addin, showLoader);
    auto unloader = ZUVO_RESOLVE(context.addin, closeLoader);
    auto notesExport = ZUVO_RESOLVE(context.addin, showReleaseNotes);
    auto closeAll = ZUVO_RESOLVE(context.addin, closeAllWindows);
    if (!show || !get || !loader || !unloader || !notesExport || !closeAll) {
        context.report(QStringLiteral("host: missing export: %1").arg(QString::fromStdString(context.addin.error())));
        return false;
    }

    // A question, answered by moving to "No" and pressing Return.
    const std::u16string title = Utf16(QStringLiteral("Replace colours"));
    const std::u16string question = Utf16(QStringLiteral("Replace the colours on every slide?"));
    AnswerNextBox({Qt::Key_Right, Qt::Key_Return});
    show(title.c_str(), question.c_str(), 2, 2);
    const int32_t no = get();
    context.report(QStringLiteral("host: showZuvoMsgBox(Yes/No), answered with Right and Return: getZuvoMsgBox() -> %1").arg(no));
    AnswerNextBox({Qt::Key_Return});
    show(title.c_str(), question.c_str(), 2, 2);
    const int32_t yes = get();
    context.report(QStringLiteral("host: showZuvoMsgBox(Yes/No), answered with Return: getZuvoMsgBox() -> %1").arg(yes));

    // The waiting window.
    loader();
    const std::size_t loaders = Shown(QStringLiteral("LoaderUI")).size();
    context.report(QStringLiteral("host: showLoader() -> %1 waiting window on screen").arg(loaders));
    unloader();
    const std::size_t left = Shown(QStringLiteral("LoaderUI")).size();
    context.report(QStringLiteral("host: closeLoader() -> %1 left").arg(left));

    if (!WebEngineCanRun()) {
        context.report(QStringLiteral("host: release notes skipped: the web engine cannot run here"));
    } else {
        notesExport();
        const std::vector<QWidget*> notes = Shown(QStringLiteral("showReleaseNotess"));
        context.report(QStringLiteral("host: showReleaseNotes() -> %1 window, from version %2")
                           .arg(notes.size())
                           .arg(notes.empty() ? QString() : notes.front()->property("fromVersion").toString()));
        QObject* model = notes.empty() ? nullptr : notes.front()->findChild<QObject*>(QStringLiteral("viewModel"));
        const QString address = model != nullptr ? model->property("link").toString() : QString();
        // The page comes from the back end that the demo started, if any.
        if (qEnvironmentVariableIsEmpty("ZUVO_SERVER_API_URL"))
            context.report(QStringLiteral("host: no back end to load the release notes from (%1)").arg(address));
        else if (model != nullptr && WaitFor([model] { return model->property("didFinishLoading").toBool(); }, 10000))
            context.report(QStringLiteral("host: release notes page loaded: '%1' (%2)")
                               .arg(model->property("pageTitle").toString(), model->property("link").toString()));
        else
            context.report(QStringLiteral("host: the release notes page did not load from %1").arg(address));
        if (notes.size() != 1)
            return false;
    }
    closeAll();
    return no == 0 && yes == 1 && loaders == 1 && left == 0;
}
