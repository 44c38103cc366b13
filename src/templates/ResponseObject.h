#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace zuvo::ResponseObject {

// The records of the template search server's select reply and of the
// bookmark service's replies. Decoding is strict: keys match exactly, keys a
// record does not name are ignored, every field is required unless marked
// optional, and one missing, null or mistyped value rejects the whole reply.
// Records never change once decoded, so they are shared across threads.

struct Params {
    QString q;
    QString start;
    QString sort;
    QString rows;
};

struct ResponseHeader {
    bool zkConnected = false;
    int64_t status = 0;
    int64_t qTime = 0; // "QTime"
    Params params;
};

struct Doc {
    QString id;
    QStringList imgURL; // "img_url"; the first is the thumbnail
    QString pptColumnNum;
    QString pptType;
    QString pptURL; // "ppt_url"
    QString companyname;
    QString slidetags;
    double version = 0; // "_version_"
};
using DocRef = std::shared_ptr<const Doc>;

struct Response {
    int64_t numFound = 0;
    int64_t start = 0;
    bool numFoundExact = false;
    std::vector<DocRef> docs;
};

struct Root {
    ResponseHeader responseHeader;
    Response response;
};

struct BookmarkPermission {
    bool permission = false;
};

struct BookmarkFileCategoriesResponse {
    std::optional<QStringList> Categories;
    std::optional<QStringList> SavedSlidesSubFolders;
};

struct BookmarksResponse {
    QString Id;
    QString PptUrl;
    QString PngUrl;
    QString Term;
};

struct BookmarksSearchResponse {
    QString SuggestedKeyword;
    int64_t Total = 0;
    std::vector<BookmarksResponse> Bookmarks;
};

// A decoded record, or the reason the reply was rejected.
template <class T>
struct Decoded {
    std::optional<T> value;
    QString error;
    explicit operator bool() const { return value.has_value(); }
};

Decoded<Root> DecodeRoot(const QByteArray& body);
Decoded<BookmarkPermission> DecodeBookmarkPermission(const QByteArray& body);
Decoded<BookmarkFileCategoriesResponse> DecodeBookmarkFileCategories(const QByteArray& body);
Decoded<BookmarksSearchResponse> DecodeBookmarksSearch(const QByteArray& body);

// The qualified type name that log entries show for a search reply.
inline const char* const BookmarksSearchResponseTypeName = "zuvoAddinMac.ResponseObject.BookmarksSearchResponse";

} // namespace zuvo::ResponseObject
