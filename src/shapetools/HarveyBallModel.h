#pragma once

#include <zuvo/addin.h>

#include <QColor>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace zuvo {

// The insert dialog's report: the percentage as a whole number (truncated
// towards zero; the stepper keeps it within 0 to 100) and the colour in the
// program's order 0x00BBGGRR.
struct HarveyBallInsertion {
    int32_t percentage = 0;
    int32_t color = 0;
    friend bool operator==(const HarveyBallInsertion&, const HarveyBallInsertion&) = default;
};
HarveyBallInsertion InsertedHarveyBall(double percentage, const QColor& color);

// The edit dialog's live state: the percentage and the colour, each change
// reported to the host. A change queues a report to a later pass of the main
// loop, which reads both values as they then are, so the host never changes
// the ball inside the key or mouse handling that made the change. The
// reports hold the state weakly; deliverPendingReports() runs those still
// queued (the export calls it once the dialog has closed). Main thread only.
class EditHarveyBallModel {
public:
    EditHarveyBallModel(double percentage, const QColor& color, ZuvoHarveyBallEditHandler handler);
    ~EditHarveyBallModel();
    EditHarveyBallModel(const EditHarveyBallModel&) = delete;
    EditHarveyBallModel& operator=(const EditHarveyBallModel&) = delete;

    double percentage() const;
    QColor color() const;
    // Each queues one report when the value differs from the one before.
    void setPercentage(double value);
    void setColor(const QColor& value);

    std::size_t pendingReports() const;
    void deliverPendingReports();

private:
    struct State;
    static void DeliverOne(State& state);
    void changed();

    std::shared_ptr<State> state;
};

} // namespace zuvo
