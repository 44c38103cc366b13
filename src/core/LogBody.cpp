/*
 * Turns one log record into the JSON object the logging service expects and back, and builds the
 * text that describes the running system. ToJson writes every member under its own key. FromJson
 * accepts only a complete record: a level that is an integer within int32 range, an integer
 * TimeElappsed, and a string under each of the six text keys. Any missing or mistyped key yields
 * nothing. RunningOsText computes its text on the first call and then returns that same copy for
 * the life of the process.
 */
#include "core/LogBody.h"

#include "core/Json.h"
#include "core/Paths.h"

#include <QSysInfo>

namespace zuvo {

nlohmann::ordered_json LogBody::ToJson() const
{
    nlohmann::ordered_json j;
    j["level"] = level;
    j["message"] = message.toStdString();
    j["AppVersion"] = AppVersion.toStdString();
    j["licenseEnvirement"] = licenseEnvirement.toStdString();
    j["Loggeduser"] = Loggeduser.toStdString();
    j["TimeElappsed"] = TimeElappsed;
    j["execfuntion"] = execfuntion.toStdString();
    j["OS"] = OS.toStdString();
    return j;
}

std::optional<LogBody> LogBody::FromJson(const nlohmann::json& j)
{
    if (!j.is_object())
        return std::nullopt;
    const auto level = json::Int32(j, "level");
    const auto elapsed = j.find("TimeElappsed");
    if (!level || elapsed == j.end() || !elapsed->is_number_integer())
        return std::nullopt;
    LogBody body;
    body.level = *level;
    body.TimeElappsed = elapsed->get<int64_t>();
    // The six text members are read through this table of member pointers. The first key that is
    // missing or not a string returns nothing, so a half-filled body never escapes.
    const std::pair<const char*, QString LogBody::*> texts[] = {
        {"message", &LogBody::message},       {"AppVersion", &LogBody::AppVersion},
        {"licenseEnvirement", &LogBody::licenseEnvirement}, {"Loggeduser", &LogBody::Loggeduser},
        {"execfuntion", &LogBody::execfuntion}, {"OS", &LogBody::OS},
    };
    for (const auto& [key, field] : texts) {
        const auto text = json::String(j, key);
        if (!text)
            return std::nullopt;
        body.*field = *text;
    }
    return body;
}

QString LogBody::OsText(const QString& systemName, const QVersionNumber& version, const QString& architecture)
{
    // For example, "Darwin", version 23.1.0 and "arm64" give "Darwin 23.1.0 - arm64". A version
    // with fewer segments prints the missing ones as 0.
    return systemName + QLatin1Char(' ') + QString::number(version.majorVersion()) + QLatin1Char('.')
        + QString::number(version.minorVersion()) + QLatin1Char('.') + QString::number(version.microVersion())
        + QStringLiteral(" - ") + architecture;
}

QString LogBody::RunningOsText()
{
    // Never destroyed: log tasks may read it while the process exits.
    static const QString* text = new QString([] {
        // On macOS the product version is the system's; elsewhere the kernel
        // is what the three numbers truthfully describe.
        if (QSysInfo::productType() == QLatin1String("macos"))
            return OsText(QStringLiteral("macOS"), QVersionNumber::fromString(QSysInfo::productVersion()),
                          StaticHelper::OSArchitecture());
        QString kernel = QSysInfo::kernelType();
        // The kernel type is capitalised, so "linux" becomes "Linux". The emptiness check keeps an
        // empty kernel name from being indexed.
        if (!kernel.isEmpty())
            kernel[0] = kernel[0].toUpper();
        return OsText(kernel, QVersionNumber::fromString(QSysInfo::kernelVersion()), StaticHelper::OSArchitecture());
    }());
    return *text;
}

} // namespace zuvo
