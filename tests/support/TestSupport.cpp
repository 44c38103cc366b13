/*
 * Event-loop helpers and simulated input for widget tests. Pump and PumpUntil spin the loop by
 * hand, while WhenReady and WhenWindowShown install a polling timer, so an action can run inside a
 * modal loop that the test itself is blocked in. FindWindow searches only visible top-level
 * widgets, which is how dialogs are found by title. ScopedEnv puts an environment variable back as
 * it was when it is destroyed.
 */
#include "TestSupport.h"

#include "TextFit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <cstdlib>
#include <memory>

namespace zuvo::test {

void Pump(std::chrono::milliseconds duration)
{
    QElapsedTimer timer;
    timer.start();
    // Do-while, so a 0 ms duration still processes events once; posted events are then delivered
    // as well before the time is checked.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents();
    } while (timer.elapsed() < duration.count());
}

bool PumpUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout)
{
    QElapsedTimer timer;
    timer.start();
    while (!pred()) {
        // On time-out pred is checked once more, so a condition that became true during the last
        // pass still counts.
        if (timer.elapsed() > timeout.count())
            return pred();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents();
    }
    return true;
}

std::vector<QWidget*> VisibleWindows()
{
    std::vector<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            windows.push_back(widget);
    }
    return windows;
}

QWidget* FindWindow(const QString& title)
{
    for (QWidget* widget : VisibleWindows()) {
        if (widget->windowTitle() == title)
            return widget;
    }
    return nullptr;
}

void WhenReady(std::function<bool()> ready, std::function<void()> action, std::chrono::milliseconds timeout)
{
    // A repeating timer fires in whatever event loop runs, nested modal loops
    // included, which is what lets a test act inside a blocking export.
    auto* timer = new QTimer(QCoreApplication::instance());
    // Shared so the lambda and any copies of it measure from the same start.
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer,
                     [timer, started, ready = std::move(ready), action = std::move(action), timeout] {
                         if (ready()) {
                             // Stopped and scheduled for deletion before the action, so it cannot
                             // fire again while the action runs a nested loop; the action runs at
                             // most once.
                             timer->stop();
                             timer->deleteLater();
                             // The action may spin a nested loop that deletes the
                             // timer, and this lambda with it: run a copy.
                             const std::function<void()> run = action;
                             run();
                         } else if (started->elapsed() > timeout.count()) {
                             timer->stop();
                             timer->deleteLater();
                         }
                     });
    timer->start();
}

void WhenWindowShown(const QString& title, std::function<void(QWidget*)> action, std::chrono::milliseconds timeout)
{
    WhenReady([title] { return FindWindow(title) != nullptr; },
              [title, action = std::move(action)] { action(FindWindow(title)); }, timeout);
}

void PressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

void TypeText(QWidget* target, const QString& text)
{
    QTest::keyClicks(target, text);
}

QStringList CutTexts(const QWidget* window)
{
    QStringList cut;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        // Only widgets that UserScript::ShowsCutText flags are listed; flagged widgets that are
        // not a label, button or combo box are listed with an empty text.
        if (!UserScript::ShowsCutText(widget))
            continue;
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            text = label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            text = button->text();
        else if (const auto* combo = qobject_cast<const QComboBox*>(widget))
            text = combo->currentText();
        cut << QStringLiteral("%1: %2").arg(QString::fromLatin1(widget->metaObject()->className()), text);
    }
    return cut;
}

void Click(QWidget* target, QPoint at)
{
    // (-1, -1) stands for the centre, so that exact point cannot be clicked.
    if (at == QPoint(-1, -1))
        at = target->rect().center();
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
}

void ScrollWheel(QWidget* target, QPoint angleDelta, QPoint pixelDelta, Qt::ScrollPhase phase, QPoint at)
{
    if (at == QPoint(-1, -1))
        at = target->rect().center();
    QWidget* top = target->window();
    // The event goes to the native window, so its position is given in the top-level window's
    // coordinates, not the target's.
    const QPointF local = target->mapTo(top, at);
    const QPointF global = target->mapToGlobal(at);
    // Only an event with neither pixel delta nor phase counts as a real mouse wheel; either one
    // marks it as synthesized by the system, as trackpad scrolling is.
    const Qt::MouseEventSource source = pixelDelta.isNull() && phase == Qt::NoScrollPhase
        ? Qt::MouseEventNotSynthesized
        : Qt::MouseEventSynthesizedBySystem;
    QWheelEvent event(local, global, pixelDelta, angleDelta, Qt::NoButton, Qt::NoModifier, phase, false, source);
    // notify(), unlike sendEvent(), leaves the event spontaneous, which is what
    // lets it travel on to the parents.
    QSpontaneKeyEvent::setSpontaneous(&event);
    QCoreApplication::instance()->notify(top->windowHandle(), &event);
}

ScopedEnv::ScopedEnv(const char* variable, const std::string& value)
    : name(variable)
{
    // The old value, if any, is kept so the destructor can put it back; a variable that was unset
    // is unset again instead.
    if (const char* old = std::getenv(variable))
        previous = old;
    setenv(variable, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv()
{
    if (previous)
        setenv(name.c_str(), previous->c_str(), 1);
    else
        unsetenv(name.c_str());
}

std::u16string Utf16(const QString& text)
{
    // Copies size() UTF-16 units, so a surrogate pair stays two units.
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

} // namespace zuvo::test
