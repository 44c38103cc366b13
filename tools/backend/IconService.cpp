/*
 * Imitates an icon service on the back end's HTTP server: search, category list, SVG download and
 * PNG previews. The constructor fills a fixed catalogue of 288 icons, whose ids ic0000 to ic0287
 * equal their index, and registers the four routes. Setters script failures and replies under the
 * service's mutex; each handler first waits the scripted delay, then reads that state under the
 * lock. Search results carry SVG addresses in one of two forms, which the download route parses
 * back to an icon.
 */
#include "IconService.h"

#include "FakeBackend.h"
#include "IdentityProvider.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace zuvo::backend {

namespace {

// Every category lists exactly eight words, and each word becomes three icons, one per variant.
struct CategoryWords {
    const char* name;
    const char* words[8];
};

constexpr CategoryWords Catalogue[] = {
    {"Animals", {"cat", "dog", "horse", "bird", "fish", "rabbit", "lion", "owl"}},
    {"Business", {"chart", "briefcase", "handshake", "money", "target", "meeting", "growth", "cost"}},
    {"Education", {"book", "pencil", "school", "graduation", "globe", "ruler", "calculator", "library"}},
    {"Food", {"apple", "bread", "coffee", "pizza", "carrot", "cheese", "cake", "grapes"}},
    {"Health", {"heart", "pill", "hospital", "doctor", "syringe", "stethoscope", "bandage", "tooth"}},
    {"Nature", {"tree", "flower", "leaf", "mountain", "river", "sun", "forest", "cactus"}},
    {"People", {"person", "team", "family", "child", "user", "crowd", "worker", "student"}},
    {"Sports", {"ball", "trophy", "bicycle", "medal", "tennis", "swimming", "running", "football"}},
    {"Technology", {"computer", "phone", "cloud", "robot", "server", "network", "chip", "laptop"}},
    {"Transport", {"car", "bus", "train", "plane", "ship", "truck", "scooter", "rocket"}},
    {"Travel", {"map", "suitcase", "passport", "hotel", "camera", "compass", "ticket", "beach"}},
    {"Weather", {"rain", "snow", "storm", "wind", "umbrella", "rainbow", "thermometer", "moon"}},
};

constexpr const char* Variants[] = {"", "outline", "round"};

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Levenshtein distance kept in a single row: diagonal holds the previous row's value left of j
// before it is overwritten. "cat" to "cart" is 1, one insertion.
int EditDistance(const std::string& a, const std::string& b)
{
    std::vector<int> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const int above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

unsigned IdNumber(const std::string& id)
{
    // Skips a two-character prefix and reads the digits: "ic0042" gives 42, which is that icon's
    // index in icons. The id must be at least two characters long.
    return static_cast<unsigned>(std::strtoul(id.c_str() + 2, nullptr, 10));
}

void PutBigEndian(std::string& out, uint32_t value)
{
    // Most significant byte first, as PNG writes lengths and CRCs: 42 becomes 00 00 00 2A.
    out += static_cast<char>(value >> 24);
    out += static_cast<char>(value >> 16);
    out += static_cast<char>(value >> 8);
    out += static_cast<char>(value);
}

void PutChunk(std::string& out, const char* type, const std::string& data)
{
    // A PNG chunk is its data length, then type and data, then a zlib crc32 over type and data
    // together, which is why they are joined in typed first.
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    std::string typed(type, 4);
    typed += data;
    out += typed;
    PutBigEndian(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                                  static_cast<uInt>(typed.size()))));
}

bool Authorised(FakeBackend& backend, const httplib::Request& req)
{
    const std::string value = req.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    // Only the exact, case-sensitive "Bearer " prefix counts. The token after it passes when the
    // identity service gives it a non-empty subject.
    if (value.rfind(prefix, 0) != 0)
        return false;
    return !backend.identity().subjectOf(value.substr(prefix.size())).empty();
}

} // namespace

