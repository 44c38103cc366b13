/*
 * Stateless helpers for the OAuth authorization-code flow with PKCE against a B2C authority. They
 * cover base64url encoding, random values, S256 challenges, the authorize address, reading the
 * redirect and the token reply, and checking an ID token's claims. None of them does network I/O;
 * the fallible ones return a value or an IdentityError through Expected. B2CAuthority::Create
 * checks and normalises an authority once, so its endpoint methods only append fixed paths.
 * CodeFromRedirect accepts only the state that went into AuthorizeUrl, and ValidateIdToken only
 * the nonce, when one is given.
 */
#include "auth/OAuthProtocol.h"

#include "core/BuildSettings.h"
#include "core/Json.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QUrlQuery>

namespace zuvo::identity {

QByteArray Base64UrlEncode(const QByteArray& bytes)
{
    // Padding is left off: 32 bytes encode to 43 characters, not 44.
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

std::optional<QByteArray> Base64UrlDecode(const QString& text)
{
    QByteArray bytes = text.toLatin1();
    // A length of 4n+1 cannot come from any encoding; for example, 5 characters are rejected,
    // while 3 are padded to 4 below.
    if (text.size() != bytes.size() || bytes.size() % 4 == 1)
        return std::nullopt;
    // Only the URL-safe alphabet is accepted, so standard base64 with "+", "/" or "=" is rejected
    // here.
    for (char c : bytes) {
        const bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!alphabet)
            return std::nullopt;
    }
    while (bytes.size() % 4 != 0)
        bytes.append('=');
    // With AbortOnBase64DecodingErrors, input that is still malformed after padding yields nothing
    // instead of partial bytes.
    auto result = QByteArray::fromBase64Encoding(bytes, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return result.decoded;
}

std::optional<nlohmann::json> JwtPayload(const QString& token)
{
    const QStringList parts = token.split(QLatin1Char('.'));
    // A signed token has three parts, an unsecured one an empty third part.
    if (parts.size() != 3 || parts[1].isEmpty())
        return std::nullopt;
    const auto payload = Base64UrlDecode(parts[1]);
    if (!payload)
        return std::nullopt;
    std::optional<nlohmann::json> claims = json::Parse(*payload);
    if (!claims || !claims->is_object())
        return std::nullopt;
    return claims;
}

// Fills whole 32-bit words first and then the remaining bytes one by one. For example, 10 bytes
// take 2 words for the first 8, then 2 single bytes, and encode to 14 characters.
QString RandomUrlSafeString(int bytes)
{
    QByteArray random(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(random.data()),
                                         reinterpret_cast<quint32*>(random.data()) + bytes / 4);
    for (int i = bytes - bytes % 4; i < bytes; ++i)
        random[i] = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(Base64UrlEncode(random));
}

QString CodeChallengeS256(const QString& verifier)
{
    // The verifier's Latin-1 bytes are hashed with SHA-256; the 32-byte digest always gives a
    // 43-character challenge.
    return QString::fromLatin1(Base64UrlEncode(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)));
}

bool IsLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool IsSecureTransport(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    // Plain http is accepted only when both hold: the build is a Development build and the host is
    // loopback.
    return scheme == QLatin1String("http") && BuildSettings::Server() == ServerType::Development
        && IsLoopbackHost(url.host());
}

std::optional<B2CAuthority> B2CAuthority::Create(const QUrl& url)
{
    // An authority with a query or fragment is rejected, because the endpoint methods only extend
    // the path.
    if (!url.isValid() || url.host().isEmpty() || url.hasQuery() || url.hasFragment())
        return std::nullopt;
    if (!IsSecureTransport(url))
        return std::nullopt;
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    // For example, "/tfp/tenant/B2C_1_x/" is trimmed to "/tfp/tenant/B2C_1_x", whose segments put
    // "tfp" third from last, so it is accepted.
    const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.size() < 3 || segments[segments.size() - 3] != QLatin1String("tfp"))
        return std::nullopt;
    QUrl normalised = url;
    normalised.setPath(path);
    return B2CAuthority(normalised);
}

QString B2CAuthority::policy() const
{
    // The last path segment is the policy, for example "B2C_1_x"; Create has already removed any
    // trailing slash.
    return address.path().section(QLatin1Char('/'), -1);
}

QUrl B2CAuthority::authorizeEndpoint() const
{
    QUrl endpoint = address;
    // The path is appended after the policy, so "/tfp/tenant/B2C_1_x" becomes
    // "/tfp/tenant/B2C_1_x/oauth2/v2.0/authorize".
    endpoint.setPath(address.path() + QStringLiteral("/oauth2/v2.0/authorize"));
    return endpoint;
}

