// Version, environment and a Boolean setting, read the way the macro code
// reads them after start-up.
#include "../Tour.h"

#include <string>

ZUVO_TOUR_STEP(110, "version, environment and a setting")
{
    auto getVersion = ZUVO_RESOLVE(context.addin, GetCurrentVersion);
    auto getEnvironment = ZUVO_RESOLVE(context.addin, GetEnvironment);
    auto getBoolean = ZUVO_RESOLVE(context.addin, GetSettingsBoolean);
    auto setBoolean = ZUVO_RESOLVE(context.addin, SetSettingsBoolean);
    if (getVersion == nullptr || getEnvironment == nullptr || getBoolean == nullptr || setBoolean == nullptr) {
        context.report(QStringLiteral("host: missing export: %1").arg(QString::fromStdString(context.addin.error())));
        return false;
    }

    VersionStruct version{};
    const int32_t status = getVersion(&version);
    context.report(QStringLiteral("host: GetCurrentVersion() -> %1, %2.%3.%4.%5")
                       .arg(status)
                       .arg(version.Major)
                       .arg(version.Minor)
                       .arg(version.Build)
                       .arg(version.Revision));

    static const char* const environments[] = {"Production", "Staging", "Development"};
    const int32_t environment = getEnvironment();
    context.report(QStringLiteral("host: GetEnvironment() -> %1 (%2)")
                       .arg(environment)
                       .arg(QString::fromLatin1(environment >= 0 && environment <= 2 ? environments[environment] : "?")));

    // Writes the value it read, so the user's choice stays as it was.
    const std::u16string name = u"ShortcutsEnabled";
    const VbaBool enabled = getBoolean(name.c_str());
    context.report(QStringLiteral("host: GetSettingsBoolean(\"ShortcutsEnabled\") -> %1").arg(enabled));
    context.report(QStringLiteral("host: SetSettingsBoolean(\"ShortcutsEnabled\", %1) -> %2")
                       .arg(enabled)
                       .arg(setBoolean(name.c_str(), enabled)));
    return status == 0;
}