IconService::IconService(FakeBackend& owner, httplib::Server& server)
    : backend(owner)
{
    int number = 0;
    for (const CategoryWords& category : Catalogue) {
        for (const char* word : category.words) {
            for (const char* variant : Variants) {
                Icon icon;
                char id[16];
                // Numbers run through every word and variant in catalogue order, so cat gives
                // ic0000 to ic0002 and dog starts at ic0003.
                std::snprintf(id, sizeof id, "ic%04d", number);
                icon.id = id;
                icon.word = word;
                icon.category = category.name;
                // Even numbers use the /v4/icons/ address form in svgUrl and odd numbers the
                // svg/<category>/<name> form. Because each word has three variants, the pattern
                // shifts from word to word: cat.svg, "cat round.svg" and dog-outline.svg are even.
                icon.firstForm = number % 2 == 0;
                const std::string suffix = variant[0] == '\0' ? std::string() : std::string(variant);
                // The round ones are named with a space, as some stored files are.
                icon.svgName = suffix.empty() ? icon.word + ".svg"
                                              : icon.word + (suffix == "round" ? " " : "-") + suffix + ".svg";
                // Every seventh icon from ic0003 on (ic0003, ic0010, and so on) is 64 by 32,
                // giving a wide preview.
                if (number % 7 == 3) {
                    icon.width = 64;
                    icon.height = 32;
                }
                icons.push_back(icon);
                ++number;
            }
        }
    }

    server.Post("/api/Icons/Search", [this](const httplib::Request& req, httplib::Response& res) {
        pause();
        std::lock_guard lock(mutex);
        // Checks run in order: a scripted failure status first, then a fixed body, and only then
        // the request's own term.
        if (searchStatus != 200) {
            res.status = searchStatus;
            res.set_content("icon search failed", "text/plain");
            return;
        }
        if (searchBody) {
            res.set_content(*searchBody, "application/json; charset=utf-8");
            return;
        }
        // Parsing without exceptions yields a discarded value for bad JSON, which fails is_object
        // and answers 400.
        const auto request = nlohmann::json::parse(req.body, nullptr, false);
        if (!request.is_object() || !request.contains("term") || !request["term"].is_string()) {
            res.status = 400;
            res.set_content("term is missing", "text/plain");
            return;
        }
        res.set_content(searchReply(request["term"].get<std::string>()), "application/json; charset=utf-8");
    });
    server.Post("/api/Icons/GeticonsCategories", [this](const httplib::Request&, httplib::Response& res) {
        pause();
        std::lock_guard lock(mutex);
        if (categoriesStatus != 200) {
            res.status = categoriesStatus;
            res.set_content("categories failed", "text/plain");
            return;
        }
        if (categoriesBody) {
            res.set_content(*categoriesBody, "application/json; charset=utf-8");
            return;
        }
        res.set_content(nlohmann::json(categoryNames()).dump(), "application/json; charset=utf-8");
    });
    server.Get("/api/Icons/DownloadIcon", [this](const httplib::Request& req, httplib::Response& res) {
        pause();
        bool required;
        {
            std::lock_guard lock(mutex);
            // The flag is copied and the lock dropped before Authorised, so the identity lookup
            // runs without this service's lock held.
            required = bearerRequired;
        }
        if (required && !Authorised(backend, req)) {
            res.status = 401;
            res.set_content("a bearer token is required", "text/plain");
            return;
        }
        std::lock_guard lock(mutex);
        if (downloadStatus != 200) {
            res.status = downloadStatus;
            res.set_content("download failed", "text/plain");
            return;
        }
        const std::string resource = req.get_param_value("resourceUrl");
        const Icon* found = nullptr;
        const std::string first = "/v4/icons/";
        const std::string second = "svg/";
        if (resource.rfind(first, 0) == 0) {
            if (!firstFormFails) {
                // The id is the text up to the next slash, or to the end if there is none. The
                // whole address must then equal the form svgUrl builds, e.g.
                // "/v4/icons/ic0000/formats/svg/48/download".
                const std::string id = resource.substr(first.size(), resource.find('/', first.size()) - first.size());
                for (const Icon& icon : icons) {
                    if (icon.id == id && resource == first + id + "/formats/svg/48/download")
                        found = &icon;
                }
            }
        } else if (resource.rfind(second, 0) == 0) {
            for (const Icon& icon : icons) {
                // Matches the lowered category and the stored file name, e.g. "svg/animals/cat
                // round.svg" with its space.
                if (resource == second + Lower(icon.category) + "/" + icon.svgName)
                    found = &icon;
            }
        }
        if (found == nullptr) {
            res.status = 404;
            res.set_content("no such icon", "text/plain");
            return;
        }
        // Checked only after the icon is found, so an unknown address still answers 404. The body
        // is 16 MiB plus one byte of spaces.
        if (oversizedDownload) {
            res.set_content(std::string(16 * 1024 * 1024 + 1, ' '), "image/svg+xml");
            return;
        }
        res.set_content(SvgOf(found->id), "image/svg+xml");
    });
    server.Get(R"(/icons/previews/(ic\d+)\.png)", [this](const httplib::Request& req, httplib::Response& res) {
        pause();
        const std::string id = req.matches[1];
        std::lock_guard lock(mutex);
        // A listed id answers 200 with a text body under the PNG type. This check comes before the
        // range check, so it applies even to ids outside the catalogue.
        if (std::find(brokenPreviews.begin(), brokenPreviews.end(), id) != brokenPreviews.end()) {
            res.set_content("not a picture", "image/png");
            return;
        }
        const unsigned number = IdNumber(id);
        // The route accepts any digits, so "ic9999" parses to 9999 and is refused here; smaller
        // numbers index icons directly.
        if (number >= icons.size()) {
            res.status = 404;
            return;
        }
        res.set_content(PngOf(icons[number]), "image/png");
    });
}

