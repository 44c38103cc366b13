#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace zuvo {

// The body of an icon search.
struct IconsSearchRequest {
    QString term;
    int64_t limit_to_public_domain = 0;
    int64_t limit = 0;
    int64_t offset = 0;
    int64_t page = 0;
    QString mode;

    // The six keys as one compact JSON object.
    QByteArray encode() const;
};

// One icon of a search reply.
struct IconResponse {
    QString Id;
    QString SvgUrl;
    QString PngUrl;
    QString Term;
};

// The reply of a search; the empty reply stands for every failure.
struct IconSearchResponse {
    QString SuggestedKeyword;
    std::vector<IconResponse> Icons;

    // Strict: both keys, and all four text keys of every icon, must be there
    // with their types, or the whole reply is refused (error says why).
    // Other keys are ignored.
    static std::optional<IconSearchResponse> Decode(const QByteArray& body, QString& error);
};

// The categories reply: a JSON array of texts, in reply order; nothing for
// anything else (an object, a number in the array, an empty body).
std::optional<QStringList> DecodeIconCategories(const QByteArray& body);

} // namespace zuvo
