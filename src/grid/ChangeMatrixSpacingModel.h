#pragma once

#include <zuvo/addin.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace zuvo {

// What the matrix-spacing window edits: the horizontal and the vertical gap
// between the cells of a shape matrix, and the host's callback that hears of
// every change while the window is open.
//
// A change is not reported at once: each one queues a report that runs on a
// later pass of the main loop (the host moves shapes in it, which must not
// happen inside the key or mouse handling that made the change). The report
// reads the spacing as it is when it runs, so reports that pile up behind a
// quick burst of changes all carry the latest value. Reports run one at a
// time, in the order of the changes. Main thread only.
class ChangeMatrixSpacingModel {
public:
    enum class Axis { Horizontal, Vertical };

    static constexpr double minValue = 0;
    static constexpr double maxValue = 300;
    static constexpr double step = 10;

    // Both spacings 100; changes are printed (PrintSpacing) and reach no host.
    ChangeMatrixSpacingModel();
    // The spacings are kept as given, even outside the range, until the user
    // changes them. A null callBackFunction reports nowhere.
    ChangeMatrixSpacingModel(double horizontalSpacing, double verticalSpacing,
                             ZuvoMatrixSpacingCallback callBackFunction);
    ~ChangeMatrixSpacingModel();

    ChangeMatrixSpacingModel(const ChangeMatrixSpacingModel&) = delete;
    ChangeMatrixSpacingModel& operator=(const ChangeMatrixSpacingModel&) = delete;

    ZuvoMatrixSpacingCallback callBackFunction() const;

    double horizontalSpacing() const;
    double verticalSpacing() const;
    double spacing(Axis axis) const;
    // Writing the value it already has is no change and reports nothing.
    void setHorizontalSpacing(double value);
    void setVerticalSpacing(double value);
    void setSpacing(Axis axis, double value);

    // The sliders' view of the spacings: whole points only, truncated toward
    // zero on writing.
    double horizontalSpacingSlider() const { return horizontalSpacing(); }
    double verticalSpacingSlider() const { return verticalSpacing(); }
    void setHorizontalSpacingSlider(double value);
    void setVerticalSpacingSlider(double value);

    // Reports queued and not yet delivered.
    std::size_t pendingReports() const;
    // Delivers every queued report now, in order. The window's export calls
    // it once the window has closed, so that no report reaches the host after
    // the export has returned.
    void deliverPendingReports();

    // The value a report carries: the spacing truncated toward zero, kept
    // within the 32-bit range (0 for a value that is not a number).
    static int32_t ReportedValue(double spacing);
    // The axis flag a report carries: 0 horizontal, -1 vertical.
    static VbaBool ReportedFlag(Axis axis) { return axis == Axis::Vertical ? VbaBool(-1) : VbaBool(0); }
    // The default model's callback: writes "<value> -- <flag>" and a line end
    // to standard output.
    static void PrintSpacing(int32_t value, VbaBool isVertical);

private:
    struct State;
    void changed(Axis axis);
    static void DeliverOne(State& state);

    std::shared_ptr<State> state;
};

} // namespace zuvo