std::vector<std::string> IconService::categoryNames() const
{
    std::vector<std::string> names;
    for (const CategoryWords& category : Catalogue)
        names.emplace_back(category.name);
    return names;
}

void IconService::pause() const
{
    std::chrono::milliseconds wait;
    {
        std::lock_guard lock(mutex);
        // The delay is copied under the lock and slept without it; interruptibleSleep ends early
        // when the back end stops.
        wait = delay;
    }
    if (wait.count() > 0)
        backend.interruptibleSleep(wait);
}

std::string IconService::svgUrl(const Icon& icon) const
{
    std::string base = backend.baseUrl();
    // Uses "localhost" with the same port. That origin differs from baseUrl's unless the bound
    // host is itself "localhost". Called from searchReply while the search route holds the lock.
    if (foreignSvgOrigin)
        base = "http://localhost:" + std::to_string(backend.port());
    if (icon.firstForm)
        return base + "/api/Icons/DownloadIcon?resourceUrl=/v4/icons/" + icon.id + "/formats/svg/48/download";
    return base + "/api/Icons/DownloadIcon?resourceUrl=svg/" + Lower(icon.category) + "/" + icon.svgName;
}

std::string IconService::pngUrl(const Icon& icon) const
{
    return backend.baseUrl() + "/icons/previews/" + icon.id + ".png";
}

std::string IconService::searchReply(const std::string& rawTerm) const
{
    const std::string term = Lower(rawTerm);
    std::vector<const Icon*> hits;
    // A positive iconCount replaces matching and returns exactly that many icons, cycling through
    // the catalogue. A count of 300 wraps back to ic0000 after ic0287, before the 200 cap below.
    if (iconCount > 0) {
        for (int i = 0; i < iconCount; ++i)
            hits.push_back(&icons[static_cast<std::size_t>(i) % icons.size()]);
    } else if (!term.empty()) {
        // A term matches a category name as a whole or a word in part: "animals" gives all 24
        // Animals icons, and "ca" matches cat and cake among others. An empty term matches
        // nothing.
        for (const Icon& icon : icons) {
            if (Lower(icon.category) == term || icon.word.find(term) != std::string::npos)
                hits.push_back(&icon);
        }
    }
    std::string suggestion;
    if (hits.empty() && !term.empty()) {
        // Runs only when nothing matched. The first word within two edits wins, and a later one
        // replaces it only when strictly closer. "hrose" is two edits from "horse" and suggests
        // it.
        int best = 3;
        for (const Icon& icon : icons) {
            const int distance = EditDistance(term, icon.word);
            if (distance < best) {
                best = distance;
                suggestion = icon.word;
            }
        }
    }
    nlohmann::json list = nlohmann::json::array();
    // At most 200 icons are listed; SuggestedKeyword is an empty string when no suggestion was
    // found.
    for (std::size_t i = 0; i < hits.size() && i < 200; ++i) {
        const Icon& icon = *hits[i];
        list.push_back({{"Id", icon.id}, {"SvgUrl", svgUrl(icon)}, {"PngUrl", pngUrl(icon)}, {"Term", icon.word}});
    }
    return nlohmann::json{{"SuggestedKeyword", suggestion}, {"Icons", list}}.dump();
}

