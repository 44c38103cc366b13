#pragma once

#include "core/SettingsModel.h"

#include <QString>

#include <functional>
#include <optional>
#include <variant>

namespace zuvo {

// A value of one settings field, as the by-name look-ups exchange it.
using SettingValue = std::variant<bool, QString, QStringList, Language, SavedStampsRef>;

// The settings store: one record in memory and its file "/UserSettings.json"
// in the user data folder, rewritten whole (and atomically) on every save.
// The record is guarded by a lock: it may be read and written from any thread.
class SettingsHelper {
public:
    SettingsHelper() = delete;

    // Switches saves to pretty-printed JSON and reloads the file.
    static void Initialize();
    // Replaces the record with the file's content; never writes the file.
    static void ReloadSettings();
    // Writes the record to the file.
    static void SaveSettings();

    // A copy of the record (sharing its stamp list).
    static SettingsModel Current();
    // Replaces the whole record; does not save.
    static void SetCurrent(const SettingsModel& settings);
    // Changes the record in place under the lock; does not save.
    static void Update(const std::function<void(SettingsModel&)>& change);

    // A field by its field name ("anchorShape", "Email", ...), when it holds
    // a value of type T.
    template <class T>
    static std::optional<T> GetSetting(const QString& propName)
    {
        const std::optional<SettingValue> value = GetSettingValue(propName);
        if (!value)
            return std::nullopt;
        if (const T* typed = std::get_if<T>(&*value))
            return *typed;
        return std::nullopt;
    }
    static std::optional<SettingValue> GetSettingValue(const QString& propName);

    // Writes a field named in the writers' table ("AnchorShape", "Email",
    // ...) when the value has its type, then saves in every case.
    static void SetSetting(const QString& propName, const SettingValue& newValue);

    static QString SettingsPath();
};

} // namespace zuvo
