#pragma once

#include "core/Json.h"

#include <QHash>
#include <QString>

namespace zuvo {

// A language of the translation service. Name "empty" with code "empty"
// means no language has been chosen.
struct Language {
    QString name;
    QString code;

    static Language Empty() { return Language{QStringLiteral("empty"), QStringLiteral("empty")}; }
    friend bool operator==(const Language&, const Language&) = default;

    // The unset value in any letter case: the name decides first.
    bool IsUnset() const
    {
        return name.compare(QStringLiteral("empty"), Qt::CaseInsensitive) == 0
            && code.compare(QStringLiteral("empty"), Qt::CaseInsensitive) == 0;
    }
    // The record's textual form, as logs show it:
    // Language(name: "english", code: "en").
    QString Description() const
    {
        return QStringLiteral("Language(name: \"%1\", code: \"%2\")").arg(name, code);
    }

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

inline size_t qHash(const Language& language, size_t seed = 0)
{
    return qHashMulti(seed, language.name, language.code);
}

} // namespace zuvo
