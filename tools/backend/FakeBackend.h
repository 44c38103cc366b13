#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace zuvo::backend {

class IdentityProvider;
class TemplateLibrary;
class IconService;
class TranslationService;

struct RecordedRequest {
    std::string method;
    std::string path;   // without the query
    std::string target; // path and query as sent
    std::string body;
    std::multimap<std::string, std::string> headers; // names in lower case
    int status = 0;     // the status answered
    uint64_t arrival = 0; // the order in which requests came in, from 1

    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
};

// The loopback stand-in for the web back end. Tests start it in-process on a
// free port; the demo runs it as the zuvo-backend program. Every request is
// recorded.
// Records every request the server answers through record. A request is
// recorded once answered but numbered on arrival, so that a list kept with
// InsertInArrivalOrder never shows a request sent after another's answer
// before it, however late the first thread logs.
void RecordRequests(httplib::Server& server, std::function<void(RecordedRequest)> record);
void InsertInArrivalOrder(std::vector<RecordedRequest>& list, RecordedRequest request);

class FakeBackend {
public:
    FakeBackend();
    ~FakeBackend();
    FakeBackend(const FakeBackend&) = delete;
    FakeBackend& operator=(const FakeBackend&) = delete;

    // Binds to host:port (0 picks a free port) and serves on a thread of its
    // own. Returns the port, or -1 when binding failed.
    int start(const std::string& host = "127.0.0.1", int port = 0);
    void stop();
    int port() const { return boundPort; }
    // "http://host:port", no trailing slash.
    std::string baseUrl() const;

    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requestsTo(const std::string& path) const;
    void clearRequests();
    // Waits until a request to path has been answered; false on time-out.
    bool waitForRequest(const std::string& path, std::chrono::milliseconds timeout);

    // Connectivity test addresses: "/connectivity/ipv4" and "/connectivity/ipv6".
    std::string connectivityUrls() const;
    void setConnectivity(int ipv4Status, int ipv6Status);
    void setConnectivityDelay(std::chrono::milliseconds ipv4Delay, std::chrono::milliseconds ipv6Delay);

    // Remote logging: "/api/LoggingService/Log" takes a record and answers
    // 200. While held, requests wait unanswered (a hanging service) until
    // released or the server stops.
    void holdLogging();
    void releaseLogging();
    // Logging requests waiting unanswered right now.
    int heldLoggingRequests() const;

    // "/api/Redirect" (GET or POST) answers with status and "Location:
    // location"; 404 while no location is set. Where the redirect leads is
    // the test's choice, never the request's.
    void setRedirect(const std::string& location, int status = 302);

    // The identity service ("/tfp/<tenant>/<policy>/oauth2/v2.0/...").
    IdentityProvider& identity();
    // The icon service ("/api/Icons/...", "/icons/previews/...").
    IconService& icons();
    // The translation and generative-text services ("/api/Translation/...",
    // "/api/GPT/...").
    TranslationService& translation();

    // Updates: "/ReleaseNotes/CheckForUpdate" answers with updateStatus (200
    // by default); "/macos/zuvoInstaller.pkg" serves the installer's bytes
    // with its status.
    void setUpdateCheckStatus(int status);
    void setInstaller(const std::string& bytes, int status = 200);
    // The installer's reply promises all its bytes but the connection closes
    // after the first half (a download cut off midway).
    void setInstallerCutShort(bool cutShort);
    // The installer's address at this back end.
    std::string installerUrl() const;

    // Release notes: "/ReleaseNotes/Retrieve?fromVersion=...&OS=..." answers
    // a small page, titled "Release notes", listing the versions after
    // fromVersion; 400 without fromVersion.
    static std::string ReleaseNotesTitle() { return "Release notes"; }

    // "/files/<name>" (GET) answers what was set for name, after its delay;
    // 404 for a name never set. For pictures and other plain downloads.
    struct FileReply {
        int status = 200;
        std::string body;
        std::string contentType = "image/png";
        std::chrono::milliseconds delay{0};
        // Declares the whole length, sends half, then drops the connection.
        bool cutShort = false;
    };
    void setFile(const std::string& name, FileReply reply);
    std::string fileUrl(const std::string& name) const { return baseUrl() + "/files/" + name; }

    // The template library: the search server on a port of its own and the
    // bookmark service here.
    TemplateLibrary& templates();
    // The search server's address, "http://host:port".
    std::string searchServerUrl() const;

    // Referrals: POST "/api/LicensingServices/ReferToAFriend" answers 401
    // without a bearer token the identity service issued, 400 unless the
    // body is exactly {"emails": [strings]}, else referralStatus (200 by
    // default) after referralDelay; with referralCutShort the reply promises
    // a body and the connection closes before it. The non-empty addresses of
    // each accepted referral are kept under the user's subject.
    void setReferralStatus(int status);
    void setReferralDelay(std::chrono::milliseconds delay);
    void setReferralCutShort(bool cutShort);
    std::vector<std::string> referralsOf(const std::string& subject) const;
    // "/feedback" (GET): the feedback form, a small page.
    static std::string FeedbackTitle() { return "Share your feedback"; }

    httplib::Server& server();

    // Sleeps for delay, or less when the server stops meanwhile.
    void interruptibleSleep(std::chrono::milliseconds delay);

private:
    void record(RecordedRequest request);
    void addConnectivityRoutes();
    void addLoggingRoutes();
    void addUpdateRoutes();

    void addReleaseNotesRoutes();
    void addRedirectRoutes();
    void addFileRoutes();
    void addReferralRoutes();

    std::unique_ptr<httplib::Server> http;
    std::thread serveThread;
    int boundPort = -1;
    std::string boundHost;

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<RecordedRequest> recorded; // in the order of arrival
    bool stopping = false;

    int ipv4Status = 200;
    int ipv6Status = 200;
    std::chrono::milliseconds ipv4Delay{0};
    std::chrono::milliseconds ipv6Delay{0};
    bool loggingHeld = false;
    int loggingWaiting = 0;
    int updateStatus = 200;
    int installerStatus = 200;
    std::string installerBytes = "zuvo installer package";
    bool installerCutShort = false;
    std::string redirectLocation;
    int redirectStatus = 302;
    std::unique_ptr<IdentityProvider> identityProvider;
    std::unique_ptr<TemplateLibrary> templateLibrary;
    std::unique_ptr<IconService> iconService;
    std::unique_ptr<TranslationService> translationService;
    std::map<std::string, FileReply> files;
    int referralStatus = 200;
    std::chrono::milliseconds referralDelay{0};
    bool referralCutShort = false;
    std::map<std::string, std::vector<std::string>> referrals;
};

} // namespace zuvo::backend
