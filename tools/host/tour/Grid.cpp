// The matrix commands: a ragged grid of shapes, aligned as a matrix, then
// re-spaced live from the add-in's spacing window.
#include "../GridMacros.h"
#include "../HostWindow.h"
#include "../Tour.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

ZUVO_TOUR_STEP(600, "align a ragged grid")
{
    Slide& slide = context.window.slide();
    GridMacros::LayOutRaggedGrid(slide);
    context.window.slideChanged();
    context.report(QStringLiteral("host: a ragged grid of %1 shapes, before:\n%2")
                       .arg(slide.shapes().size())
                       .arg(slide.positions()));
    if (GridMacros::AlignShapes(context, 2, 3, 20) != 0)
        return false;
    context.report(QStringLiteral("host: after AlignMatrix:\n%1").arg(slide.positions()));
    return true;
}

namespace {

QWidget* SpacingWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowTitle() == QLatin1String("Change Matrix Spacing"))
            return window;
    }
    return nullptr;
}

template <class T>
T* Part(QWidget* window, const QString& row, const QString& name)
{
    QWidget* stepper = window->findChild<QWidget*>(row + QStringLiteral("Stepper"));
    return stepper != nullptr ? stepper->findChild<T*>(name) : nullptr;
}

QLineEdit* VerticalField(QWidget* window)
{
    return Part<QLineEdit>(window, QStringLiteral("vertical"), QStringLiteral("textField"));
}

// A key as the keyboard delivers it: the shortcut check, the press, the release.
void Key(QWidget* target, int key, const QString& text = {})
{
    for (QEvent::Type type : {QEvent::ShortcutOverride, QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(target, &event);
    }
}

void Click(QWidget* target)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    const QPointF global = target->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

// Does what the user does in the spacing window, one action per pass of its
// modal loop, so that the add-in reports each change before the next.
void ActInSpacingWindow(std::vector<std::function<void(QWidget*)>> actions)
{
    auto* timer = new QTimer(qApp);
    auto next = std::make_shared<std::size_t>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, next, actions = std::move(actions)] {
        QWidget* window = SpacingWindow();
        if (window == nullptr)
            return;
        actions[(*next)++](window);
        if (*next == actions.size()) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(20);
}

bool AllNear(const std::vector<float>& gaps, float expected)
{
    for (float gap : gaps) {
        if (std::fabs(gap - expected) > 0.01f)
            return false;
    }
    return !gaps.empty();
}

} // namespace

ZUVO_TOUR_STEP(610, "change the matrix spacing")
{
    Slide& slide = context.window.slide();
    context.report(QStringLiteral("host: opening the spacing window; the user clicks the horizontal up arrow twice, "
                                  "types 30 as the vertical spacing and presses Escape"));
    ActInSpacingWindow({
        [](QWidget* w) { Click(Part<QToolButton>(w, QStringLiteral("horizontal"), QStringLiteral("upArrow"))); },
        [](QWidget* w) { Click(Part<QToolButton>(w, QStringLiteral("horizontal"), QStringLiteral("upArrow"))); },
        [](QWidget* w) {
            QLineEdit* field = VerticalField(w);
            field->setFocus(Qt::TabFocusReason);
            field->selectAll();
        },
        [](QWidget* w) { Key(VerticalField(w), Qt::Key_3, QStringLiteral("3")); },
        [](QWidget* w) { Key(VerticalField(w), Qt::Key_0, QStringLiteral("0")); },
        [](QWidget* w) { Key(VerticalField(w), Qt::Key_Escape); },
    });
    const std::vector<float> before = GridMacros::Gaps(context, false);
    if (GridMacros::ChangeMatrixSpacing(context) != 0 || SpacingWindow() != nullptr)
        return false;
    context.report(QStringLiteral("host: after the spacing window:\n%1").arg(slide.positions()));
    if (!AllNear(before, 20))
        return false;
    return AllNear(GridMacros::Gaps(context, false), 40) && AllNear(GridMacros::Gaps(context, true), 30);
}
