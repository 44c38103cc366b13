#pragma once

#include <QString>
#include <QVersionNumber>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace zuvo {

// One log entry as the back end's logging service receives it. The JSON keys
// are the member names, spelt exactly as the service expects them.
struct LogBody {
    int32_t level = 0;
    QString message;
    QString AppVersion;
    QString licenseEnvirement;
    QString Loggeduser;
    int64_t TimeElappsed = 0;
    QString execfuntion;
    QString OS;

    // Every member, in declaration order, also the empty ones.
    nlohmann::ordered_json ToJson() const;
    // Strict: every key must be present with its JSON type.
    static std::optional<LogBody> FromJson(const nlohmann::json& j);

    // "<system> <major>.<minor>.<patch> - <architecture>".
    static QString OsText(const QString& systemName, const QVersionNumber& version, const QString& architecture);
    // That text for the running system; computed once.
    static QString RunningOsText();
};

} // namespace zuvo
