/*
 * Serves the loopback identity service's HTTP routes. The authorize endpoint checks a PKCE sign-in
 * request, then either redirects at once or shows a page whose links lead to /identity/decide. The
 * token endpoint redeems codes and refresh tokens. State moves through maps guarded by one mutex:
 * a pending page request waits in transactions under a tx- id, finish turns it into an entry in
 * codes, and each successful grant calls issueTokens, which records a new rotating refresh token
 * and the subject of the access token. The setters shape later requests, and the counters report
 * what has arrived.
 */
#include "IdentityProvider.h"

#include "FakeBackend.h"

#include <httplib.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cctype>
#include <random>

namespace zuvo::backend {

namespace {

// Encodes bytes as unpadded Base64url: every 3 bytes give 4 characters, a trailing single byte
// gives 2 and a trailing pair gives 3. So 24 random bytes give 32 characters, and a 32-byte
// SHA-256 digest gives 10 groups plus a pair, 43 characters.
std::string Base64Url(const std::string& bytes)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    std::size_t i = 0;
    // The test i + 2 < size takes whole groups only, leaving i at the start of a 0-, 1- or 2-byte
    // remainder.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8)
            | static_cast<unsigned char>(bytes[i + 2]);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += alphabet[v & 63];
    }
    // The remainder is zero-filled in the low bits and no '=' is appended, the unpadded form that
    // PKCE challenges and JWT segments use.
    if (i + 1 == bytes.size()) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
    } else if (i + 2 == bytes.size()) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
    }
    return out;
}

// Returns prefix plus 32 Base64url characters built from 24 bytes, the low byte of each draw from
// one shared engine seeded once. The static mutex serialises draws from concurrent handlers.
std::string RandomToken(const char* prefix)
{
    static std::mutex mutex;
    static std::mt19937_64 engine{std::random_device{}()};
    std::lock_guard lock(mutex);
    std::string bytes(24, '\0');
    for (char& c : bytes)
        c = static_cast<char>(engine() & 0xFF);
    return prefix + Base64Url(bytes);
}

// Percent-encodes everything except letters, digits and -_.~ in upper-case hex, so a space becomes
// %20, and tokens and error descriptions fit in a query string.
std::string UrlEncode(const std::string& text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Lower-cases byte by byte so that policy names compare regardless of case, e.g. B2C_1_Reset
// matches b2c_1_reset.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Writes an OAuth-style JSON error with error and error_description fields; the status defaults to
// 400.
void OAuthError(httplib::Response& res, const std::string& error, const std::string& description, int status = 400)
{
    res.status = status;
    res.set_content(nlohmann::json{{"error", error}, {"error_description", description}}.dump(), "application/json");
}

constexpr const char* DefaultSubject = "00000000-0000-4000-8000-00000000ada1";

const nlohmann::json DefaultUser = {
    {"name", "Ada Lovelace"},
    {"given_name", "Ada"},
    {"family_name", "Lovelace"},
    {"emails", {"ada@example.com"}},
};

} // namespace

// PKCE S256 transform: the SHA-256 of the text, Base64url without padding, always 43 characters;
// the token endpoint compares it with the stored code_challenge.
std::string IdentityProvider::Sha256Base64Url(const std::string& text)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    return Base64Url(std::string(reinterpret_cast<const char*>(digest), sizeof digest));
}

