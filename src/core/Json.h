#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

// nlohmann::json speaks UTF-8 std::string; the add-in speaks QString.
inline void to_json(nlohmann::json& j, const QString& text) { j = text.toStdString(); }
inline void from_json(const nlohmann::json& j, QString& text) { text = QString::fromStdString(j.get<std::string>()); }
inline void to_json(nlohmann::json& j, const QStringList& list)
{
    j = nlohmann::json::array();
    for (const QString& text : list)
        j.push_back(text.toStdString());
}

namespace zuvo::json {

// The deepest nesting of arrays and objects a document may have. Real files
// and replies stay far below it; a deeper one is refused before it is built,
// since copying, comparing or printing a parsed document recurses once per
// level and a hostile file could exhaust the stack.
inline constexpr int MaxDepth = 64;

// The one reader of every JSON file and reply: the document, or nothing when
// the bytes are not JSON or nest deeper than MaxDepth. Callers read the
// result in place; a copy of a document is never needed.
std::optional<nlohmann::json> Parse(const char* data, size_t size);
inline std::optional<nlohmann::json> Parse(const QByteArray& bytes)
{
    return Parse(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// Typed members of an object, or nothing when the member is missing or of
// another JSON type. Used by the lenient readers of the stored files.
inline std::optional<bool> Bool(const nlohmann::json& object, const char* key)
{
    auto it = object.find(key);
    if (it == object.end() || !it->is_boolean())
        return std::nullopt;
    return it->get<bool>();
}

inline std::optional<QString> String(const nlohmann::json& object, const char* key)
{
    auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

inline std::optional<int32_t> Int32(const nlohmann::json& object, const char* key)
{
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer())
        return std::nullopt;
    if (it->is_number_unsigned()) {
        const auto value = it->get<uint64_t>();
        if (value > static_cast<uint64_t>(INT32_MAX))
            return std::nullopt;
        return static_cast<int32_t>(value);
    }
    const auto value = it->get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

inline std::optional<QStringList> StringList(const nlohmann::json& object, const char* key)
{
    auto it = object.find(key);
    if (it == object.end() || !it->is_array())
        return std::nullopt;
    QStringList list;
    for (const auto& item : *it) {
        if (!item.is_string())
            return std::nullopt;
        list << QString::fromStdString(item.get<std::string>());
    }
    return list;
}

} // namespace zuvo::json
