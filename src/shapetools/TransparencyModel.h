#pragma once

#include <cstdint>

#include <QObject>

#include <memory>

namespace zuvo {

// The host's report: (fraction, 0) in value mode, (change in percent, 1) in
// percentage mode.
using TransparencyCallback = void (*)(double value, int32_t isPercentage);

// The transparency window's rules, without the window: the value v on a 0 to
// 100 scale (100 is opaque) and the pending change p of percentage mode, the
// range p may take so that v + p stays within 0 to 100, and the reports to
// the host. A report is queued to a later pass of the main loop and reads v
// or p as they are when it runs. Main thread only.
class TransparencyModel : public QObject, public std::enable_shared_from_this<TransparencyModel> {
    Q_OBJECT
public:
    enum class Mode { Value, Percentage };

    // t is the host's current transparency as a fraction; a t that is not a
    // finite number counts as 0.
    TransparencyModel(double t, TransparencyCallback callback);

    Mode mode() const { return currentMode; }
    // Only swaps what the window edits; reports nothing.
    void setMode(Mode mode);

    double value() const { return v; }
    double pendingChange() const { return p; }
    double minPercentage() const { return minP; }
    double maxPercentage() const { return maxP; }
    // The number the controls of the current mode show and edit.
    double shown() const { return currentMode == Mode::Value ? v : p; }
    void setShown(double number);

    // A stepper edit begins (true) or ends (false). Its end reports once,
    // however many controls tell of it, and only when v + p is in range.
    void stepperEditingChanged(bool editing);
    // The slider is pressed (true) or let go (false); letting go reports.
    void sliderEditingChanged(bool editing);

    int pendingReports() const { return queued; }

signals:
    void changed();

private:
    // v + p, clamped: the host never gets a fraction outside 0 to 1.
    void addPending();
    void send();

    TransparencyCallback callback;
    Mode currentMode = Mode::Value;
    double v = 100;
    double p = 0;
    double minP = -100;
    double maxP = 0;
    bool applied = false;
    int queued = 0;
};

} // namespace zuvo
