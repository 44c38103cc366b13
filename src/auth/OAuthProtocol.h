#pragma once

#include "auth/IdentityTypes.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <optional>

namespace zuvo::identity {

// The pieces of an OAuth 2.0 authorization-code exchange with PKCE and of an
// OpenID Connect ID token, free of any network or window.

QByteArray Base64UrlEncode(const QByteArray& bytes);
// Nothing when the text holds a character outside the base64url alphabet or
// cannot be a base64 length.
std::optional<QByteArray> Base64UrlDecode(const QString& text);

// The claims of a compact JWT's payload (its second part). The signature is
// not examined: the token comes straight from the token endpoint.
std::optional<nlohmann::json> JwtPayload(const QString& token);

// A base64url text of that many bytes from the system's random source.
QString RandomUrlSafeString(int bytes = 32);
// S256: base64url of the SHA-256 of the verifier's ASCII bytes.
QString CodeChallengeS256(const QString& verifier);

// An authority of the B2C kind: "<service>/tfp/<tenant>/<policy>". Its
// endpoints are "<authority>/oauth2/v2.0/authorize" and ".../token".
class B2CAuthority {
public:
    // Nothing for an address that is not https (a Development build also
    // takes plain http to a loopback host) or has no tenant and policy.
    static std::optional<B2CAuthority> Create(const QUrl& url);

    QUrl url() const { return address; }
    QString policy() const;
    QUrl authorizeEndpoint() const;
    QUrl tokenEndpoint() const;

    friend bool operator==(const B2CAuthority& a, const B2CAuthority& b) { return a.address == b.address; }

private:
    explicit B2CAuthority(QUrl url) : address(std::move(url)) {}
    QUrl address;
};

// True for "localhost" and the loopback addresses.
bool IsLoopbackHost(const QString& host);

// An address this client may talk to: https, or plain http to this machine
// in a Development build (the loopback back end of tests and the demo).
bool IsSecureTransport(const QUrl& url);

struct AuthorizeRequest {
    QString clientId;
    QString redirectUri;
    QStringList scopes;
    QString state;
    QString nonce;
    QString codeChallenge;
    PromptType prompt = PromptType::SelectAccount;
};
QUrl AuthorizeUrl(const B2CAuthority& authority, const AuthorizeRequest& request);

// True when the address is a redirect to redirectUri (scheme, host and path
// compared without regard to case, as browsers lower-case a scheme).
bool IsRedirectTo(const QUrl& address, const QString& redirectUri);

// The authorization code of a redirect, after its state has been checked.
// A redirect with another state or none is refused before anything else in
// it is believed; an error redirect gives the service's error.
Expected<QString> CodeFromRedirect(const QUrl& redirect, const QString& expectedState);

// A token endpoint's answer.
struct TokenReply {
    QString accessToken;
    std::optional<QDateTime> expiresOn;
    QString idToken;
    QString refreshToken;
    QStringList scopes;
};
// statusCode 0 means no HTTP answer arrived (networkError then says why).
Expected<TokenReply> ParseTokenReply(int statusCode, const QByteArray& body, const QString& networkError,
                                     const QDateTime& now);

// Checks an ID token's audience, expiry (with a few minutes' allowance for
// clock skew) and, when expectedNonce is given, its nonce; gives its claims.
Expected<nlohmann::json> ValidateIdToken(const QString& idToken, const QString& clientId,
                                         const std::optional<QString>& expectedNonce, const QDateTime& now);

// x-www-form-urlencoded body of the pairs, in order.
QByteArray FormBody(const QList<std::pair<QString, QString>>& pairs);

} // namespace zuvo::identity