IdentityProvider::IdentityProvider(FakeBackend& backend, httplib::Server& server)
    : backend(backend), userClaims(DefaultUser)
{
    // The tenant and policy come from the path captures, and everything else from the query.
    server.Get(R"(/tfp/([^/]+)/([^/]+)/oauth2/v2\.0/authorize)", [this](const httplib::Request& req, httplib::Response& res) {
        Transaction transaction;
        transaction.tenant = req.matches[1];
        transaction.policy = req.matches[2];
        transaction.clientId = req.get_param_value("client_id");
        transaction.redirectUri = req.get_param_value("redirect_uri");
        transaction.state = req.get_param_value("state");
        transaction.nonce = req.get_param_value("nonce");
        transaction.challenge = req.get_param_value("code_challenge");
        transaction.scope = req.get_param_value("scope");
        // Only a code flow with an S256 challenge, a client id and a redirect address is accepted.
        // Anything else gets an HTML 400 with no redirect and is not added to policies.
        if (transaction.clientId.empty() || transaction.redirectUri.empty() || req.get_param_value("response_type") != "code"
            || transaction.challenge.empty() || req.get_param_value("code_challenge_method") != "S256") {
            res.status = 400;
            res.set_content("<html><body><h1>Bad sign-in request</h1></body></html>", "text/html");
            return;
        }
        std::lock_guard lock(mutex);
        policies.push_back(transaction.policy);
        // The reset policy, in any letter case, follows resetOutcome; every other policy follows
        // signInOutcome.
        const Outcome outcome = Lower(transaction.policy) == "b2c_1_reset" ? resetOutcome : signInOutcome;
        if (outcome != Outcome::Page) {
            res.set_redirect(finish(transaction, outcome), 302);
            return;
        }
        // The page's request waits in transactions under a tx- id carried by its links.
        // /identity/decide does not erase the entry, so following a link again issues a fresh
        // code.
        const std::string id = RandomToken("tx-");
        transactions[id] = transaction;
        const bool reset = Lower(transaction.policy) == "b2c_1_reset";
        const std::string decide = "/identity/decide?tx=" + UrlEncode(id) + "&action=";
        std::string page = "<!doctype html><html><head><meta charset=\"utf-8\"><title>";
        page += reset ? "Reset your password" : "Sign in";
        page += "</title></head><body style=\"font-family: sans-serif; margin: 2em\"><h1>";
        page += reset ? "Reset your password" : "Sign in to zuvo";
        page += "</h1><p>Signing in as " + userClaims.value("name", std::string("the test user")) + ".</p>";
        page += "<p><a id=\"approve\" href=\"" + decide + "approve\">" + (reset ? "Set a new password" : "Sign in") + "</a></p>";
        // The reset page offers no forgotten-password link.
        if (!reset)
            page += "<p><a id=\"forgot\" href=\"" + decide + "forgot\">Forgot your password?</a></p>";
        page += "<p><a id=\"cancel\" href=\"" + decide + "cancel\">Cancel</a></p></body></html>";
        res.set_content(page, "text/html");
    });

    server.Get("/identity/decide", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string action = req.get_param_value("action");
        std::lock_guard lock(mutex);
        auto it = transactions.find(req.get_param_value("tx"));
        if (it == transactions.end()) {
            res.status = 400;
            res.set_content("<html><body><h1>This sign-in has ended</h1></body></html>", "text/html");
            return;
        }
        // Any action other than approve or forgot, including a missing one, counts as a cancel.
        const Outcome outcome = action == "approve" ? Outcome::Approve
            : action == "forgot"                    ? Outcome::ForgotPassword
                                                    : Outcome::Cancel;
        res.set_redirect(finish(it->second, outcome), 302);
    });

    server.Post(R"(/tfp/([^/]+)/([^/]+)/oauth2/v2\.0/token)", [this](const httplib::Request& req, httplib::Response& res) {
        std::chrono::milliseconds delay;
        {
            std::lock_guard lock(mutex);
            ++tokenRequestCount;
            delay = tokenDelay;
        }
        if (delay.count() > 0)
            this->backend.interruptibleSleep(delay);
        const std::string tenant = req.matches[1];
        const std::string grantType = req.get_param_value("grant_type");
        std::lock_guard lock(mutex);
        // An injected error answers every grant type; it is checked after the delay and before any
        // code or refresh token is consumed.
        if (tokenErrorStatus != 0) {
            OAuthError(res, tokenError, "AADB2C90000: The request was not completed (" + tokenError + ").", tokenErrorStatus);
            return;
        }
        if (grantType == "authorization_code") {
            ++codeGrantCount;
            auto it = codes.find(req.get_param_value("code"));
            if (it == codes.end()) {
                OAuthError(res, "invalid_grant", "AADB2C90080: The provided grant has expired. Please re-authenticate and try again.");
                return;
            }
            // A code is redeemed once, whatever the outcome.
            const Transaction transaction = it->second;
            codes.erase(it);
            // Client id and redirect address must match the authorize request exactly. The tokens
            // take their tenant and policy from that request, not from this URL.
            if (req.get_param_value("client_id") != transaction.clientId
                || req.get_param_value("redirect_uri") != transaction.redirectUri) {
                OAuthError(res, "invalid_grant", "AADB2C90079: The code was issued to another client or redirect address.");
                return;
            }
            // The verifier's S256 hash must equal the stored challenge; on a mismatch the code is
            // still gone, since it was erased above.
            if (Sha256Base64Url(req.get_param_value("code_verifier")) != transaction.challenge) {
                OAuthError(res, "invalid_grant", "AADB2C90183: The supplied code_verifier is invalid.");
                return;
            }
            sendTokenReply(res,
                           issueTokens(transaction.tenant, {transaction.policy, transaction.clientId, transaction.scope},
                                       transaction.nonce, true),
                           std::string());
            return;
        }
        if (grantType == "refresh_token") {
            ++refreshGrantCount;
            auto it = refreshTokens.find(req.get_param_value("refresh_token"));
            // A refresh token counts only for the client it was issued to; any other client gets
            // the same revoked-grant error as an unknown token.
            if (it == refreshTokens.end() || it->second.clientId != req.get_param_value("client_id")) {
                OAuthError(res, "invalid_grant", "AADB2C90129: The provided grant has been revoked. Please reauthenticate and try again.");
                return;
            }
            // Rotating: the old refresh token is spent.
            const Grant grant = it->second;
            // issueTokens inserts the new refresh token into the same std::map, which leaves it
            // valid, so it->first still names the old token for sendTokenReply to erase. Here the
            // tenant is the URL's and no nonce is passed.
            sendTokenReply(res, issueTokens(tenant, grant, std::string(), !omitIdTokenOnRefresh), it->first);
            return;
        }
        OAuthError(res, "unsupported_grant_type", "AADB2C90086: The supplied grant_type is not supported.");
    });
}