QUrl B2CAuthority::tokenEndpoint() const
{
    QUrl endpoint = address;
    endpoint.setPath(address.path() + QStringLiteral("/oauth2/v2.0/token"));
    return endpoint;
}

QByteArray FormBody(const QList<std::pair<QString, QString>>& pairs)
{
    QByteArray body;
    for (const auto& [key, value] : pairs) {
        if (!body.isEmpty())
            body.append('&');
        // Keys and values are percent-encoded and spaces become "%20", not "+". For example, ("a",
        // "x y") gives "a=x%20y".
        body.append(QUrl::toPercentEncoding(key)).append('=').append(QUrl::toPercentEncoding(value));
    }
    return body;
}

namespace {

QString PromptValue(PromptType prompt)
{
    switch (prompt) {
    case PromptType::SelectAccount: return QStringLiteral("select_account");
    case PromptType::Login: return QStringLiteral("login");
    case PromptType::Consent: return QStringLiteral("consent");
    case PromptType::Create: return QStringLiteral("create");
    // PromptIfNecessary yields an empty value, so AuthorizeUrl adds no prompt parameter for it.
    case PromptType::PromptIfNecessary: break;
    }
    return QString();
}

} // namespace

QUrl AuthorizeUrl(const B2CAuthority& authority, const AuthorizeRequest& request)
{
    QList<std::pair<QString, QString>> pairs{
        {QStringLiteral("client_id"), request.clientId},
        {QStringLiteral("response_type"), QStringLiteral("code")},
        {QStringLiteral("redirect_uri"), request.redirectUri},
        {QStringLiteral("response_mode"), QStringLiteral("query")},
        {QStringLiteral("scope"), request.scopes.join(QLatin1Char(' '))},
        {QStringLiteral("state"), request.state},
        {QStringLiteral("nonce"), request.nonce},
        {QStringLiteral("code_challenge"), request.codeChallenge},
        {QStringLiteral("code_challenge_method"), QStringLiteral("S256")},
    };
    const QString prompt = PromptValue(request.prompt);
    if (!prompt.isEmpty())
        pairs.append({QStringLiteral("prompt"), prompt});
    QUrl url = authority.authorizeEndpoint();
    // The query is already encoded by FormBody; strict mode keeps it as given.
    url.setQuery(QString::fromLatin1(FormBody(pairs)), QUrl::StrictMode);
    return url;
}

