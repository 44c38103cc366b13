/*
 * Encodes the icon search body as JSON and decodes the search and categories replies. Decode walks
 * the parsed document member by member through RequiredText and stops at the first one missing or
 * mistyped, with a message naming the key and, inside the list, the icon's index;
 * DecodeIconCategories gives nothing on any failure without saying why.
 */
#include "icons/IconRecords.h"

#include "core/Json.h"

namespace zuvo {

QByteArray IconsSearchRequest::encode() const
{
    // The dump is compact, and its keys come out in alphabetical order because the default json
    // object keeps them sorted.
    const nlohmann::json body = {
        {"term", term.toStdString()},
        {"limit_to_public_domain", limit_to_public_domain},
        {"limit", limit},
        {"offset", offset},
        {"page", page},
        {"mode", mode.toStdString()},
    };
    return QByteArray::fromStdString(body.dump());
}

namespace {

// A required text member; error names the first one missing or mistyped.
bool RequiredText(const nlohmann::json& object, const char* key, QString& out, QString& error, const QString& where)
{
    // where goes after the key, so a failing icon reads key "Id" of icon 3.
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) {
        error = (it == object.end() ? QStringLiteral("The data couldn't be read because it is missing: key \"%1\"%2")
                                    : QStringLiteral("The data couldn't be read because it isn't in the correct format: key \"%1\"%2"))
                    .arg(QString::fromLatin1(key), where);
        return false;
    }
    // get_ref reads the stored string without a copy; its bytes are taken as UTF-8.
    const auto& text = it->get_ref<const std::string&>();
    out = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return true;
}

} // namespace

std::optional<IconSearchResponse> IconSearchResponse::Decode(const QByteArray& body, QString& error)
{
    const auto document = json::Parse(body);
    if (!document) {
        error = QStringLiteral("The data couldn't be read because it isn't in the correct format.");
        return std::nullopt;
    }
    if (!document->is_object()) {
        error = QStringLiteral("The data couldn't be read because it isn't in the correct format: not an object");
        return std::nullopt;
    }
    IconSearchResponse reply;
    // SuggestedKeyword is checked first, so when both top-level keys are wrong the error names it.
    if (!RequiredText(*document, "SuggestedKeyword", reply.SuggestedKeyword, error, QString()))
        return std::nullopt;
    auto icons = document->find("Icons");
    if (icons == document->end() || !icons->is_array()) {
        error = icons == document->end()
            ? QStringLiteral("The data couldn't be read because it is missing: key \"Icons\"")
            : QStringLiteral("The data couldn't be read because it isn't in the correct format: key \"Icons\"");
        return std::nullopt;
    }
    reply.Icons.reserve(icons->size());
    // Icons are counted from 0 in array order for the messages.
    int index = 0;
    for (const auto& icon : *icons) {
        const QString where = QStringLiteral(" of icon %1").arg(index++);
        if (!icon.is_object()) {
            error = QStringLiteral("The data couldn't be read because it isn't in the correct format:%1").arg(where);
            return std::nullopt;
        }
        IconResponse item;
        // The four keys are checked in this order and || stops at the first failure, so error
        // names only that key.
        if (!RequiredText(icon, "Id", item.Id, error, where) || !RequiredText(icon, "SvgUrl", item.SvgUrl, error, where)
            || !RequiredText(icon, "PngUrl", item.PngUrl, error, where)
            || !RequiredText(icon, "Term", item.Term, error, where))
            return std::nullopt;
        reply.Icons.push_back(std::move(item));
    }
    return reply;
}

std::optional<QStringList> DecodeIconCategories(const QByteArray& body)
{
    const auto document = json::Parse(body);
    // A body that does not parse and one that is not an array both give nullopt, with no error
    // text.
    if (!document || !document->is_array())
        return std::nullopt;
    QStringList names;
    names.reserve(static_cast<qsizetype>(document->size()));
    for (const auto& item : *document) {
        if (!item.is_string())
            return std::nullopt;
        // fromStdString reads the element's text as UTF-8.
        names << QString::fromStdString(item.get<std::string>());
    }
    return names;
}

} // namespace zuvo