void IdentityProvider::sendTokenReply(httplib::Response& res, const nlohmann::json& reply,
                                      const std::string& spentRefreshToken)
{
    const std::string body = reply.dump();
    // Without a trickle, the reply is set whole and the old refresh token is dropped at once,
    // still under the caller's lock.
    if (trickleInterval.count() == 0) {
        if (!spentRefreshToken.empty())
            refreshTokens.erase(spentRefreshToken);
        res.set_content(body, "application/json");
        return;
    }
    const auto interval = trickleInterval;
    // httplib calls the provider again with a growing offset until body.size() bytes are out, and
    // each call writes one byte. body and interval are captured by value, so a later setter call
    // cannot change a reply already in flight.
    res.set_content_provider(
        body.size(), "application/json",
        [this, body, interval, spentRefreshToken](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            // A failed write means the client left: the abandonment is counted and the spent
            // refresh token stays valid. The provider runs after the handler has returned, so it
            // takes mutex itself.
            if (!sink.write(body.data() + offset, 1)) {
                std::lock_guard lock(mutex);
                ++trickleAbandonedCount;
                return false;
            }
            // After the last byte there is no sleep, and only now is the old refresh token erased.
            if (offset + 1 == body.size()) {
                std::lock_guard lock(mutex);
                if (!spentRefreshToken.empty())
                    refreshTokens.erase(spentRefreshToken);
                return true;
            }
            backend.interruptibleSleep(interval);
            return true;
        });
}

std::string IdentityProvider::finish(const Transaction& transaction, Outcome outcome)
{
    // A non-empty stateOverride replaces the request's state in every redirect, error redirects
    // included.
    const std::string state = "&state=" + UrlEncode(stateOverride.empty() ? transaction.state : stateOverride);
    const char separator = transaction.redirectUri.find('?') == std::string::npos ? '?' : '&';
    std::string location = transaction.redirectUri + separator;
    switch (outcome) {
    case Outcome::Approve:
    // The code stores the whole transaction, so the token endpoint can check client, redirect
    // address and challenge.
    case Outcome::Page: {
        const std::string code = RandomToken("code-");
        codes[code] = transaction;
        return location + "code=" + UrlEncode(code) + state;
    }
    case Outcome::Cancel:
        return location + "error=access_denied&error_description="
            + UrlEncode("AADB2C90091: The user has cancelled entering self-asserted information.") + state;
    case Outcome::ForgotPassword:
        return location + "error=access_denied&error_description="
            + UrlEncode("AADB2C90118: The user has forgotten their password.") + state;
    // ServerError falls through to the server_error redirect below.
    case Outcome::ServerError:
        break;
    }
    return location + "error=server_error&error_description="
        + UrlEncode("AADB2C90000: The service could not complete the sign-in.") + state;
}

// Builds a JWT-shaped ID token from a header naming RS256, the claims, and a fixed text in place
// of a signature, each Base64url-encoded and joined by dots.
std::string IdentityProvider::idToken(const std::string& tenant, const Grant& grant, const std::string& nonce)
{
    // The claims are valid from now for 3600 seconds, whatever setTokenLifetime holds.
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    nlohmann::json claims = {
        {"iss", backend.baseUrl() + "/tfp/" + tenant + "/" + grant.policy + "/v2.0/"},
        {"sub", DefaultSubject},
        {"aud", grant.clientId},
        {"iat", now},
        {"nbf", now},
        {"exp", now + 3600},
        {"tfp", grant.policy},
    };
    if (!nonce.empty())
        claims["nonce"] = nonce;
    // User claims overwrite same-named standard claims, so a sub among them replaces
    // DefaultSubject; the patch then overwrites both.
    claims.update(userClaims);
    if (!idTokenPatch.is_null())
        claims.merge_patch(idTokenPatch);
    const nlohmann::json header = {{"alg", "RS256"}, {"typ", "JWT"}, {"kid", "zuvo-backend"}};
    return Base64Url(header.dump()) + "." + Base64Url(claims.dump()) + "." + Base64Url("zuvo-backend-signature");
}

