/*
 * Builds the JSON body of a translate request and reads the service's replies, the translation
 * array and the language list. Both readers first require well-formed UTF-8, then parse with
 * json::Parse and check the expected shape. Any entry that does not fit refuses the whole reply.
 */
#include "translate/TranslationRecords.h"

#include "core/Json.h"

#include <QStringDecoder>

namespace zuvo {

QString TranslationRequest::BatchIdText(const QUuid& id)
{
    // WithoutBraces gives the 8-4-4-4-12 form, 36 characters with hyphens, and toUpper capitalises
    // its hex digits.
    return id.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QByteArray> TranslationRequest::encode() const
{
    try {
        // A default nlohmann::json object orders its keys alphabetically, so "BatchId" comes first
        // in the dump whatever the insertion order.
        nlohmann::json body = nlohmann::json::object();
        nlohmann::json texts = nlohmann::json::array();
        for (const QString& text : TextList)
            texts.push_back(text.toStdString());
        body["TextList"] = std::move(texts);
        body["SourceLangCode"] = SourceLangCode.toStdString();
        body["TargetLangCode"] = TargetLangCode.toStdString();
        body["BatchId"] = BatchIdText(BatchId).toStdString();
        return QByteArray::fromStdString(body.dump());
    } catch (const std::exception&) {
        // A lone surrogate has no UTF-8 form and the writer refuses it.
        return std::nullopt;
    }
}

bool IsValidUtf8(const QByteArray& bytes)
{
    // Stateless keeps nothing between calls, so an incomplete sequence at the end of bytes counts
    // as an error.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)decoder.decode(bytes);
    return !decoder.hasError();
}

std::optional<TranslationResponse> TranslationResponse::Decode(const QByteArray& body)
{
    if (!IsValidUtf8(body))
        return std::nullopt;
    const auto document = json::Parse(body);
    if (!document || !document->is_object())
        return std::nullopt;
    const auto member = document->find("translatedText");
    if (member == document->end() || !member->is_array())
        return std::nullopt;
    TranslationResponse response;
    // Reserving the array's size is only an allocation hint; a refused entry still discards
    // everything.
    response.translatedText.reserve(static_cast<qsizetype>(member->size()));
    for (const auto& entry : *member) {
        if (!entry.is_string())
            return std::nullopt;
        response.translatedText.push_back(QString::fromStdString(entry.get<std::string>()));
    }
    return response;
}

std::optional<std::vector<Language>> DecodeLanguageList(const QByteArray& body)
{
    if (!IsValidUtf8(body))
        return std::nullopt;
    const auto document = json::Parse(body);
    if (!document || !document->is_array())
        return std::nullopt;
    std::vector<Language> languages;
    // An empty array is accepted and yields an empty list, which callers treat as "no languages".
    languages.reserve(document->size());
    for (const auto& entry : *document) {
        auto language = Language::FromJson(entry);
        if (!language)
            return std::nullopt;
        languages.push_back(std::move(*language));
    }
    return languages;
}

} // namespace zuvo
