/*
 * Turns raw reply bodies into the records of ResponseObject.h, or into a message saying where
 * decoding failed. Each public decoder hands a lambda to Decode, which parses the bytes and then
 * runs the lambda on the tree. The lambda walks the tree with the small readers below. Each reader
 * checks one JSON type and throws DecodingError on a mismatch, with a dotted path such as
 * "response.docs[3].ppt_url". Decode catches that and the JSON library's own exceptions, so
 * callers get no exception, only a Decoded holding either a value or an error.
 */
#include "templates/ResponseObject.h"

#include "core/Json.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace zuvo::ResponseObject {

namespace {

using Json = nlohmann::json;

// Thrown inside this file only; the decoders turn it into Decoded::error.
struct DecodingError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Every reader reports through here; the message is the reason followed by the quoted path, e.g.
// Expected a string at "response.docs[0].id".
[[noreturn]] void Fail(const std::string& path, const char* what)
{
    throw DecodingError(std::string(what) + " at \"" + path + "\"");
}

// Returns its argument unchanged, so one call both checks the value and passes it on, as
// DecodeRoot does for the header; where the result is discarded only the check remains.
const Json& Object(const Json& value, const std::string& path)
{
    if (!value.is_object())
        Fail(path, "Expected an object");
    return value;
}

// A required member: present and not null.
const Json& Required(const Json& object, const char* key, const std::string& path)
{
    // Top-level callers pass an empty path, so a missing "Total" is reported at ".Total"; nested
    // callers give paths like "responseHeader.QTime".
    auto it = object.find(key);
    if (it == object.end())
        Fail(path + "." + key, "No value for key");
    if (it->is_null())
        Fail(path + "." + key, "Null value for key");
    return *it;
}

// An optional member: absent or null both give nothing.
const Json* Optional(const Json& object, const char* key)
{
    // Unlike Required this never fails; the caller decides what a present value must be.
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

QString String(const Json& value, const std::string& path)
{
    // Only a JSON string passes; numbers are not converted, so the params' start and rows must
    // arrive as "10", not 10.
    if (!value.is_string())
        Fail(path, "Expected a string");
    return QString::fromStdString(value.get_ref<const std::string&>());
}

// A whole number in the signed 64-bit range; 2.0 counts, 2.5 does not, as
// the platform's decoder reads numbers.
int64_t Int(const Json& value, const std::string& path)
{
    // The library marks values above the signed range as unsigned, so 9223372036854775808 fails
    // here instead of being read as int64_t.
    if (value.is_number_integer()) {
        if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
            Fail(path, "Number out of range for Int");
        return value.get<int64_t>();
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // Floats pass only when finite, without a fraction and inside [-2^63, 2^63); the upper
        // bound is exclusive because 2^63 is exact as a double but one past INT64_MAX. So 2.0
        // gives 2, while 2.5, 1e19 and NaN fail.
        if (std::isfinite(number) && std::trunc(number) == number && number >= -9223372036854775808.0
            && number < 9223372036854775808.0)
            return static_cast<int64_t>(number);
        Fail(path, "Number is not a whole number within the range of Int");
    }
    // Strings, booleans, arrays and objects end here; "5" is rejected.
    Fail(path, "Expected a number");
}

bool Bool(const Json& value, const std::string& path)
{
    if (!value.is_boolean())
        Fail(path, "Expected a Bool");
    return value.get<bool>();
}

double Double(const Json& value, const std::string& path)
{
    // Any numeric kind passes, integers included, so "_version_" may arrive as 17 or as 1.7e18.
    if (!value.is_number())
        Fail(path, "Expected a number");
    return value.get<double>();
}

QStringList StringList(const Json& value, const std::string& path)
{
    if (!value.is_array())
        Fail(path, "Expected an array");
    QStringList list;
    list.reserve(static_cast<qsizetype>(value.size()));
    // Element paths carry the index, e.g. "response.docs[2].img_url[1]"; an empty array gives an
    // empty list.
    for (std::size_t i = 0; i < value.size(); ++i)
        list.push_back(String(value[i], path + "[" + std::to_string(i) + "]"));
    return list;
}

template <class T, class Read>
Decoded<T> Decode(const QByteArray& body, Read read)
{
    Decoded<T> result;
    const auto document = zuvo::json::Parse(body);
    // A body that does not parse gets this fixed message and no value, and the reader never runs.
    if (!document) {
        result.error = QStringLiteral("The data is not valid JSON");
        return result;
    }
    // DecodingError carries the path; the library's exceptions, raised for instance by a get on an
    // unexpected type, pass on with the library's text. Either way value stays empty, so one bad
    // field rejects the whole reply.
    try {
        result.value = read(*document);
    } catch (const DecodingError& error) {
        result.error = QString::fromStdString(error.what());
    } catch (const Json::exception& error) {
        result.error = QString::fromStdString(error.what());
    }
    return result;
}

DocRef ReadDoc(const Json& value, const std::string& path)
{
    // The element must be an object before any key lookup; a doc that is a string fails here with
    // its indexed path.
    Object(value, path);
    // Built mutable, then returned as DocRef, a pointer to const, so no holder can change it
    // afterwards.
    auto doc = std::make_shared<Doc>();
    doc->id = String(Required(value, "id", path), path + ".id");
    // img_url must be an array of strings, even when there is only one picture.
    doc->imgURL = StringList(Required(value, "img_url", path), path + ".img_url");
    doc->pptColumnNum = String(Required(value, "ppt_column_num", path), path + ".ppt_column_num");
    doc->pptType = String(Required(value, "ppt_type", path), path + ".ppt_type");
    doc->pptURL = String(Required(value, "ppt_url", path), path + ".ppt_url");
    doc->companyname = String(Required(value, "companyname", path), path + ".companyname");
    doc->slidetags = String(Required(value, "slidetags", path), path + ".slidetags");
    doc->version = Double(Required(value, "_version_", path), path + "._version_");
    return doc;
}

} // namespace

Decoded<Root> DecodeRoot(const QByteArray& body)
{
    return Decode<Root>(body, [](const Json& document) {
        // Only the check matters here; the lambda keeps reading from document directly.
        Object(document, "");
        Root root;
        const Json& header = Object(Required(document, "responseHeader", ""), "responseHeader");
        root.responseHeader.zkConnected = Bool(Required(header, "zkConnected", "responseHeader"), "responseHeader.zkConnected");
        root.responseHeader.status = Int(Required(header, "status", "responseHeader"), "responseHeader.status");
        root.responseHeader.qTime = Int(Required(header, "QTime", "responseHeader"), "responseHeader.QTime");
        const Json& params = Object(Required(header, "params", "responseHeader"), "responseHeader.params");
        const std::string p = "responseHeader.params";
        root.responseHeader.params.q = String(Required(params, "q", p), p + ".q");
        root.responseHeader.params.start = String(Required(params, "start", p), p + ".start");
        root.responseHeader.params.sort = String(Required(params, "sort", p), p + ".sort");
        root.responseHeader.params.rows = String(Required(params, "rows", p), p + ".rows");
        const Json& response = Object(Required(document, "response", ""), "response");
        root.response.numFound = Int(Required(response, "numFound", "response"), "response.numFound");
        root.response.start = Int(Required(response, "start", "response"), "response.start");
        root.response.numFoundExact = Bool(Required(response, "numFoundExact", "response"), "response.numFoundExact");
        // docs is checked by hand because it holds records, not strings; each element goes through
        // ReadDoc with its index in the path.
        const Json& docs = Required(response, "docs", "response");
        if (!docs.is_array())
            Fail("response.docs", "Expected an array");
        root.response.docs.reserve(docs.size());
        for (std::size_t i = 0; i < docs.size(); ++i)
            root.response.docs.push_back(ReadDoc(docs[i], "response.docs[" + std::to_string(i) + "]"));
        return root;
    });
}

Decoded<BookmarkPermission> DecodeBookmarkPermission(const QByteArray& body)
{
    return Decode<BookmarkPermission>(body, [](const Json& document) {
        Object(document, "");
        return BookmarkPermission{Bool(Required(document, "permission", ""), "permission")};
    });
}

Decoded<BookmarkFileCategoriesResponse> DecodeBookmarkFileCategories(const QByteArray& body)
{
    return Decode<BookmarkFileCategoriesResponse>(body, [](const Json& document) {
        Object(document, "");
        BookmarkFileCategoriesResponse reply;
        // Absent or null leaves the optional empty, while an empty array gives an empty list, so
        // callers can tell the two apart.
        if (const Json* categories = Optional(document, "Categories"))
            reply.Categories = StringList(*categories, "Categories");
        if (const Json* folders = Optional(document, "SavedSlidesSubFolders"))
            reply.SavedSlidesSubFolders = StringList(*folders, "SavedSlidesSubFolders");
        return reply;
    });
}

Decoded<BookmarksSearchResponse> DecodeBookmarksSearch(const QByteArray& body)
{
    return Decode<BookmarksSearchResponse>(body, [](const Json& document) {
        Object(document, "");
        BookmarksSearchResponse reply;
        reply.SuggestedKeyword = String(Required(document, "SuggestedKeyword", ""), "SuggestedKeyword");
        // Total is not compared with the number of Bookmarks; the two are read independently.
        reply.Total = Int(Required(document, "Total", ""), "Total");
        const Json& bookmarks = Required(document, "Bookmarks", "");
        if (!bookmarks.is_array())
            Fail("Bookmarks", "Expected an array");
        // Entries keep the reply's order, and any element that is not an object fails with its
        // indexed path.
        for (std::size_t i = 0; i < bookmarks.size(); ++i) {
            const std::string path = "Bookmarks[" + std::to_string(i) + "]";
            const Json& entry = Object(bookmarks[i], path);
            reply.Bookmarks.push_back(BookmarksResponse{String(Required(entry, "Id", path), path + ".Id"),
                                                        String(Required(entry, "PptUrl", path), path + ".PptUrl"),
                                                        String(Required(entry, "PngUrl", path), path + ".PngUrl"),
                                                        String(Required(entry, "Term", path), path + ".Term")});
        }
        return reply;
    });
}

} // namespace zuvo::ResponseObject
