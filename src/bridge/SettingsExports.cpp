// Settings, version and environment.
#include "core/AuthenticationManager.h"
#include "bridge/ExportGuard.h"
#include "core/SettingsHelper.h"
#include "core/Paths.h"
#include "core/UnsafeHelper.h"
#include "boundary/VbaBool.h"

#include <zuvo/addin.h>

using namespace zuvo;

namespace {

// A setting name of only spaces and tabs names nothing; a line break is a
// character like any other here.
bool IsBlankName(const QString& name)
{
    // Only space and tab count as blank, so the empty name is blank too. For example, "" and " \t"
    // are refused, while " a" is accepted.
    for (QChar c : name) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            return false;
    }
    return true;
}

} // namespace

extern "C" {

// Writes the running version's numbers into the host's struct. A null struct gives -1.
int32_t GetCurrentVersion(VersionStruct* version)
{
    return GuardedExport("GetCurrentVersion(versionStructPtr:)", int32_t(-1), [&] {
        if (version == nullptr)
            return int32_t(-1);
        UnsafeHelper::WriteStructToPtr(StaticHelper::VersionNumbers(StaticHelper::CurrentVersion()), version);
        return int32_t(0);
    });
}

int32_t GetEnvironment(void)
{
    // The server in use, passed on as its integer value.
    return GuardedExport("GetEnvironment()", int32_t(-1),
                         [] { return static_cast<int32_t>(AuthenticationManager::ServerToUse()); });
}

int32_t ResetAllSettingsValues(void)
{
    // Replaces the settings with a default-built SettingsModel and then saves them. The save comes
    // after, so the stored settings are the defaults.
    return GuardedExport("ResetAllSettingsValues()", int32_t(0), [] {
        SettingsHelper::SetCurrent(SettingsModel());
        SettingsHelper::SaveSettings();
        return int32_t(0);
    });
}

// Stores a boolean setting. A null or blank name gives -1 and stores nothing.
int32_t SetSettingsBoolean(const ZuvoChar* name, ::VbaBool value)
{
    return GuardedExport("SetSettingsBoolean(namePtr:value:)", int32_t(-1), [&] {
        if (name == nullptr)
            return int32_t(-1);
        const QString propName = UnsafeHelper::GetNullTerminatedUTF16String(name);
        if (IsBlankName(propName))
            return int32_t(-1);
        // ReadVbaBool turns the host's value into a bool before it is stored.
        SettingsHelper::SetSetting(propName, ReadVbaBool(value));
        return int32_t(0);
    });
}

::VbaBool GetSettingsBoolean(const ZuvoChar* name)
{
    return GuardedExport("GetSettingsBoolean(namePtr:)", ::VbaBool(0), [&] {
        if (name == nullptr)
            return ::VbaBool(0);
        const QString propName = UnsafeHelper::GetNullTerminatedUTF16String(name);
        if (IsBlankName(propName))
            return ::VbaBool(0);
        // A setting that is missing or not boolean reads as false, like a null or blank name.
        return ToVbaBool(SettingsHelper::GetSetting<bool>(propName).value_or(false));
    });
}

} // extern "C"
