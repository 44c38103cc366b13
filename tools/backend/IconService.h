#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace httplib {
class Server;
}

namespace zuvo::backend {

class FakeBackend;

// The loopback icon service over a catalogue it generates: a dozen
// categories of icons with PNG previews it draws and SVG files it writes.
//   POST /api/Icons/Search               JSON request; icons whose word or
//                                        category contains the term, a
//                                        suggestion for a near miss
//   POST /api/Icons/GeticonsCategories   the category names
//   GET  /api/Icons/DownloadIcon?resourceUrl=/v4/icons/<id>/formats/svg/<size>/download
//   GET  /api/Icons/DownloadIcon?resourceUrl=svg/<category>/<name>.svg
//                                        the SVG; a bearer token the identity
//                                        service issued is required
//   GET  /icons/previews/<id>.png        the preview, no token needed
// Icons with an even number give their SvgUrl in the first form, the others
// in the second; some names of the second form hold a space.
class IconService {
public:
    struct Icon {
        std::string id;       // "ic0007"
        std::string word;     // "apple"
        std::string category; // "Food"
        std::string svgName;  // the second form's name, "red apple.svg"
        int width = 48;       // of the preview
        int height = 48;
        bool firstForm = true;
    };

    IconService(FakeBackend& backend, httplib::Server& server);

    const std::vector<Icon>& catalogue() const { return icons; }
    std::vector<std::string> categoryNames() const;

    // Status of each route (200 by default); any other answers with a short
    // text body.
    void setSearchStatus(int status);
    void setCategoriesStatus(int status);
    void setDownloadStatus(int status);
    // Every icon route answers after this delay.
    void setDelay(std::chrono::milliseconds delay);
    // The search (categories) route answers exactly these bytes with 200.
    void setSearchBody(std::optional<std::string> body);
    void setCategoriesBody(std::optional<std::string> body);
    // Downloads in the first form answer 404, so the caller falls back.
    void setFirstFormFails(bool fails);
    // SvgUrls name the back end as "localhost" instead of its bound address:
    // the same server, another origin.
    void setForeignSvgOrigin(bool foreign);
    // Every search answers with this many icons, repeating the catalogue
    // (0: the icons that match).
    void setIconCount(int count);
    // Downloads answer a body one byte over 16 MB.
    void setOversizedDownload(bool oversized);
    // Downloads want a token the identity service issued (the default);
    // off, they serve anybody.
    void setBearerRequired(bool required);
    // Previews of these ids answer bytes that are no picture.
    void setBrokenPreviews(std::vector<std::string> ids);

    // The SVG the service serves for an icon id.
    static std::string SvgOf(const std::string& id);
    // The PNG preview of an icon.
    static std::string PngOf(const Icon& icon);

private:
    std::string svgUrl(const Icon& icon) const;
    std::string pngUrl(const Icon& icon) const;
    std::string searchReply(const std::string& term) const;
    void pause() const;

    FakeBackend& backend;
    std::vector<Icon> icons;
    mutable std::mutex mutex;
    int searchStatus = 200;
    int categoriesStatus = 200;
    int downloadStatus = 200;
    std::chrono::milliseconds delay{0};
    std::optional<std::string> searchBody;
    std::optional<std::string> categoriesBody;
    bool firstFormFails = false;
    bool foreignSvgOrigin = false;
    int iconCount = 0;
    bool oversizedDownload = false;
    bool bearerRequired = true;
    std::vector<std::string> brokenPreviews;
};

} // namespace zuvo::backend