namespace {

QString TrimmedPath(const QUrl& url)
{
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// Query values as a form encodes them: "+" is a space.
QString QueryValue(const QUrlQuery& query, const QString& key)
{
    // The value is taken fully encoded, so the plus sign can be turned into a space before
    // percent-decoding: "a+b%2Bc" becomes "a b+c", and an encoded plus stays a plus.
    QString value = query.queryItemValue(key, QUrl::FullyEncoded);
    value.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(value.toLatin1());
}

} // namespace

bool IsRedirectTo(const QUrl& address, const QString& redirectUri)
{
    const QUrl redirect(redirectUri);
    // An empty port is -1 on both sides and still matches; the query is ignored, and trailing
    // slashes are trimmed, so "msal<id>://auth/?code=x" matches "msal<id>://auth".
    return address.scheme().compare(redirect.scheme(), Qt::CaseInsensitive) == 0
        && address.host().compare(redirect.host(), Qt::CaseInsensitive) == 0
        && address.port() == redirect.port() && TrimmedPath(address) == TrimmedPath(redirect);
}

Expected<QString> CodeFromRedirect(const QUrl& redirect, const QString& expectedState)
{
    const QUrlQuery query(redirect);
    // State is checked before anything else, so even an error reply with a foreign or missing
    // state reports StateMismatch.
    if (!query.hasQueryItem(QStringLiteral("state")) || QueryValue(query, QStringLiteral("state")) != expectedState)
        return IdentityError{IdentityError::Kind::StateMismatch,
                             QStringLiteral("The sign-in answer does not belong to this sign-in.")};
    if (query.hasQueryItem(QStringLiteral("error"))) {
        IdentityError error{IdentityError::Kind::Rejected, QueryValue(query, QStringLiteral("error_description")),
                            QueryValue(query, QStringLiteral("error"))};
        // When there is no description, the OAuth error code stands in for it, so the error always
        // carries text.
        if (error.description.isEmpty())
            error.description = error.oauthError;
        return error;
    }
    const QString code = QueryValue(query, QStringLiteral("code"));
    if (code.isEmpty())
        return IdentityError{IdentityError::Kind::ServerError, QStringLiteral("The sign-in answer holds no code.")};
    return code;
}

namespace {

std::optional<qint64> Seconds(const nlohmann::json& object, const char* key)
{
    auto it = object.find(key);
    if (it == object.end())
        return std::nullopt;
    // Integers and numeric strings are both accepted: 3600 and "3600" give 3600, while "soon" or a
    // fractional number gives nothing.
    if (it->is_number_integer())
        return it->get<qint64>();
    if (it->is_string()) {
        bool ok = false;
        const qint64 value = QString::fromStdString(it->get<std::string>()).toLongLong(&ok);
        if (ok)
            return value;
    }
    return std::nullopt;
}

QString Text(const nlohmann::json& object, const char* key)
{
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

} // namespace

Expected<TokenReply> ParseTokenReply(int statusCode, const QByteArray& body, const QString& networkError,
                                     const QDateTime& now)
{
    // Status 0 means no HTTP answer at all; the network's error text becomes the description.
    if (statusCode == 0)
        return IdentityError{IdentityError::Kind::Network, networkError};
    const std::optional<nlohmann::json> parsed = json::Parse(body);
    const bool isObject = parsed && parsed->is_object();
    static const nlohmann::json none;
    const nlohmann::json& reply = parsed ? *parsed : none;
    if (statusCode >= 200 && statusCode <= 299) {
        if (!isObject)
            return IdentityError{IdentityError::Kind::ServerError, QStringLiteral("The token reply is no JSON object.")};
        TokenReply token;
        token.accessToken = Text(reply, "access_token");
        if (token.accessToken.isEmpty())
            return IdentityError{IdentityError::Kind::ServerError, QStringLiteral("The token reply holds no access token.")};
        // The expiry is computed from the caller's clock: now plus 3600 seconds for expires_in
        // 3600. Without expires_in, expiresOn stays empty.
        if (const auto seconds = Seconds(reply, "expires_in"))
            token.expiresOn = now.addSecs(*seconds);
        token.idToken = Text(reply, "id_token");
        token.refreshToken = Text(reply, "refresh_token");
        token.scopes = Text(reply, "scope").split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return token;
    }
    // Only a 4xx reply whose JSON object names an error counts as a refusal. A 400 without
    // "error", or any 5xx reply, becomes ServerError.
    if (statusCode >= 400 && statusCode <= 499 && isObject && !Text(reply, "error").isEmpty()) {
        IdentityError error{IdentityError::Kind::Rejected, Text(reply, "error_description"), Text(reply, "error")};
        if (error.description.isEmpty())
            error.description = error.oauthError;
        return error;
    }
    return IdentityError{IdentityError::Kind::ServerError,
                         QStringLiteral("The token endpoint answered with status %1.").arg(statusCode)};
}

Expected<nlohmann::json> ValidateIdToken(const QString& idToken, const QString& clientId,
                                         const std::optional<QString>& expectedNonce, const QDateTime& now)
{
    const auto claims = JwtPayload(idToken);
    if (!claims)
        return IdentityError{IdentityError::Kind::InvalidIdToken, QStringLiteral("The ID token cannot be read.")};
    const auto audience = claims->find("aud");
    bool forUs = false;
    // The audience may be a single string or an array; one matching string entry is enough.
    if (audience != claims->end() && audience->is_string())
        forUs = QString::fromStdString(audience->get<std::string>()) == clientId;
    else if (audience != claims->end() && audience->is_array()) {
        for (const auto& entry : *audience)
            forUs = forUs || (entry.is_string() && QString::fromStdString(entry.get<std::string>()) == clientId);
    }
    if (!forUs)
        return IdentityError{IdentityError::Kind::InvalidIdToken, QStringLiteral("The ID token is for another application.")};
    constexpr qint64 clockSkewSeconds = 300;
    const auto expiry = Seconds(*claims, "exp");
    // Five minutes of clock skew are allowed: with exp 1000, a now of 1300 passes and 1301 fails.
    // A missing exp fails as well.
    if (!expiry || now.toSecsSinceEpoch() > *expiry + clockSkewSeconds)
        return IdentityError{IdentityError::Kind::InvalidIdToken, QStringLiteral("The ID token has expired.")};
    // The nonce is compared only when the caller passes one; a missing nonce claim reads as "" and
    // fails against any non-empty expected nonce.
    if (expectedNonce && Text(*claims, "nonce") != *expectedNonce)
        return IdentityError{IdentityError::Kind::InvalidIdToken, QStringLiteral("The ID token answers another sign-in.")};
    return *claims;
}

} // namespace zuvo::identity
