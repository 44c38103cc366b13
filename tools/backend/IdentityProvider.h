#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace httplib {
class Server;
struct Response;
}

namespace zuvo::backend {

class FakeBackend;

// The loopback identity service: a B2C-style tenant whose authorities are
// "<base>/tfp/<tenant>/<policy>". Its authorize endpoint answers with a small
// sign-in page or, when scripted, at once; its token endpoint redeems
// single-use codes (checking PKCE) and rotating refresh tokens and issues ID
// tokens with configurable claims.
class IdentityProvider {
public:
    // What the authorize endpoint does with a request.
    enum class Outcome {
        Page,           // shows the sign-in page, whose buttons choose one of the below
        Approve,        // redirects with a code
        Cancel,         // redirects with the service's cancellation error
        ForgotPassword, // redirects with the forgotten-password error (AADB2C90118)
        ServerError,    // redirects with a server error
    };

    IdentityProvider(FakeBackend& backend, httplib::Server& server);

    // For the sign-in policies and for the password-reset policy ("b2c_1_reset").
    void setOutcome(Outcome outcome);
    void setResetOutcome(Outcome outcome);
    // A state other than the request's in every redirect; "" for the right one.
    void setStateOverride(const std::string& state);
    // The access tokens' lifetime (expires_in).
    void setTokenLifetime(std::chrono::seconds lifetime);
    // The token endpoint answers after this delay.
    void setTokenDelay(std::chrono::milliseconds delay);
    // Claims of every ID token about the user (name, given_name, family_name,
    // emails, ...), replacing the default user's.
    void setUserClaims(const nlohmann::json& claims);
    // Merged into every ID token last, as a JSON merge patch (null removes a
    // claim): a wrong "aud", a past "exp", another "nonce".
    void setIdTokenPatch(const nlohmann::json& patch);
    // The refresh-token grant's reply carries no ID token.
    void setOmitIdTokenOnRefresh(bool omit);
    // Every token request is answered with this OAuth error reply (status
    // and "error"); status 0 answers normally again.
    void setTokenError(int status, const std::string& error);
    // Every refresh token issued so far stops working.
    void revokeRefreshTokens();
    // Token replies go out one byte per interval behind their full length,
    // each byte soon enough for any inactivity time-out; a zero interval
    // answers at once again. A refresh token is spent only once the whole
    // reply has gone out.
    void setTokenTrickle(std::chrono::milliseconds interval);
    // Trickled replies whose client hung up before the last byte.
    int tricklesAbandoned() const;
    // The subject ("sub") of the user an access token was issued to; "" for
    // a token this service never issued.
    std::string subjectOf(const std::string& accessToken) const;

    // Token requests that have arrived, answered or not.
    int tokenRequestsReceived() const;
    int codeGrants() const;
    int refreshGrants() const;
    // The policies of the authorize requests, in order.
    std::vector<std::string> authorizePolicies() const;

    static std::string Sha256Base64Url(const std::string& text);

private:
    struct Transaction {
        std::string tenant;
        std::string policy;
        std::string clientId;
        std::string redirectUri;
        std::string state;
        std::string nonce;
        std::string challenge;
        std::string scope;
    };
    struct Grant {
        std::string policy;
        std::string clientId;
        std::string scope;
    };

    std::string finish(const Transaction& transaction, Outcome outcome);
    // Sends a token reply, trickled when asked; spentRefreshToken (if any)
    // is forgotten once the reply has gone out whole. Called with mutex held.
    void sendTokenReply(httplib::Response& res, const nlohmann::json& reply, const std::string& spentRefreshToken);
    std::string idToken(const std::string& tenant, const Grant& grant, const std::string& nonce);
    nlohmann::json issueTokens(const std::string& tenant, const Grant& grant, const std::string& nonce, bool withIdToken);

    FakeBackend& backend;
    mutable std::mutex mutex;
    Outcome signInOutcome = Outcome::Page;
    Outcome resetOutcome = Outcome::Page;
    std::string stateOverride;
    std::chrono::seconds tokenLifetime{3600};
    std::chrono::milliseconds tokenDelay{0};
    nlohmann::json userClaims;
    nlohmann::json idTokenPatch;
    bool omitIdTokenOnRefresh = false;
    int tokenErrorStatus = 0;
    std::string tokenError;
    std::map<std::string, Transaction> transactions;
    std::map<std::string, Transaction> codes;
    std::map<std::string, Grant> refreshTokens;
    int tokenRequestCount = 0;
    int codeGrantCount = 0;
    int refreshGrantCount = 0;
    std::chrono::milliseconds trickleInterval{0};
    int trickleAbandonedCount = 0;
    std::map<std::string, std::string> accessTokenSubjects;
    std::vector<std::string> policies;
};

} // namespace zuvo::backend
