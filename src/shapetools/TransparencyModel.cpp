/*
 * Tracks opacity as v (0 to 100) together with a pending change p and the limits p may take. When
 * an edit ends, p is folded into v, the limits are recomputed, and one host report is queued.
 */
#include "shapetools/TransparencyModel.h"

#include "core/MainThread.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

TransparencyModel::TransparencyModel(double t, TransparencyCallback callback) : callback(callback)
{
    if (!std::isfinite(t))
        t = 0;
    // For example, t 0.3 gives v 70, maxP 30 and minP -70.
    v = (1 - t) * 100;
    p = 0;
    maxP = t * 100;
    minP = -v;
}

void TransparencyModel::setMode(Mode mode)
{
    if (mode == currentMode)
        return;
    currentMode = mode;
    emit changed();
}

void TransparencyModel::setShown(double number)
{
    double& target = currentMode == Mode::Value ? v : p;
    if (target == number)
        return;
    target = number;
    emit changed();
}

void TransparencyModel::stepperEditingChanged(bool editing)
{
    if (editing) {
        applied = false;
        return;
    }
    if (applied)
        return;
    const double sum = v + p;
    // The sum is checked before clamping: v 70 with p 40 gives 110, which reports nothing but
    // still marks the edit applied.
    if (sum >= 0 && sum < 101) {
        addPending();
        send();
    }
    applied = true;
}

void TransparencyModel::sliderEditingChanged(bool editing)
{
    if (editing)
        return;
    addPending();
    send();
}

void TransparencyModel::addPending()
{
    // For example, v 70 with p -80 gives 0.
    v = std::clamp(v + p, 0.0, 100.0);
}

void TransparencyModel::send()
{
    maxP = 100 - v;
    minP = -v;
    emit changed();
    const Mode sentMode = currentMode;
    std::weak_ptr<TransparencyModel> weak = weak_from_this();
    // Nothing is queued unless a shared_ptr owns the model, so it must be created through one for
    // it to report.
    if (weak.expired() || callback == nullptr)
        return;
    ++queued;
    StaticHelper::ForceInvokeOnMainThread(false, [weak, sentMode] {
        const std::shared_ptr<TransparencyModel> self = weak.lock();
        if (self == nullptr)
            return;
        --self->queued;
        // Value mode sends 1 - v/100, for example 0.3 when v is 70. Percentage mode sends p as it
        // stands when the report runs; p is then reset to 0.
        if (sentMode == Mode::Value)
            self->callback(1 - self->v / 100, 0);
        else
            self->callback(self->p, 1);
        self->p = 0;
        emit self->changed();
    });
}

} // namespace zuvo
