#pragma once

#include "core/Language.h"
#include "core/OptionSet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>
#include <vector>

namespace zuvo {

// One text sent for translation and its translation; never changed once made.
struct TranslationResult {
    QString OriginalText;
    QString TranslatedText;
};

// The body of one translate request.
struct TranslationRequest {
    QStringList TextList;
    QString SourceLangCode;
    QString TargetLangCode;
    QUuid BatchId;

    // One compact JSON object, UTF-8; the id upper-case. Nothing when a text
    // cannot be written as JSON.
    std::optional<QByteArray> encode() const;
    // "BatchId"'s form: 36 characters, upper-case hexadecimal.
    static QString BatchIdText(const QUuid& id);
};

// The reply of one translate request: "translatedText", an array of strings
// (element i translates text i). Other members are ignored; anything else
// (a missing member, a null or non-string entry, a body that is not JSON or
// not UTF-8) refuses the whole reply.
struct TranslationResponse {
    QStringList translatedText;
    static std::optional<TranslationResponse> Decode(const QByteArray& body);
};

// The language list reply: a JSON array of languages in the service's order;
// nothing when any entry does not read.
std::optional<std::vector<Language>> DecodeLanguageList(const QByteArray& body);

// True when bytes are well-formed UTF-8.
bool IsValidUtf8(const QByteArray& bytes);

// The kinds of objects the host flips or repositions, as a bit set.
struct ApplyOnTypes : OptionSet<ApplyOnTypes> {
    using OptionSet<ApplyOnTypes>::OptionSet;

    static const ApplyOnTypes shapes;
    static const ApplyOnTypes images;
    static const ApplyOnTypes icons;
    static const ApplyOnTypes freeforms;
    static const ApplyOnTypes charts;
    static const ApplyOnTypes textContent;
    static const ApplyOnTypes none;
    static const ApplyOnTypes all;
};

inline constexpr ApplyOnTypes ApplyOnTypes::shapes{1};
inline constexpr ApplyOnTypes ApplyOnTypes::images{2};
inline constexpr ApplyOnTypes ApplyOnTypes::icons{4};
inline constexpr ApplyOnTypes ApplyOnTypes::freeforms{8};
inline constexpr ApplyOnTypes ApplyOnTypes::charts{16};
inline constexpr ApplyOnTypes ApplyOnTypes::textContent{32};
inline constexpr ApplyOnTypes ApplyOnTypes::none{0};
inline constexpr ApplyOnTypes ApplyOnTypes::all{63};

} // namespace zuvo
