// Referrals and the feedback form of the loopback back end.
#include "FakeBackend.h"
#include "IdentityProvider.h"

#include <httplib.h>
#include <optional>
#include <nlohmann/json.hpp>

namespace zuvo::backend {

namespace {

// The subject of the bearer token the identity service issued, "" without.
std::string Subject(FakeBackend& backend, const httplib::Request& req)
{
    const std::string value = req.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    // rfind at position 0 is a prefix test. It is case-sensitive and needs the space, so "bearer
    // x" or a bare "Bearer" gives "".
    if (value.rfind(prefix, 0) != 0)
        return {};
    // Everything after "Bearer " goes to the identity service as the token, and an empty subject
    // from it means the token is not known.
    return backend.identity().subjectOf(value.substr(prefix.size()));
}

// Exactly {"emails": [strings]}: nothing else, nothing missing.
std::optional<std::vector<std::string>> Emails(const std::string& body)
{
    // This is the non-throwing parse: bad JSON gives a discarded value instead of an exception.
    const auto json = nlohmann::json::parse(body, nullptr, false);
    // The size() != 1 test rejects extra keys, so {"emails":[],"x":1} is answered with 400.
    if (json.is_discarded() || !json.is_object() || json.size() != 1 || !json.contains("emails")
        || !json["emails"].is_array())
        return std::nullopt;
    std::vector<std::string> emails;
    // One non-string entry rejects the whole list. Empty strings pass here and are only skipped
    // when stored.
    for (const auto& entry : json["emails"]) {
        if (!entry.is_string())
            return std::nullopt;
        emails.push_back(entry.get<std::string>());
    }
    return emails;
}

} // namespace

void FakeBackend::setReferralStatus(int status)
{
    std::lock_guard lock(mutex);
    referralStatus = status;
}

void FakeBackend::setReferralDelay(std::chrono::milliseconds delay)
{
    std::lock_guard lock(mutex);
    referralDelay = delay;
}

void FakeBackend::setReferralCutShort(bool cutShort)
{
    std::lock_guard lock(mutex);
    referralCutShort = cutShort;
}

// Returns a copy taken under the lock. An unknown subject gives an empty list without adding a map
// entry.
std::vector<std::string> FakeBackend::referralsOf(const std::string& subject) const
{
    std::lock_guard lock(mutex);
    const auto it = referrals.find(subject);
    return it == referrals.end() ? std::vector<std::string>{} : it->second;
}

void FakeBackend::addReferralRoutes()
{
    http->Post("/api/LicensingServices/ReferToAFriend", [this](const httplib::Request& req, httplib::Response& res) {
        std::chrono::milliseconds delay;
        {
            std::lock_guard lock(mutex);
            delay = referralDelay;
        }
        // The delay comes before any check, so 401 and 400 answers are slowed too.
        interruptibleSleep(delay);
        const std::string subject = Subject(*this, req);
        if (subject.empty()) {
            res.status = 401;
            res.set_content("no valid bearer token", "text/plain");
            return;
        }
        const auto emails = Emails(req.body);
        if (!emails) {
            res.status = 400;
            res.set_content("the body must be {\"emails\": [strings]}", "text/plain");
            return;
        }
        // Held to the end of the handler, so the status, the cut-short flag and the referral map
        // are read and written as one step.
        std::lock_guard lock(mutex);
        res.status = referralStatus;
        if (referralCutShort) {
            // Promises 64 bytes, but the provider returns false at once, so no body arrives, and
            // no referral is stored.
            res.set_content_provider(64, "application/json", [](std::size_t, std::size_t, httplib::DataSink&) {
                return false;
            });
            return;
        }
        // Only a 2xx status stores the emails, appended under the token's subject. Duplicates are
        // kept.
        if (referralStatus >= 200 && referralStatus <= 299) {
            for (const std::string& email : *emails) {
                if (!email.empty())
                    referrals[subject].push_back(email);
            }
        }
        // A 204 gets no body. Every other status, error statuses included, gets "{}".
        if (referralStatus != 204)
            res.set_content("{}", "application/json");
    });
    http->Get("/feedback", [](const httplib::Request&, httplib::Response& res) {
        // FeedbackTitle() fills both the title and the heading. The form has no action, so it
        // posts back to /feedback.
        res.set_content("<!DOCTYPE html><html><head><title>" + FeedbackTitle()
                            + "</title></head><body><h1>" + FeedbackTitle()
                            + "</h1><form method=\"post\"><textarea name=\"feedback\"></textarea>"
                              "<button type=\"submit\">Send</button></form></body></html>",
                        "text/html; charset=utf-8");
    });
}

} // namespace zuvo::backend
