#pragma once

#include "agenda/AgendaSettingsModel.h"

#include <QObject>

#include <functional>

namespace zuvo {

// The settings window's own copy of the agenda preferences, which every pane
// edits. Panes refresh their controls from it when it changes (with their
// signals blocked) and write through to the store only on what the user
// does, so showing or refreshing a pane never writes. Main thread only.
class AgendaWorkingCopy : public QObject {
    Q_OBJECT
public:
    explicit AgendaWorkingCopy(AgendaSettingsModel settings, QObject* parent = nullptr)
        : QObject(parent), record(std::move(settings))
    {
    }

    const AgendaSettingsModel& settings() const { return record; }

    // Changes the copy and tells every pane.
    void edit(const std::function<void(AgendaSettingsModel&)>& change)
    {
        change(record);
        emit changed();
    }

signals:
    void changed();

private:
    AgendaSettingsModel record;
};

} // namespace zuvo
