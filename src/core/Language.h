#pragma once

#include "core/Json.h"

#include <QString>

namespace zuvo {

// A language of the translation service. Name "empty" with code "empty"
// means no language has been chosen.
struct Language {
    QString name;
    QString code;

    static Language Empty() { return Language{QStringLiteral("empty"), QStringLiteral("empty")}; }
    friend bool operator==(const Language&, const Language&) = default;

    nlohmann::ordered_json ToJson() const
    {
        nlohmann::ordered_json j;
        j["name"] = name.toStdString();
        j["code"] = code.toStdString();
        return j;
    }
    // Strict: both members must be strings.
    static std::optional<Language> FromJson(const nlohmann::json& j)
    {
        if (!j.is_object())
            return std::nullopt;
        auto n = json::String(j, "name");
        auto c = json::String(j, "code");
        if (!n || !c)
            return std::nullopt;
        return Language{*n, *c};
    }
};

} // namespace zuvo