std::string IconService::SvgOf(const std::string& id)
{
    const unsigned number = IdNumber(id);
    char colour[8];
    // The colour comes from the id's number, so SvgOf and PngOf agree. For ic0005, 265, 485 and
    // 145 modulo 256 give #09e591.
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", (number * 53) % 256, (number * 97) % 256, (number * 29) % 256);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 48 48\" data-icon=\"" + id
        + "\"><circle cx=\"24\" cy=\"24\" r=\"20\" fill=\"" + colour + "\"/></svg>\n";
}

std::string IconService::PngOf(const Icon& icon)
{
    const unsigned number = IdNumber(icon.id);
    const unsigned char red = static_cast<unsigned char>((number * 53) % 256);
    const unsigned char green = static_cast<unsigned char>((number * 97) % 256);
    const unsigned char blue = static_cast<unsigned char>((number * 29) % 256);
    // An opaque disc (an ellipse in a wide picture) on a clear ground.
    std::string raw;
    // Each row is a filter byte of 0 followed by four bytes per pixel (red, green, blue, alpha).
    // For 64 by 32 that is 32 rows of 257 bytes.
    raw.reserve(static_cast<std::size_t>(icon.height) * (icon.width * 4 + 1));
    const double cx = icon.width / 2.0;
    const double cy = icon.height / 2.0;
    for (int y = 0; y < icon.height; ++y) {
        raw += '\0';
        for (int x = 0; x < icon.width; ++x) {
            const double dx = (x + 0.5 - cx) / cx;
            const double dy = (y + 0.5 - cy) / cy;
            // Coordinates are scaled so half the width and half the height both become 1, which
            // stretches the disc into an ellipse in a wide icon. Pixels outside it get alpha 0.
            const bool inside = dx * dx + dy * dy <= 0.8;
            raw += static_cast<char>(red);
            raw += static_cast<char>(green);
            raw += static_cast<char>(blue);
            raw += static_cast<char>(inside ? 255 : 0);
        }
    }
    // zlib's compress writes the zlib stream that IDAT holds. compressBound is large enough for
    // any input, and packedSize comes back as the real length.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
             static_cast<uLong>(raw.size()));
    packed.resize(packedSize);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutBigEndian(header, static_cast<uint32_t>(icon.width));
    PutBigEndian(header, static_cast<uint32_t>(icon.height));
    // Bit depth 8, colour type 6 (RGBA), and the default compression, filter and interlace
    // methods, matching the four bytes per pixel written above.
    header += std::string("\x08\x06\x00\x00\x00", 5);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", std::string());
    return png;
}

void IconService::setSearchStatus(int status)
{
    std::lock_guard lock(mutex);
    // Any status but 200 makes search answer that status with a short text body.
    searchStatus = status;
}

void IconService::setCategoriesStatus(int status)
{
    std::lock_guard lock(mutex);
    categoriesStatus = status;
}

void IconService::setDownloadStatus(int status)
{
    std::lock_guard lock(mutex);
    downloadStatus = status;
}

void IconService::setDelay(std::chrono::milliseconds value)
{
    std::lock_guard lock(mutex);
    delay = value;
}

void IconService::setSearchBody(std::optional<std::string> body)
{
    std::lock_guard lock(mutex);
    // A set body is sent as is, whether it is valid JSON or not. nullopt goes back to building
    // replies from the term.
    searchBody = std::move(body);
}

void IconService::setCategoriesBody(std::optional<std::string> body)
{
    std::lock_guard lock(mutex);
    categoriesBody = std::move(body);
}

void IconService::setFirstFormFails(bool fails)
{
    std::lock_guard lock(mutex);
    firstFormFails = fails;
}

void IconService::setForeignSvgOrigin(bool foreign)
{
    std::lock_guard lock(mutex);
    foreignSvgOrigin = foreign;
}

void IconService::setIconCount(int count)
{
    std::lock_guard lock(mutex);
    // Zero or less turns the fixed count off and term matching back on.
    iconCount = count;
}

void IconService::setOversizedDownload(bool oversized)
{
    std::lock_guard lock(mutex);
    oversizedDownload = oversized;
}

void IconService::setBearerRequired(bool required)
{
    std::lock_guard lock(mutex);
    bearerRequired = required;
}

void IconService::setBrokenPreviews(std::vector<std::string> ids)
{
    std::lock_guard lock(mutex);
    brokenPreviews = std::move(ids);
}

} // namespace zuvo::backend
