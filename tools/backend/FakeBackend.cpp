/*
 * Runs an in-process HTTP server whose routes answer as tests script them, and records every
 * answered request in arrival order. The constructor hooks recording into the server, registers
 * this file's routes, and creates the identity, template, icon and translation services, which add
 * their own routes to the same server. start() binds and serves on serveThread; stop() ends it.
 * One mutex guards all scripted settings and the recorded list. The condition variable changed
 * wakes waiters when a request is recorded, when logging is released, or when the server stops.
 */
#include "FakeBackend.h"

#include "IconService.h"
#include "TranslationService.h"
#include "IdentityProvider.h"
#include "TemplateLibrary.h"

#include <httplib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace zuvo::backend {

namespace {

// The order in which requests came in, over every loopback server.
std::atomic<uint64_t> arrivals{0};

// A per-thread slot that carries a request's arrival number from the pre-routing handler to the
// logger, both of which httplib runs on the same worker thread. Each new request on that thread
// overwrites it.
uint64_t& ArrivalOfThisThread()
{
    thread_local uint64_t arrival = 0;
    return arrival;
}

// Header names are stored and looked up through this, so header("Content-Type") finds a header
// sent as "content-type".
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Text placed in a page, with the characters that mean something in HTML
// written as references.
std::string HtmlEscaped(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// A dotted version's numbers, missing or unreadable parts as 0.
std::array<long, 4> VersionNumbers(const std::string& text)
{
    // Reads at most four parts: "1.4" gives {1,4,0,0} and "1.x" gives {1,0,0,0}. Comparing the
    // arrays with > therefore orders versions part by part.
    std::array<long, 4> numbers{};
    std::istringstream parts(text);
    std::string part;
    for (std::size_t i = 0; i < numbers.size() && std::getline(parts, part, '.'); ++i)
        numbers[i] = std::strtol(part.c_str(), nullptr, 10);
    return numbers;
}

struct ReleaseNote {
    const char* version;
    const char* notes;
};

constexpr ReleaseNote ReleaseNotes[] = {
    {"1.2.0.0", "Matrix alignment keeps groups together."},
    {"1.3.0.0", "The command search bar ranks recent commands first."},
    {"1.4.0.0", "Add and remove table rows and columns from the keyboard."},
    {"1.4.2.0", "Release notes open after an update."},
};

} // namespace

std::string RecordedRequest::header(const std::string& name) const
{
    // The name is lowered to match the stored keys. A missing header and one sent empty both give
    // an empty string; hasHeader tells them apart.
    auto it = headers.find(Lower(name));
    return it == headers.end() ? std::string() : it->second;
}

bool RecordedRequest::hasHeader(const std::string& name) const
{
    return headers.count(Lower(name)) > 0;
}

void RecordRequests(httplib::Server& server, std::function<void(RecordedRequest)> record)
{
    // Routing and logging of one request run on the same thread, so the
    // number drawn on arrival reaches the log entry written once answered.
    server.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        // The counter is incremented before it is read, so the first request is numbered 1.
        // Returning Unhandled lets normal routing go on.
        ArrivalOfThisThread() = ++arrivals;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.set_logger([record = std::move(record)](const httplib::Request& req, const httplib::Response& res) {
        RecordedRequest request;
        request.arrival = ArrivalOfThisThread();
        request.method = req.method;
        request.path = req.path;
        request.target = req.target;
        request.body = req.body;
        for (const auto& [name, value] : req.headers)
            request.headers.emplace(Lower(name), value);
        request.status = res.status;
        record(std::move(request));
    });
}

void InsertInArrivalOrder(std::vector<RecordedRequest>& list, RecordedRequest request)
{
    // upper_bound finds the first entry that arrived later, which keeps the list sorted by
    // arrival: inserting arrival 2 into [1, 3] places it between them.
    const auto later = std::upper_bound(list.begin(), list.end(), request.arrival,
                                        [](uint64_t arrival, const RecordedRequest& r) { return arrival < r.arrival; });
    list.insert(later, std::move(request));
}

FakeBackend::FakeBackend()
    : http(std::make_unique<httplib::Server>())
{
    RecordRequests(*http, [this](RecordedRequest request) { record(std::move(request)); });
    // One request per connection: a kept-alive connection would hold stop()
    // for the whole keep-alive time-out.
    http->set_keep_alive_max_count(1);
    addConnectivityRoutes();
    addLoggingRoutes();
    addUpdateRoutes();
    // The services created from here on add their routes to the same server and receive this
    // object; the icon service, for one, uses its baseUrl, identity lookups and
    // interruptibleSleep.
    identityProvider = std::make_unique<IdentityProvider>(*this, *http);
    addReleaseNotesRoutes();
    addRedirectRoutes();
    addFileRoutes();
    addReferralRoutes();
    templateLibrary = std::make_unique<TemplateLibrary>(*this, *http);
    iconService = std::make_unique<IconService>(*this, *http);
    translationService = std::make_unique<TranslationService>(*this, *http);
}

FakeBackend::~FakeBackend()
{
    stop();
}

int FakeBackend::start(const std::string& host, int port)
{
    boundHost = host;
    // With port 0, bind_to_any_port picks a free port and returns it, or -1. With a fixed port,
    // the port itself is kept on success and -1 on failure.
    boundPort = port == 0 ? http->bind_to_any_port(host) : (http->bind_to_port(host, port) ? port : -1);
    if (boundPort < 0)
        return -1;
    // The socket listens from here on; connections queue until the accept
    // loop runs.
    serveThread = std::thread([this] { http->listen_after_bind(); });
    // If the template library fails to start, start() returns -1 while the serving thread is
    // already running; stop() or the destructor ends that thread.
    if (templateLibrary->start(host) < 0)
        return -1;
    // A stop() before the accept loop runs would be lost and the loop would
    // then never end: return only once it runs.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Gives up after five seconds and still returns the port, whether or not the accept loop has
    // begun.
    while (!http->is_running() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return boundPort;
}

void FakeBackend::stop()
{
    {
        // stopping is set and announced first, so handlers sleeping in interruptibleSleep or held
        // by the logging route return. The server's stop and the join below then do not wait out
        // their delays.
        std::lock_guard lock(mutex);
        stopping = true;
        changed.notify_all();
    }
    if (http)
        http->stop();
    if (serveThread.joinable())
        serveThread.join();
    if (templateLibrary)
        templateLibrary->stop();
}

std::string FakeBackend::baseUrl() const
{
    return "http://" + boundHost + ":" + std::to_string(boundPort);
}

TemplateLibrary& FakeBackend::templates()
{
    return *templateLibrary;
}

std::string FakeBackend::searchServerUrl() const
{
    return templateLibrary->searchUrl();
}

IdentityProvider& FakeBackend::identity()
{
    return *identityProvider;
}

TranslationService& FakeBackend::translation()
{
    return *translationService;
}

IconService& FakeBackend::icons()
{
    return *iconService;
}

httplib::Server& FakeBackend::server()
{
    return *http;
}

void FakeBackend::record(RecordedRequest request)
{
    std::lock_guard lock(mutex);
    InsertInArrivalOrder(recorded, std::move(request));
    changed.notify_all();
}

std::vector<RecordedRequest> FakeBackend::requests() const
{
    std::lock_guard lock(mutex);
    // Returns a copy, so callers can read it while new requests keep arriving.
    return recorded;
}

std::vector<RecordedRequest> FakeBackend::requestsTo(const std::string& path) const
{
    std::lock_guard lock(mutex);
    std::vector<RecordedRequest> matching;
    for (const auto& request : recorded) {
        // Matches the path without its query, so "/x?a=1" counts as "/x".
        if (request.path == path)
            matching.push_back(request);
    }
    return matching;
}

void FakeBackend::clearRequests()
{
    std::lock_guard lock(mutex);
    // The arrival counter is not reset, so numbers keep rising across clears.
    recorded.clear();
}

bool FakeBackend::waitForRequest(const std::string& path, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex);
    // The predicate scans the whole list, so a matching request recorded before this call returns
    // true at once. Call clearRequests first to wait for a new one.
    return changed.wait_for(lock, timeout, [&] {
        return std::any_of(recorded.begin(), recorded.end(), [&](const auto& r) { return r.path == path; });
    });
}

void FakeBackend::interruptibleSleep(std::chrono::milliseconds delay)
{
    std::unique_lock lock(mutex);
    // Other notifications wake the wait, but the predicate sends it back to sleep until the delay
    // ends or stopping is set.
    changed.wait_for(lock, delay, [&] { return stopping; });
}

std::string FakeBackend::connectivityUrls() const
{
    return baseUrl() + "/connectivity/ipv4," + baseUrl() + "/connectivity/ipv6";
}

void FakeBackend::setConnectivity(int ipv4, int ipv6)
{
    std::lock_guard lock(mutex);
    ipv4Status = ipv4;
    ipv6Status = ipv6;
}

void FakeBackend::setConnectivityDelay(std::chrono::milliseconds ipv4, std::chrono::milliseconds ipv6)
{
    std::lock_guard lock(mutex);
    ipv4Delay = ipv4;
    ipv6Delay = ipv6;
}

void FakeBackend::addConnectivityRoutes()
{
    auto answer = [this](bool ipv4) {
        return [this, ipv4](const httplib::Request&, httplib::Response& res) {
            int status;
            std::chrono::milliseconds delay;
            {
                std::lock_guard lock(mutex);
                // Status and delay are copied under the lock and the sleep runs without it, so
                // setters and other requests are not blocked meanwhile. The body is the same
                // whatever status is set.
                status = ipv4 ? ipv4Status : ipv6Status;
                delay = ipv4 ? ipv4Delay : ipv6Delay;
            }
            if (delay.count() > 0)
                interruptibleSleep(delay);
            res.status = status;
            res.set_content(ipv4 ? "127.0.0.1\n" : "::1\n", "text/plain");
        };
    };
    http->Get("/connectivity/ipv4", answer(true));
    http->Get("/connectivity/ipv6", answer(false));
}

void FakeBackend::holdLogging()
{
    std::lock_guard lock(mutex);
    loggingHeld = true;
}

void FakeBackend::releaseLogging()
{
    std::lock_guard lock(mutex);
    loggingHeld = false;
    // Wakes held logging requests so they re-check loggingHeld and answer.
    changed.notify_all();
}

int FakeBackend::heldLoggingRequests() const
{
    std::lock_guard lock(mutex);
    return loggingWaiting;
}

void FakeBackend::addLoggingRoutes()
{
    http->Post("/api/LoggingService/Log", [this](const httplib::Request&, httplib::Response& res) {
        {
            std::unique_lock lock(mutex);
            // The count stays raised while the request waits, which is what heldLoggingRequests
            // reports. wait releases the mutex while sleeping and returns on release or stop.
            ++loggingWaiting;
            changed.wait(lock, [this] { return !loggingHeld || stopping; });
            --loggingWaiting;
        }
        res.status = 200;
    });
}

void FakeBackend::setRedirect(const std::string& location, int status)
{
    std::lock_guard lock(mutex);
    redirectLocation = location;
    redirectStatus = status;
}

void FakeBackend::addRedirectRoutes()
{
    auto redirect = [this](const httplib::Request&, httplib::Response& res) {
        std::lock_guard lock(mutex);
        if (redirectLocation.empty()) {
            res.status = 404;
            return;
        }
        res.set_redirect(redirectLocation, redirectStatus);
    };
    http->Get("/api/Redirect", redirect);
    http->Post("/api/Redirect", redirect);
}

void FakeBackend::setFile(const std::string& name, FileReply reply)
{
    std::lock_guard lock(mutex);
    files[name] = std::move(reply);
}

void FakeBackend::addFileRoutes()
{
    // The capture takes everything after "/files/", slashes included, and must equal a name given
    // to setFile exactly.
    http->Get(R"(/files/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        FileReply reply;
        {
            std::lock_guard lock(mutex);
            auto it = files.find(req.matches[1].str());
            if (it == files.end()) {
                res.status = 404;
                res.set_content("no such file", "text/plain");
                return;
            }
            reply = it->second;
        }
        if (reply.delay.count() > 0)
            interruptibleSleep(reply.delay);
        res.status = reply.status;
        if (reply.cutShort) {
            // The declared length is the whole body, but the first call writes only half, rounded
            // down (11 bytes gives 5). The next call, at offset 5, returns false, which ends the
            // response short of its length.
            res.set_content_provider(reply.body.size(), reply.contentType,
                                     [body = reply.body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (offset == 0) {
                                             sink.write(body.data(), body.size() / 2);
                                             return true;
                                         }
                                         // The half is read before the drop,
                                         // not taken together with it.
                                         std::this_thread::sleep_for(std::chrono::milliseconds(50));
                                         return false;
                                     });
            return;
        }
        res.set_content(reply.body, reply.contentType);
    });
}

