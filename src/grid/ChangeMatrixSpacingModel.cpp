#include "grid/ChangeMatrixSpacingModel.h"

#include "core/MainThread.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <limits>

namespace zuvo {

// Shared with the queued reports, which hold it weakly: a report that runs
// after its model has gone does nothing.
struct ChangeMatrixSpacingModel::State {
    double horizontal = 100;
    double vertical = 100;
    ZuvoMatrixSpacingCallback callback = nullptr;
    std::deque<Axis> pending;
};

ChangeMatrixSpacingModel::ChangeMatrixSpacingModel() : ChangeMatrixSpacingModel(100, 100, &PrintSpacing) {}

ChangeMatrixSpacingModel::ChangeMatrixSpacingModel(double horizontalSpacing, double verticalSpacing,
                                                   ZuvoMatrixSpacingCallback callBackFunction)
    : state(std::make_shared<State>())
{
    state->horizontal = horizontalSpacing;
    state->vertical = verticalSpacing;
    state->callback = callBackFunction;
}

ChangeMatrixSpacingModel::~ChangeMatrixSpacingModel() = default;

ZuvoMatrixSpacingCallback ChangeMatrixSpacingModel::callBackFunction() const
{
    return state->callback;
}

double ChangeMatrixSpacingModel::horizontalSpacing() const
{
    return state->horizontal;
}

double ChangeMatrixSpacingModel::verticalSpacing() const
{
    return state->vertical;
}

double ChangeMatrixSpacingModel::spacing(Axis axis) const
{
    return axis == Axis::Horizontal ? state->horizontal : state->vertical;
}

void ChangeMatrixSpacingModel::setHorizontalSpacing(double value)
{
    setSpacing(Axis::Horizontal, value);
}

void ChangeMatrixSpacingModel::setVerticalSpacing(double value)
{
    setSpacing(Axis::Vertical, value);
}

void ChangeMatrixSpacingModel::setSpacing(Axis axis, double value)
{
    double& current = axis == Axis::Horizontal ? state->horizontal : state->vertical;
    if (value == current || (std::isnan(value) && std::isnan(current)))
        return;
    current = value;
    changed(axis);
}

void ChangeMatrixSpacingModel::setHorizontalSpacingSlider(double value)
{
    setHorizontalSpacing(std::trunc(value));
}

void ChangeMatrixSpacingModel::setVerticalSpacingSlider(double value)
{
    setVerticalSpacing(std::trunc(value));
}

std::size_t ChangeMatrixSpacingModel::pendingReports() const
{
    return state->pending.size();
}

void ChangeMatrixSpacingModel::changed(Axis axis)
{
    state->pending.push_back(axis);
    StaticHelper::ForceInvokeOnMainThread(false, [weak = std::weak_ptr<State>(state)] {
        if (const std::shared_ptr<State> alive = weak.lock())
            DeliverOne(*alive);
    });
}

void ChangeMatrixSpacingModel::deliverPendingReports()
{
    // The host's callback may drop the model meanwhile.
    const std::shared_ptr<State> keep = state;
    while (!keep->pending.empty())
        DeliverOne(*keep);
}

// Takes the oldest report off the queue before calling the host, so that a
// callback that runs the event loop (and with it later reports) keeps the
// order.
void ChangeMatrixSpacingModel::DeliverOne(State& state)
{
    if (state.pending.empty())
        return;
    const Axis axis = state.pending.front();
    state.pending.pop_front();
    const int32_t value = ReportedValue(axis == Axis::Horizontal ? state.horizontal : state.vertical);
    if (const ZuvoMatrixSpacingCallback callback = state.callback)
        callback(value, ReportedFlag(axis));
}

int32_t ChangeMatrixSpacingModel::ReportedValue(double spacing)
{
    if (std::isnan(spacing))
        return 0;
    const double whole = std::trunc(spacing);
    if (whole <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (whole >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(whole);
}

void ChangeMatrixSpacingModel::PrintSpacing(int32_t value, VbaBool isVertical)
{
    std::printf("%d -- %d\n", static_cast<int>(value), static_cast<int>(isVertical));
    std::fflush(stdout);
}

} // namespace zuvo
