#pragma once

#include "FakeBackend.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace zuvo::backend {

// The template library of the loopback back end:
// - the template search server, on a port of its own (another origin, as in
//   production): "/solr/zuvotemplates/select" over a catalogue it generates,
//   "/thumbs/<id>[.png]" pictures it draws, "/presentations/<id>.pptx"
//   small zip files it writes;
// - the bookmark service on the back end's own port: "/api/Bookmarks/
//   GetPermission", "GetFileCategories", "Search", "DownloadBookmark?id="
//   (bearer required) and "Thumbnail?id=". The search server answers
//   "DownloadBookmark" too, so a tile can point there from another origin.
// Every request is recorded.
class TemplateLibrary {
public:
    TemplateLibrary(FakeBackend& backend, httplib::Server& backendServer);
    ~TemplateLibrary();

    // The search server; started and stopped with the back end.
    int start(const std::string& host);
    void stop();
    std::string searchUrl() const;

    // One entry of the generated catalogue.
    struct Template {
        std::string id;       // three digits, leading zeros
        std::string category; // a slide type of the index
        std::string words;    // the slide tags, searched by free words
        bool hasPicture = true;
        bool pictureExtension = true;
    };
    // 40 templates over the 15 slide types, ordered by id, all tagged
    // "template"; "013" has no picture, "021" a picture address without
    // extension.
    static std::vector<Template> Catalogue();
    static const std::vector<std::string>& Categories();

    // The search server's behaviour.
    struct SearchKnobs {
        int selectStatus = 200;
        std::chrono::milliseconds selectDelay{0};
        bool malformedSelect = false; // a reply without "QTime"
        int fileStatus = 200;         // thumbnails and presentations
        std::chrono::milliseconds fileDelay{0};
        bool filesCutShort = false;   // half the promised bytes, then the connection closes
        std::size_t oversizedFileBytes = 0; // when set, every file is this long
        std::string redirectFilesTo;  // when set, files answer 302 to this base + the same path
        bool categoryMatchesAll = false; // every "ppt_type:" query hits the whole catalogue
    };
    void setSearchKnobs(SearchKnobs knobs);
    std::vector<RecordedRequest> searchRequests() const;
    std::vector<RecordedRequest> searchRequestsTo(const std::string& path) const;
    void clearSearchRequests();

    // The bookmark service's behaviour.
    struct BookmarkKnobs {
        int status = 200;
        bool permission = true;
        std::vector<std::string> categories{"Finance", "Strategy", "Team Pages"};
        bool malformed = false;
        std::chrono::milliseconds delay{0};
        // Besides tokens the identity service issued, this one is accepted.
        std::string acceptedToken = "test-token";
    };
    void setBookmarkKnobs(BookmarkKnobs knobs);

    // A small zip file standing in for a presentation.
    static std::string ZipPresentation(const std::string& title);

private:
    void addSearchRoutes();
    void addBookmarkRoutes(httplib::Server& server);
    void recordSearch(RecordedRequest request);

    FakeBackend& backend;
    std::unique_ptr<httplib::Server> search;
    std::thread searchThread;
    int searchPort = -1;
    std::string searchHost;
    mutable std::mutex mutex;
    SearchKnobs searchKnobs;
    BookmarkKnobs bookmarkKnobs;
    std::vector<RecordedRequest> searchRecorded;
};

} // namespace zuvo::backend
