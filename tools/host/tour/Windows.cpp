// The program's windows as the add-in sees them: the main window recorded,
// the scroll wheel followed in the document window, and undo in it.
#include "../HostWindow.h"
#include "../Tour.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWheelEvent>

#include <vector>

namespace {

struct Wheel {
    double x;
    double y;
    VbaBool precise;
};
std::vector<Wheel> wheels;

void OnWheel(double deltaX, double deltaY, VbaBool precise)
{
    wheels.push_back({deltaX, deltaY, precise});
}

void Scroll(QWidget& window, QPoint pixelDelta, QPoint angleDelta, Qt::ScrollPhase phase)
{
    const QPointF inside(window.width() / 2.0, window.height() / 2.0);
    QWheelEvent event(inside, window.mapToGlobal(inside), pixelDelta, angleDelta, Qt::NoButton, Qt::NoModifier, phase,
                      false);
    QCoreApplication::sendEvent(&window, &event);
}

} // namespace

ZUVO_TOUR_STEP(200, "windows")
{
    auto setMainWindowNumber = ZUVO_RESOLVE(context.addin, SetMainWindowNumber);
    auto hook = ZUVO_RESOLVE(context.addin, HookMouseWheel);
    auto unhook = ZUVO_RESOLVE(context.addin, UnHookMouseWheel);
    auto undo = ZUVO_RESOLVE(context.addin, Undo);
    auto closeAll = ZUVO_RESOLVE(context.addin, closeAllWindows);
    if (!setMainWindowNumber || !hook || !unhook || !undo || !closeAll) {
        context.report(QStringLiteral("host: missing export: %1").arg(QString::fromStdString(context.addin.error())));
        return false;
    }
    HostWindow& window = context.window;

    // The main window: the document window, active, with its identifier.
    window.activateWindow();
    WaitFor([&] { return window.isActiveWindow(); });
    context.report(QStringLiteral("host: document window '%1', identifier '%2', screen %3")
                       .arg(window.windowTitle(), window.objectName(), window.screenText()));
    context.report(QStringLiteral("host: SetMainWindowNumber() -> %1").arg(setMainWindowNumber()));

    // The scroll wheel: a notch of a mouse wheel, then a trackpad stroke.
    const std::u16string title = Utf16(window.windowTitle());
    const int64_t number = hook(title.c_str(), OnWheel);
    context.report(QStringLiteral("host: HookMouseWheel(\"%1\") -> %2").arg(window.windowTitle()).arg(number));
    if (number < 0)
        return false;
    wheels.clear();
    Scroll(window, QPoint(), QPoint(0, 120), Qt::NoScrollPhase);
    Scroll(window, QPoint(3, -12), QPoint(24, -96), Qt::ScrollUpdate);
    if (!WaitFor([] { return wheels.size() == 2; })) {
        context.report(QStringLiteral("host: the hooked window reported %1 wheel events, not 2").arg(wheels.size()));
        return false;
    }
    for (const Wheel& wheel : wheels)
        context.report(QStringLiteral("host: wheel in window %1: (%2, %3), precise %4")
                           .arg(number).arg(wheel.x).arg(wheel.y).arg(wheel.precise));
    context.report(QStringLiteral("host: UnHookMouseWheel(%1) -> %2").arg(number).arg(unhook(number)));
    Scroll(window, QPoint(), QPoint(0, -120), Qt::NoScrollPhase);
    WaitFor([] { return false; }, 50);
    context.report(QStringLiteral("host: after unhooking, %1 more wheel events").arg(wheels.size() - 2));

    // Undo: the add-in undoes the program's own edits.
    window.addShape(QStringLiteral("Rectangle 1"));
    window.addShape(QStringLiteral("Title 2"));
    context.report(QStringLiteral("host: slide holds %1").arg(window.shapes().join(QStringLiteral(", "))));
    const int32_t first = undo();
    context.report(QStringLiteral("host: Undo() -> %1, slide holds %2").arg(first).arg(window.shapes().join(QStringLiteral(", "))));
    const int32_t second = undo();
    const int32_t third = undo();
    context.report(QStringLiteral("host: Undo() -> %1, then Undo() -> %2 with nothing left to undo").arg(second).arg(third));

    closeAll();
    context.report(QStringLiteral("host: closeAllWindows() closed the add-in's windows"));
    return first == 0 && second == 0 && third == -1 && window.shapes().isEmpty();
}
