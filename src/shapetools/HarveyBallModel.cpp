#include "shapetools/HarveyBallModel.h"

#include "colors/ColorIntegers.h"
#include "core/MainThread.h"

#include <cmath>

namespace zuvo {

HarveyBallInsertion InsertedHarveyBall(double percentage, const QColor& color)
{
    // The stepper's range makes the conversion safe; a value that is not a
    // number would still give 0, never undefined behaviour.
    const double whole = std::isfinite(percentage) ? std::trunc(std::fmin(std::fmax(percentage, 0.0), 100.0)) : 0;
    return {static_cast<int32_t>(whole), ToOle(color)};
}

struct EditHarveyBallModel::State {
    double percentage = 0;
    QColor color;
    ZuvoHarveyBallEditHandler handler = nullptr;
    std::size_t pending = 0;
};

EditHarveyBallModel::EditHarveyBallModel(double percentage, const QColor& color, ZuvoHarveyBallEditHandler handler)
    : state(std::make_shared<State>())
{
    state->percentage = percentage;
    state->color = color;
    state->handler = handler;
}

EditHarveyBallModel::~EditHarveyBallModel() = default;

double EditHarveyBallModel::percentage() const
{
    return state->percentage;
}

QColor EditHarveyBallModel::color() const
{
    return state->color;
}

void EditHarveyBallModel::setPercentage(double value)
{
    if (value == state->percentage)
        return;
    state->percentage = value;
    changed();
}

void EditHarveyBallModel::setColor(const QColor& value)
{
    if (value == state->color)
        return;
    state->color = value;
    changed();
}

std::size_t EditHarveyBallModel::pendingReports() const
{
    return state->pending;
}

void EditHarveyBallModel::changed()
{
    ++state->pending;
    StaticHelper::ForceInvokeOnMainThread(false, [weak = std::weak_ptr<State>(state)] {
        if (const std::shared_ptr<State> alive = weak.lock())
            DeliverOne(*alive);
    });
}

void EditHarveyBallModel::deliverPendingReports()
{
    // The host's callback may run the event loop, and with it queued reports.
    const std::shared_ptr<State> keep = state;
    while (keep->pending > 0)
        DeliverOne(*keep);
}

// Counts the report off before calling the host, so that a callback that
// runs the event loop cannot deliver it twice.
void EditHarveyBallModel::DeliverOne(State& state)
{
    if (state.pending == 0)
        return;
    --state.pending;
    if (state.handler != nullptr)
        state.handler(state.percentage, ToOle(state.color));
}

} // namespace zuvo
