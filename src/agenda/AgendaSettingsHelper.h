#pragma once

#include "agenda/AgendaSettingsModel.h"

#include <QString>

#include <cstdint>
#include <variant>

namespace zuvo {

// A value handed to the by-name write-through: one of the record's field
// types. int64_t is there so that a whole number passed for a number field
// is the wrong type, as for the macro code's callers.
using AgendaSettingValue =
    std::variant<QString, bool, double, int64_t, AgendaSettingsModel::Numbering, AgendaSettingsModel::TitlePref,
                 AgendaSettingsModel::ChapterPreferences, AgendaSettingsModel::IconPreferences>;

// The agenda preferences in force for the process, and their file
// "/savedPreferences.json" in the user data folder, which the host reads when
// it builds an agenda. Static members only. The record is touched on the main
// thread only; the file is read and written under a lock of its own, so a
// save always replaces it whole (atomically) and a reader never sees part of
// one.
class AgendaSettingsHelper {
public:
    AgendaSettingsHelper() = delete;

    // Start-up: the file is read and written back at once, so that after it
    // the file exists and holds every member.
    static void Initialize();
    // Replaces the record with the file's. Members that cannot be read take
    // their defaults; a file that is not a JSON object, or needed a default,
    // is first copied to "savedPreferences.json.bak" so that no save destroys
    // what it held. A missing file gives the defaults. Never writes the file.
    static void ReloadSettings();
    // Writes the record, replacing the file whole; a failure is logged and
    // the file keeps its old content.
    static void SaveSettings();

    // The record in force (a copy), and its replacement. Neither saves.
    static AgendaSettingsModel Current();
    static void SetCurrent(const AgendaSettingsModel& settings);

    // Assigns the value to the top-level field of that name when it has the
    // field's type; an unknown name is logged. Saves in every case.
    static void setSetting(const QString& propName, const AgendaSettingValue& newValue);

    static QString AgendaSettingsPath();
    // Saves done so far (attempted, whatever their outcome): for tests and
    // benchmarks that count writes.
    static int64_t SaveCount();
};

} // namespace zuvo