nlohmann::json IdentityProvider::issueTokens(const std::string& tenant, const Grant& grant, const std::string& nonce,
                                             bool withIdToken)
{
    // The new refresh token carries the grant, so rotation keeps policy, client and scope. The
    // access token maps to the user's sub, or DefaultSubject, for subjectOf.
    const std::string refreshToken = RandomToken("rt-");
    refreshTokens[refreshToken] = grant;
    const std::string accessToken = RandomToken("at-");
    accessTokenSubjects[accessToken] = userClaims.value("sub", std::string(DefaultSubject));
    // expires_in follows setTokenLifetime, while refresh_token_expires_in is a fixed figure.
    nlohmann::json reply = {
        {"access_token", accessToken},
        {"token_type", "Bearer"},
        {"expires_in", tokenLifetime.count()},
        {"refresh_token", refreshToken},
        {"refresh_token_expires_in", 1209600},
        {"scope", grant.scope},
    };
    if (withIdToken)
        reply["id_token"] = idToken(tenant, grant, nonce);
    return reply;
}

void IdentityProvider::setOutcome(Outcome outcome)
{
    std::lock_guard lock(mutex);
    signInOutcome = outcome;
}

void IdentityProvider::setResetOutcome(Outcome outcome)
{
    std::lock_guard lock(mutex);
    resetOutcome = outcome;
}

void IdentityProvider::setStateOverride(const std::string& state)
{
    std::lock_guard lock(mutex);
    stateOverride = state;
}

void IdentityProvider::setTokenLifetime(std::chrono::seconds lifetime)
{
    std::lock_guard lock(mutex);
    tokenLifetime = lifetime;
}

void IdentityProvider::setTokenDelay(std::chrono::milliseconds delay)
{
    std::lock_guard lock(mutex);
    tokenDelay = delay;
}

void IdentityProvider::setUserClaims(const nlohmann::json& claims)
{
    std::lock_guard lock(mutex);
    userClaims = claims;
}

void IdentityProvider::setIdTokenPatch(const nlohmann::json& patch)
{
    std::lock_guard lock(mutex);
    idTokenPatch = patch;
}

void IdentityProvider::setOmitIdTokenOnRefresh(bool omit)
{
    std::lock_guard lock(mutex);
    omitIdTokenOnRefresh = omit;
}

// Status 0 clears the error; the error text goes into both the error field and the description.
void IdentityProvider::setTokenError(int status, const std::string& error)
{
    std::lock_guard lock(mutex);
    tokenErrorStatus = status;
    tokenError = error;
}

// Clears refresh tokens only; pending codes and access-token subjects are kept.
void IdentityProvider::revokeRefreshTokens()
{
    std::lock_guard lock(mutex);
    refreshTokens.clear();
}

// Applies to replies sent after the call; replies in flight keep the interval they captured.
void IdentityProvider::setTokenTrickle(std::chrono::milliseconds interval)
{
    std::lock_guard lock(mutex);
    trickleInterval = interval;
}

int IdentityProvider::tricklesAbandoned() const
{
    std::lock_guard lock(mutex);
    return trickleAbandonedCount;
}

std::string IdentityProvider::subjectOf(const std::string& accessToken) const
{
    std::lock_guard lock(mutex);
    auto it = accessTokenSubjects.find(accessToken);
    return it == accessTokenSubjects.end() ? std::string() : it->second;
}

int IdentityProvider::tokenRequestsReceived() const
{
    std::lock_guard lock(mutex);
    return tokenRequestCount;
}

int IdentityProvider::codeGrants() const
{
    std::lock_guard lock(mutex);
    return codeGrantCount;
}

int IdentityProvider::refreshGrants() const
{
    std::lock_guard lock(mutex);
    return refreshGrantCount;
}

std::vector<std::string> IdentityProvider::authorizePolicies() const
{
    std::lock_guard lock(mutex);
    return policies;
}

} // namespace zuvo::backend
