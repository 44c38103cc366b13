#pragma once

#include <zuvo/addin.h>

#include <QPoint>
#include <QString>

namespace zuvo {

// Lets the macro code follow the scroll wheel in the program's windows: each
// subscription names a window by its title and gets every scroll-wheel event
// of that window, after the window has had it, with its two deltas and
// whether they are precise. The monitor only looks; the program receives
// every event unchanged. Main thread only.
class ScrollWheelHandler {
public:
    ScrollWheelHandler() = delete;

    // Installs the scroll-wheel monitor, once for the life of the process
    // however often start-up runs.
    static void Initialize();

    // Subscribes handler to the first window, in creation order, whose title
    // is exactly windowsName. Returns that window's number, or -1 when no
    // window has that title (or there is no handler). Subscribing twice
    // reports each event twice.
    static int64_t AddScrollWheelEventListener(const QString& windowsName, ZuvoScrollWheelHandler handler);
    // Ends every subscription to that window number.
    static void RemoveScrollWheelEventListener(int64_t windowNumber);

    // What a wheel event reports: the pixel deltas, in points and precise,
    // when it has any (trackpads and the like); otherwise its angle, counted
    // in lines, one per notch of the wheel.
    struct Deltas {
        double x;
        double y;
        bool precise;
    };
    static Deltas DeltasOf(QPoint pixelDelta, QPoint angleDelta);
};

} // namespace zuvo