void FakeBackend::addReleaseNotesRoutes()
{
    http->Get("/ReleaseNotes/Retrieve", [](const httplib::Request& req, httplib::Response& res) {
        if (!req.has_param("fromVersion")) {
            res.status = 400;
            res.set_content("fromVersion is missing", "text/plain");
            return;
        }
        const std::string from = req.get_param_value("fromVersion");
        // Without OS the page says "For any system". fromVersion and OS come from the request and
        // are escaped; the note texts are constants inserted as they are.
        const std::string os = req.has_param("OS") ? req.get_param_value("OS") : "any system";
        std::string items;
        for (const ReleaseNote& note : ReleaseNotes) {
            if (VersionNumbers(note.version) > VersionNumbers(from))
                items += std::string("<li><b>") + note.version + "</b>: " + note.notes + "</li>\n";
        }
        if (items.empty())
            items = "<li>Nothing new since this version.</li>\n";
        const std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + ReleaseNotesTitle()
            + "</title></head>\n<body style=\"font-family: sans-serif\"><h1>What is new since " + HtmlEscaped(from)
            + "</h1>\n<p>For " + HtmlEscaped(os) + "</p>\n<ul>\n" + items + "</ul></body></html>\n";
        res.set_content(page, "text/html; charset=utf-8");
    });
}

} // namespace zuvo::backend
