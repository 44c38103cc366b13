/*
 * Fakes a template library over two HTTP servers: a search server with its own port and listening
 * thread, and bookmark routes added both to it and to the back end's server. The select route
 * filters a 40-entry catalogue that Catalogue() rebuilds on each call. Its results point at
 * thumbnail and presentation routes on the same search server, which draw PNGs and build one-entry
 * zips on demand. Knob structs set from outside are copied under one mutex when a handler reads
 * them, so a setter affects only later reads. Requests to the search server are recorded under
 * that same mutex.
 */
#include "TemplateLibrary.h"

#include "IdentityProvider.h"
#include "Pictures.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <sstream>

namespace zuvo::backend {

namespace {

std::string Lower(std::string text)
{
    // The unsigned char parameter keeps negative char values away from std::tolower, where they
    // would be undefined.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::uint32_t Crc32(const std::string& bytes)
{
    // The 256-entry lookup table is built once, on the first call, for the reflected CRC-32 that
    // zip headers carry.
    static const auto table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[i] = c;
        }
        return entries;
    }();
    // The register starts and ends inverted, as CRC-32 requires, so an empty string gives 0.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes)
        crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Little-endian, as zip fields are: 20 becomes the bytes 0x14 0x00.
void Put16(std::string& out, std::uint16_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

// Low byte first: 0x04034b50 is written as 50 4b 03 04.
void Put32(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// FNV-1a over the id. The mask and offset keep each channel within 0x20..0x9F, so the same id
// always gives the same mid-range colour and the same thumbnail bytes.
std::uint32_t ColourOf(const std::string& id)
{
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : id)
        hash = (hash ^ c) * 16777619u;
    return (hash & 0x7F7F7F) + 0x202020;
}

// The bearer token of a request, or "" without one.
std::string BearerToken(const httplib::Request& req)
{
    // This check differs from the referral one: the prefix is "Bearer" without the space and
    // leading spaces are stripped. "Bearer  abc" and "Bearerabc" both give "abc", and "Bearer   "
    // gives "" because erase(0, npos) clears all.
    const std::string header = req.get_header_value("Authorization");
    const std::string prefix = "Bearer";
    if (header.compare(0, prefix.size(), prefix) != 0)
        return {};
    std::string token = header.substr(prefix.size());
    token.erase(0, token.find_first_not_of(' '));
    return token;
}

} // namespace

const std::vector<std::string>& TemplateLibrary::Categories()
{
    // Catalogue() depends on this order, since entry i takes the category at (i-1) mod 15.
    static const std::vector<std::string> categories{"BulletsAndLists", "Central", "Chart", "Column", "Diagrams",
                                                     "Framework", "Matrix", "OtherTypes", "Process", "Pyramid",
                                                     "Quote", "Table", "TeamsAndCVs", "Timeline", "Venn"};
    return categories;
}

std::vector<TemplateLibrary::Template> TemplateLibrary::Catalogue()
{
    static const char* const colours[] = {"blue", "green", "red", "grey", "orange"};
    static const char* const styles[] = {"modern", "classic", "bold", "light"};
    std::vector<Template> catalogue;
    // Ids run 001..040 and the category cycles through the 15 types: 001 is BulletsAndLists, 015
    // Venn and 016 BulletsAndLists again.
    for (int i = 1; i <= 40; ++i) {
        Template entry;
        char id[8];
        // Three digits plus the terminator fit easily in 8 bytes.
        std::snprintf(id, sizeof id, "%03d", i);
        entry.id = id;
        entry.category = Categories()[static_cast<std::size_t>(i - 1) % Categories().size()];
        // For i=1, i%5 picks "green" and i%4 picks "classic", giving "green classic
        // bulletsandlists template".
        entry.words = std::string(colours[i % 5]) + " " + styles[i % 4] + " " + Lower(entry.category) + " template";
        // These are two fixed exceptions: 013 gets no picture address, and 021 gets one without
        // ".png", which the thumbs route accepts because the extension is optional there.
        entry.hasPicture = entry.id != "013";
        entry.pictureExtension = entry.id != "021";
        catalogue.push_back(entry);
    }
    return catalogue;
}

std::string TemplateLibrary::ZipPresentation(const std::string& title)
{
    const std::string name = "ppt/presentation.xml";
    const std::string data = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<presentation title=\"" + title + "\"/>\n";
    // One stored entry: the CRC covers the raw data, and both size fields are equal since nothing
    // is compressed.
    const std::uint32_t crc = Crc32(data);
    std::string zip;
    // Local file header: signature, version needed 20, flags 0, method 0, time and date 0, CRC,
    // both sizes, name length and no extra field; the 30 bytes are followed by the name and the
    // data.
    Put32(zip, 0x04034b50);
    Put16(zip, 20);
    Put16(zip, 0);
    Put16(zip, 0); // stored
    Put16(zip, 0);
    Put16(zip, 0);
    Put32(zip, crc);
    Put32(zip, static_cast<std::uint32_t>(data.size()));
    Put32(zip, static_cast<std::uint32_t>(data.size()));
    Put16(zip, static_cast<std::uint16_t>(name.size()));
    Put16(zip, 0);
    zip += name;
    zip += data;
    // The central directory starts right after the data, and the end record carries this offset.
    const auto centralStart = static_cast<std::uint32_t>(zip.size());
    // Central directory entry (46 bytes plus the name): made-by and needed versions 20, the same
    // flags, method, time, date, CRC and sizes, then zero extra, comment, disk and attribute
    // fields, and local header offset 0, because the single entry starts the file.
    Put32(zip, 0x02014b50);
    Put16(zip, 20);
    Put16(zip, 20);
    Put16(zip, 0);
    Put16(zip, 0);
    Put16(zip, 0);
    Put16(zip, 0);
    Put32(zip, crc);
    Put32(zip, static_cast<std::uint32_t>(data.size()));
    Put32(zip, static_cast<std::uint32_t>(data.size()));
    Put16(zip, static_cast<std::uint16_t>(name.size()));
    Put16(zip, 0);
    Put16(zip, 0);
    Put16(zip, 0);
    Put16(zip, 0);
    Put32(zip, 0);
    Put32(zip, 0);
    zip += name;
    const auto centralSize = static_cast<std::uint32_t>(zip.size()) - centralStart;
    // End record: disk 0, directory on disk 0, one entry here and one in total, then the directory
    // size and offset, and no comment. With 60 bytes of data and the 20-byte name, offset =
    // 30+20+60 = 110 and size = 46+20 = 66.
    Put32(zip, 0x06054b50);
    Put16(zip, 0);
    Put16(zip, 0);
    Put16(zip, 1);
    Put16(zip, 1);
    Put32(zip, centralSize);
    Put32(zip, centralStart);
    Put16(zip, 0);
    return zip;
}

// Routes are registered before start() listens. With a keep-alive max count of 1, each search
// connection serves a single request. Only the search server's requests are recorded here, through
// recordSearch.
TemplateLibrary::TemplateLibrary(FakeBackend& backend, httplib::Server& backendServer)
    : backend(backend), search(std::make_unique<httplib::Server>())
{
    RecordRequests(*search, [this](RecordedRequest request) { recordSearch(std::move(request)); });
    search->set_keep_alive_max_count(1);
    addSearchRoutes();
    addBookmarkRoutes(backendServer);
    addBookmarkRoutes(*search);
}

TemplateLibrary::~TemplateLibrary()
{
    stop();
}

// bind_to_any_port picks a free port, and on failure -1 comes back with no thread started.
// Afterwards it polls is_running every 1 ms for up to 5 s and returns the port even if the server
// never reported running.
int TemplateLibrary::start(const std::string& host)
{
    searchHost = host;
    searchPort = search->bind_to_any_port(host);
    if (searchPort < 0)
        return -1;
    searchThread = std::thread([this] { search->listen_after_bind(); });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!search->is_running() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return searchPort;
}

// The destructor calls this too; after the first join the thread is no longer joinable, so a
// second call joins nothing.
void TemplateLibrary::stop()
{
    if (search)
        search->stop();
    if (searchThread.joinable())
        searchThread.join();
}

// Built from the host given to start(); before a successful bind the port is -1.
std::string TemplateLibrary::searchUrl() const
{
    return "http://" + searchHost + ":" + std::to_string(searchPort);
}

void TemplateLibrary::setSearchKnobs(SearchKnobs knobs)
{
    std::lock_guard lock(mutex);
    searchKnobs = std::move(knobs);
}

void TemplateLibrary::setBookmarkKnobs(BookmarkKnobs knobs)
{
    std::lock_guard lock(mutex);
    bookmarkKnobs = std::move(knobs);
}

// Recorded under the mutex the knobs share; InsertInArrivalOrder decides the position.
void TemplateLibrary::recordSearch(RecordedRequest request)
{
    std::lock_guard lock(mutex);
    InsertInArrivalOrder(searchRecorded, std::move(request));
}

// Returns a copy, so callers can read it while requests keep arriving.
std::vector<RecordedRequest> TemplateLibrary::searchRequests() const
{
    std::lock_guard lock(mutex);
    return searchRecorded;
}

std::vector<RecordedRequest> TemplateLibrary::searchRequestsTo(const std::string& path) const
{
    std::lock_guard lock(mutex);
    std::vector<RecordedRequest> matching;
    for (const auto& request : searchRecorded) {
        if (request.path == path)
            matching.push_back(request);
    }
    return matching;
}

void TemplateLibrary::clearSearchRequests()
{
    std::lock_guard lock(mutex);
    searchRecorded.clear();
}

void TemplateLibrary::addSearchRoutes()
{
    search->Get("/solr/zuvotemplates/select", [this](const httplib::Request& req, httplib::Response& res) {
        // The knobs are copied once under the lock and used outside it, so the sleep does not
        // block setters and a change mid-request does not mix into this reply.
        SearchKnobs knobs;
        {
            std::lock_guard lock(mutex);
            knobs = searchKnobs;
        }
        if (knobs.selectDelay.count() > 0)
            backend.interruptibleSleep(knobs.selectDelay);
        // Any status other than 200, a 2xx one such as 204 included, ends the request with this
        // text body.
        if (knobs.selectStatus != 200) {
            res.status = knobs.selectStatus;
            res.set_content("search server error", "text/plain");
            return;
        }
        const std::string q = req.has_param("q") ? req.get_param_value("q") : "";
        // atoi turns a non-numeric rows into 0, and then matches are counted but no docs are
        // returned; a negative value behaves the same.
        const int rows = req.has_param("rows") ? std::atoi(req.get_param_value("rows").c_str()) : 10;
        // "ppt_type:<type> AND slidetags:**", or free words that must all
        // occur in the tags.
        std::string category;
        std::vector<std::string> words;
        // For "ppt_type:Chart AND slidetags:**", the category is the text from index 9 to the
        // first space, "Chart"; without a space it runs to the end. The compare later is exact and
        // case-sensitive.
        if (q.rfind("ppt_type:", 0) == 0) {
            category = q.substr(9, q.find(' ') == std::string::npos ? std::string::npos : q.find(' ') - 9);
        } else {
            // Any other query becomes lower-cased words, each of which must occur as a substring
            // of the tags: "gre chart" matches "green ... chart template". An empty q takes
            // neither branch and matches nothing.
            std::istringstream split(Lower(q));
            for (std::string word; split >> word;)
                words.push_back(word);
        }
        const std::string base = searchUrl();
        nlohmann::json docs = nlohmann::json::array();
        int found = 0;
        for (const Template& entry : Catalogue()) {
            bool match = false;
            if (!category.empty()) {
                match = knobs.categoryMatchesAll || entry.category == category;
            } else if (!words.empty()) {
                match = std::all_of(words.begin(), words.end(),
                                    [&](const std::string& word) { return entry.words.find(word) != std::string::npos; });
            }
            if (!match)
                continue;
            // numFound counts every match while docs stop at rows: "template" matches all 40,
            // giving numFound 40 and 10 docs by default.
            ++found;
            if (static_cast<int>(docs.size()) >= rows)
                continue;
            nlohmann::json pictures = nlohmann::json::array();
            // Entry 013 gets an empty img_url array rather than no key.
            if (entry.hasPicture)
                pictures.push_back(base + "/thumbs/" + entry.id + (entry.pictureExtension ? ".png" : ""));
            docs.push_back({{"id", entry.id},
                            {"img_url", pictures},
                            {"ppt_column_num", "1"},
                            {"ppt_type", entry.category},
                            {"ppt_url", base + "/presentations/" + entry.id + ".pptx"},
                            {"companyname", "zuvo"},
                            {"slidetags", entry.words},
                            {"_version_", 1790000000000000000.0 + std::atoi(entry.id.c_str())},
                            {"score", 1.0}});
        }
        nlohmann::json header = {{"zkConnected", true},
                                 {"status", 0},
                                 {"QTime", 2},
                                 {"params", {{"q", q}, {"start", "0"}, {"sort", "id asc"}, {"rows", std::to_string(rows)}}}};
        // The malformed reply differs only by the missing QTime key; the rest of the reply is
        // unchanged.
        if (knobs.malformedSelect)
            header.erase("QTime");
        const nlohmann::json reply = {
            {"responseHeader", header},
            {"response", {{"numFound", found}, {"start", 0}, {"numFoundExact", true}, {"docs", docs}}}};
        res.set_content(reply.dump(), "application/json");
    });

    auto serveFile = [this](const httplib::Request& req, httplib::Response& res, const std::string& bytes,
                            const char* type) {
        SearchKnobs knobs;
        {
            std::lock_guard lock(mutex);
            knobs = searchKnobs;
        }
        if (!knobs.redirectFilesTo.empty()) {
            res.set_redirect(knobs.redirectFilesTo + req.path, 302);
            return;
        }
        if (knobs.fileDelay.count() > 0)
            backend.interruptibleSleep(knobs.fileDelay);
        // fileStatus comes with the full body even when it is an error status.
        res.status = knobs.fileStatus;
        // A non-zero oversizedFileBytes replaces either file with that many 'x' bytes.
        std::string body = knobs.oversizedFileBytes > 0 ? std::string(knobs.oversizedFileBytes, 'x') : bytes;
        if (knobs.filesCutShort) {
            // Declares the full length but writes half at offset 0 and then returns false, which
            // ends the stream: a 100-byte body delivers 50 bytes.
            res.set_content_provider(body.size(), type, [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                if (offset == 0)
                    sink.write(body.data(), body.size() / 2);
                return offset == 0;
            });
            return;
        }
        res.set_content(body, type);
    };
    // The colour comes from the digits alone, so /thumbs/021 and /thumbs/021.png give identical
    // bytes; ids outside the catalogue are drawn too.
    search->Get(R"(/thumbs/([0-9]+)(\.png)?)", [serveFile](const httplib::Request& req, httplib::Response& res) {
        serveFile(req, res, DrawPng(320, 240, ColourOf(req.matches[1].str())), "image/png");
    });
    // Any run of digits is served, ids absent from the catalogue included.
    search->Get(R"(/presentations/([0-9]+)\.pptx)", [serveFile](const httplib::Request& req, httplib::Response& res) {
        serveFile(req, res, ZipPresentation("Template " + req.matches[1].str()),
                  "application/vnd.openxmlformats-officedocument.presentationml.presentation");
    });
}

void TemplateLibrary::addBookmarkRoutes(httplib::Server& server)
{
    // Returns a copy made under the lock, so each call sees the knobs as they are at that moment.
    auto knobsNow = [this] {
        std::lock_guard lock(mutex);
        return bookmarkKnobs;
    };
    // Answers the status knob's error; true when the request goes on.
    auto proceed = [this, knobsNow](httplib::Response& res) {
        // The delay comes first, then any status other than 200 ends the request.
        const BookmarkKnobs knobs = knobsNow();
        if (knobs.delay.count() > 0)
            backend.interruptibleSleep(knobs.delay);
        if (knobs.status != 200) {
            res.status = knobs.status;
            res.set_content("bookmark service error", "text/plain");
            return false;
        }
        return true;
    };
    server.Post("/api/Bookmarks/GetPermission", [knobsNow, proceed](const httplib::Request&, httplib::Response& res) {
        if (!proceed(res))
            return;
        const BookmarkKnobs knobs = knobsNow();
        // The malformed reply only capitalises the key, so "Permission" is sent instead of
        // "permission".
        res.set_content(knobs.malformed ? nlohmann::json{{"Permission", knobs.permission}}.dump()
                                        : nlohmann::json{{"permission", knobs.permission}}.dump(),
                        "application/json");
    });
    server.Post("/api/Bookmarks/GetFileCategories", [knobsNow, proceed](const httplib::Request&, httplib::Response& res) {
        if (!proceed(res))
            return;
        const BookmarkKnobs knobs = knobsNow();
        nlohmann::json reply = {{"Categories", knobs.categories}, {"SavedSlidesSubFolders", nlohmann::json::array()}};
        // Malformed turns the list into a string, so a reader that expects an array fails.
        if (knobs.malformed)
            reply["Categories"] = "not a list";
        res.set_content(reply.dump(), "application/json");
    });
    server.Post("/api/Bookmarks/Search", [knobsNow, proceed](const httplib::Request& req, httplib::Response& res) {
        if (!proceed(res))
            return;
        // Unparsable bodies, non-objects and a missing or non-string "term" all give "", which
        // matches no category unless one is empty.
        const auto body = nlohmann::json::parse(req.body, nullptr, false);
        const std::string term = body.is_object() && body.contains("term") && body["term"].is_string()
                                     ? body["term"].get<std::string>()
                                     : "";
        nlohmann::json bookmarks = nlohmann::json::array();
        const auto& categories = knobsNow().categories;
        const auto at = std::find(categories.begin(), categories.end(), term);
        if (at != categories.end()) {
            // The category's index picks the ids: with the default list, "Strategy" is index 1,
            // giving bm-11, bm-12 and bm-13.
            const int first = static_cast<int>(at - categories.begin()) * 10 + 1;
            for (int n = first; n < first + 3; ++n) {
                bookmarks.push_back({{"Id", "bm-" + std::to_string(n)},
                                     {"PptUrl", "/api/Bookmarks/DownloadBookmark?id=" + std::to_string(n)},
                                     {"PngUrl", "/api/Bookmarks/Thumbnail?id=" + std::to_string(n)},
                                     {"Term", term}});
            }
        }
        nlohmann::json reply = {{"SuggestedKeyword", term}, {"Total", bookmarks.size()}, {"Bookmarks", bookmarks}};
        // Malformed only removes Total; Bookmarks still come back.
        if (knobsNow().malformed)
            reply.erase("Total");
        res.set_content(reply.dump(), "application/json");
    });
    server.Get("/api/Bookmarks/DownloadBookmark", [this, knobsNow, proceed](const httplib::Request& req,
                                                                           httplib::Response& res) {
        const std::string token = BearerToken(req);
        const BookmarkKnobs knobs = knobsNow();
        // The token is checked before proceed(), so a missing token gets 401 even when status or
        // delay knobs are set. Either acceptedToken or a token the identity service knows passes.
        if (token.empty() || (token != knobs.acceptedToken && backend.identity().subjectOf(token).empty())) {
            res.status = 401;
            res.set_content("a bearer token is required", "text/plain");
            return;
        }
        if (!proceed(res))
            return;
        // A missing id still yields a zip, titled "Custom ".
        const std::string id = req.has_param("id") ? req.get_param_value("id") : "";
        res.set_content(ZipPresentation("Custom " + id),
                        "application/vnd.openxmlformats-officedocument.presentationml.presentation");
    });
    server.Get("/api/Bookmarks/Thumbnail", [](const httplib::Request& req, httplib::Response& res) {
        const std::string id = req.has_param("id") ? req.get_param_value("id") : "0";
        // Needs no token and reads no knobs. The missing id defaults to "0", and the hash input
        // carries a "bm" prefix, so it is not the input the search thumbnails use.
        res.set_content(DrawPng(320, 240, ColourOf("bm" + id)), "image/png");
    });
}

} // namespace zuvo::backend
