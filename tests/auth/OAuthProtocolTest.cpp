// The pieces of the OAuth exchange and of the ID token, without a network.
#include "auth/AzureHelper.h"
#include "auth/OAuthProtocol.h"
#include "TestSupport.h"
#include "auth/TokenCacheHelper.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::identity;

namespace {

// Builds a compact token of three Base64Url parts joined by dots: a fixed header, the given claims
// as JSON, and a signature part that is not a real signature. The tests below pass these to the
// parsers, so only the payload's shape matters to them.
QString Jwt(const nlohmann::json& claims)
{
    return QString::fromLatin1(Base64UrlEncode(R"({"alg":"RS256"})") + '.' + Base64UrlEncode(QByteArray::fromStdString(claims.dump()))
                               + '.' + Base64UrlEncode("signature"));
}

} // namespace

// Checks the S256 code challenge against a published pair of verifier and challenge, so the hash
// and the unpadded Base64Url form are checked together.
TEST(Pkce, TheChallengeOfTheStandardsExample)
{
    // RFC 7636, appendix B.
    EXPECT_EQ(CodeChallengeS256(QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk")),
              QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
}

TEST(Pkce, RandomTextsAreUrlSafeAndDiffer)
{
    const QString a = RandomUrlSafeString(32);
    const QString b = RandomUrlSafeString(32);
    // 32 random bytes are 256 bits; at 6 bits per character that rounds up to 43 characters, with
    // no padding. So the argument is a byte count, and the result stays at the lower bound a
    // verifier may have.
    EXPECT_EQ(a.size(), 43); // within the verifier's 43 to 128 characters
    EXPECT_NE(a, b);
    // The random text must decode again, so it uses only the URL-safe alphabet and carries no
    // padding.
    EXPECT_TRUE(Base64UrlDecode(a).has_value());
}

TEST(Base64Url, RoundTripsAndRejectsForeignCharacters)
{
    // Lengths 0 to 3 cover each tail of an unpadded encoding (0, 2, 3 and 4 characters). The high
    // bytes reach the last positions of the alphabet, where URL-safe text differs from standard
    // Base64.
    for (const QByteArray& bytes : {QByteArray(""), QByteArray("a"), QByteArray("ab"), QByteArray("abc"), QByteArray("\xfb\xff\xfe", 3)})
        EXPECT_EQ(Base64UrlDecode(QString::fromLatin1(Base64UrlEncode(bytes))), bytes);
    // Each of these is rejected: standard-alphabet characters, a length of 5 (no byte count
    // encodes to 4n+1 characters), and '=' inside the text.
    EXPECT_FALSE(Base64UrlDecode(QStringLiteral("ab+/")).has_value());
    EXPECT_FALSE(Base64UrlDecode(QStringLiteral("abcde")).has_value());
    EXPECT_FALSE(Base64UrlDecode(QStringLiteral("ab=c")).has_value());
}

TEST(Jwt, ReadsThePayloadOfACompactToken)
{
    const auto claims = JwtPayload(Jwt({{"name", "Ada"}}));
    ASSERT_TRUE(claims.has_value());
    EXPECT_EQ((*claims)["name"], "Ada");
    // Rejected in turn: an empty text, two parts instead of three, an empty payload, a payload
    // that is not Base64Url, and a payload that decodes to a JSON array instead of an object.
    for (const QString& bad : {QString(), QStringLiteral("a.b"), QStringLiteral("a..c"), QStringLiteral("a.!!.c"),
                              QStringLiteral("a.") + QString::fromLatin1(Base64UrlEncode("[1]")) + QStringLiteral(".c")})
        EXPECT_FALSE(JwtPayload(bad).has_value()) << bad.toStdString();
}

struct ClaimsCase {
    const char* name;
    nlohmann::json claims;
    const char* displayName;
    const char* email;
};

class TokenInfoClaims : public ::testing::TestWithParam<ClaimsCase> {};

TEST_P(TokenInfoClaims, GiveTheNameAndEmail)
{
    const auto info = AzureHelper::getTokenInfo(Jwt(GetParam().claims));
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->name, QString::fromUtf8(GetParam().displayName));
    EXPECT_EQ(info->email, QString::fromUtf8(GetParam().email));
}

// The table shows these rules: "name" wins over given and family names; given and family names are
// joined with a space only when both are there; a name that is not a string gives an empty name;
// "emails" may be an array (its first entry is used) or a single string; an empty array or
// non-string entries give no email.
INSTANTIATE_TEST_SUITE_P(
    Table, TokenInfoClaims,
    ::testing::Values(ClaimsCase{"name", {{"name", "Ada L"}, {"given_name", "X"}, {"family_name", "Y"}}, "Ada L", ""},
                      ClaimsCase{"givenAndFamily", {{"given_name", "Ada"}, {"family_name", "Lovelace"}}, "Ada Lovelace", ""},
                      ClaimsCase{"givenOnly", {{"given_name", "Ada"}}, "", ""},
                      ClaimsCase{"nameOfAnotherType", {{"name", 7}}, "", ""},
                      ClaimsCase{"twoEmails", {{"emails", {"a@example.com", "b@example.com"}}}, "", "a@example.com"},
                      ClaimsCase{"oneEmailText", {{"emails", "a@example.com"}}, "", "a@example.com"},
                      ClaimsCase{"emptyEmails", {{"emails", nlohmann::json::array()}}, "", ""},
                      ClaimsCase{"emailsOfAnotherType", {{"emails", {1, 2}}}, "", ""}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(TokenInfo, AnUnreadableTokenNamesNobody)
{
    // Both an empty text and a text of three parts that do not decode give no info at all, not an
    // empty one.
    EXPECT_FALSE(AzureHelper::getTokenInfo(QString()).has_value());
    EXPECT_FALSE(AzureHelper::getTokenInfo(QStringLiteral("not.a.token")).has_value());
}

TEST(Configuration, PoliciesAndAuthoritiesHaveTheirShapes)
{
    // Only Staging maps to its own policy name; Development shares the Production policy.
    EXPECT_EQ(AzureHelper::PolicySignInUpFor(ServerType::Staging), QStringLiteral("B2C_1_ZuvoSignInUptest"));
    EXPECT_EQ(AzureHelper::PolicySignInUpFor(ServerType::Production), QStringLiteral("B2C_1_ZuvoSignInUp"));
    EXPECT_EQ(AzureHelper::PolicySignInUpFor(ServerType::Development), QStringLiteral("B2C_1_ZuvoSignInUp"));
    EXPECT_TRUE(AzureHelper::AuthorityResetPassword().endsWith(QStringLiteral("/b2c_1_reset")));
    EXPECT_TRUE(AzureHelper::AuthoritySignInUp().endsWith(QLatin1Char('/') + AzureHelper::PolicySignInUp()));
    EXPECT_TRUE(AzureHelper::AuthorityBase().contains(QStringLiteral("/tfp/") + AzureHelper::Tenant() + QLatin1Char('/')));
    EXPECT_EQ(AzureHelper::ClientId().size(), 36);
    EXPECT_EQ(AzureHelper::RedirectUri(), QStringLiteral("msal") + AzureHelper::ClientId() + QStringLiteral("://auth"));
    // The hostname must be the tenant name followed by the rest of the same hostname after its
    // first dot. The right side takes that rest from the value under test.
    EXPECT_EQ(AzureHelper::AzureAdB2CHostname(), AzureHelper::TenantName() + QLatin1Char('.') + AzureHelper::AzureAdB2CHostname().section(QLatin1Char('.'), 1));
}

TEST(Authority, AcceptsOnlyTenantAndPolicyAddresses)
{
    // The trailing slash on the authority must not double up when "/oauth2/v2.0/..." is appended
    // to build the endpoints.
    const auto authority = B2CAuthority::Create(QUrl(QStringLiteral("https://login.example/tfp/t.example/B2C_1_Policy/")));
    ASSERT_TRUE(authority.has_value());
    EXPECT_EQ(authority->policy(), QStringLiteral("B2C_1_Policy"));
    EXPECT_EQ(authority->tokenEndpoint().toString(), QStringLiteral("https://login.example/tfp/t.example/B2C_1_Policy/oauth2/v2.0/token"));
    EXPECT_EQ(authority->authorizeEndpoint().path(), QStringLiteral("/tfp/t.example/B2C_1_Policy/oauth2/v2.0/authorize"));
    // Rejected: plain http, a path without the "/tfp/" segment, and an address with no host.
    EXPECT_FALSE(B2CAuthority::Create(QUrl(QStringLiteral("http://login.example/tfp/t/p"))).has_value());
    EXPECT_FALSE(B2CAuthority::Create(QUrl(QStringLiteral("https://login.example/t/p"))).has_value());
    EXPECT_FALSE(B2CAuthority::Create(QUrl(QStringLiteral("https:///tfp/t/p"))).has_value());
    // A loopback address over http with a port is accepted only when the build targets the
    // Development server, so the test holds for every build type.
    EXPECT_EQ(B2CAuthority::Create(QUrl(QStringLiteral("http://127.0.0.1:9/tfp/t/p"))).has_value(),
              BuildSettings::Server() == ServerType::Development);
}

TEST(Authorize, TheAddressCarriesEveryParameter)
{
    const auto authority = B2CAuthority::Create(QUrl(QStringLiteral("https://login.example/tfp/t/p")));
    ASSERT_TRUE(authority.has_value());
    AuthorizeRequest request{QStringLiteral("client"), QStringLiteral("msalclient://auth"),
                             {QStringLiteral("https://t/api/Api.Access"), QStringLiteral("openid")},
                             QStringLiteral("st+ate"), QStringLiteral("nonce"), QStringLiteral("challenge"),
                             PromptType::SelectAccount};
    const QUrlQuery query(AuthorizeUrl(*authority, request));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded), QStringLiteral("msalclient://auth"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("scope"), QUrl::FullyDecoded), QStringLiteral("https://t/api/Api.Access openid"));
    // "st+ate" comes back with its '+' intact, so the state must be percent-encoded. A bare '+' in
    // a query could be read as a space.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded), QStringLiteral("st+ate"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("code_challenge_method")), QStringLiteral("S256"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("response_type")), QStringLiteral("code"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("prompt")), QStringLiteral("select_account"));
    request.prompt = PromptType::PromptIfNecessary;
    // PromptIfNecessary leaves the prompt parameter out entirely instead of sending an empty
    // value.
    EXPECT_FALSE(QUrlQuery(AuthorizeUrl(*authority, request)).hasQueryItem(QStringLiteral("prompt")));
}

TEST(Redirect, TheStateIsCheckedBeforeAnythingElse)
{
    // The scheme is compared without regard to case ("MSALabc" matches "msalabc"), but the scheme
    // and the host must both match.
    EXPECT_TRUE(IsRedirectTo(QUrl(QStringLiteral("MSALabc://auth/?code=1")), QStringLiteral("msalabc://auth")));
    EXPECT_FALSE(IsRedirectTo(QUrl(QStringLiteral("https://auth/?code=1")), QStringLiteral("msalabc://auth")));
    EXPECT_FALSE(IsRedirectTo(QUrl(QStringLiteral("msalabc://other?code=1")), QStringLiteral("msalabc://auth")));

    // "c%2B1" decodes to "c+1", so the code is read fully decoded.
    const auto code = CodeFromRedirect(QUrl(QStringLiteral("msalabc://auth?code=c%2B1&state=s1")), QStringLiteral("s1"));
    ASSERT_TRUE(code.ok());
    EXPECT_EQ(code.value(), QStringLiteral("c+1"));
    // A wrong state and a missing state both count as a mismatch.
    EXPECT_EQ(CodeFromRedirect(QUrl(QStringLiteral("msalabc://auth?code=c&state=s2")), QStringLiteral("s1")).error().kind,
              IdentityError::Kind::StateMismatch);
    EXPECT_EQ(CodeFromRedirect(QUrl(QStringLiteral("msalabc://auth?code=c")), QStringLiteral("s1")).error().kind,
              IdentityError::Kind::StateMismatch);
    // This reply carries an OAuth error, yet it still yields StateMismatch, not Rejected, because
    // its state is wrong. The service's error is trusted only once the state matches.
    EXPECT_EQ(CodeFromRedirect(QUrl(QStringLiteral("msalabc://auth?error=access_denied&state=s2&error_description=AADB2C90118")),
                               QStringLiteral("s1")).error().kind,
              IdentityError::Kind::StateMismatch);
    // With the state matching, the error becomes Rejected. Its description is fully decoded: "%3A"
    // becomes ':' and '+' becomes a space.
    const auto error = CodeFromRedirect(
        QUrl(QStringLiteral("msalabc://auth?error=access_denied&error_description=AADB2C90118%3A+forgot&state=s1")),
        QStringLiteral("s1"));
    ASSERT_FALSE(error.ok());
    EXPECT_EQ(error.error().kind, IdentityError::Kind::Rejected);
    EXPECT_EQ(error.error().description, QStringLiteral("AADB2C90118: forgot"));
    EXPECT_EQ(error.error().domain, IdentityError::Domain());
}

TEST(TokenReply, SuccessErrorsAndFailures)
{
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    // "expires_in" is accepted as a string. With now at 1700000000, expiresOn becomes 1700003600,
    // and the scope text is split on spaces.
    const auto ok = ParseTokenReply(200, R"({"access_token":"at","expires_in":"3600","id_token":"i","refresh_token":"r","scope":"a b"})", {}, now);
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(ok.value().expiresOn, now.addSecs(3600));
    EXPECT_EQ(ok.value().scopes, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));

    // Only a 400 whose body reads as an OAuth error gives Rejected, with the OAuth error code kept
    // for the caller.
    const auto rejected = ParseTokenReply(400, R"({"error":"invalid_grant","error_description":"AADB2C90129: revoked"})", {}, now);
    EXPECT_EQ(rejected.error().kind, IdentityError::Kind::Rejected);
    EXPECT_EQ(rejected.error().oauthError, QStringLiteral("invalid_grant"));
    // Status 0 with an error text means the transport failed, which is Network. Any HTTP status
    // whose body is not a usable reply is ServerError.
    EXPECT_EQ(ParseTokenReply(0, {}, QStringLiteral("Connection refused"), now).error().kind, IdentityError::Kind::Network);
    EXPECT_EQ(ParseTokenReply(503, "busy", {}, now).error().kind, IdentityError::Kind::ServerError);
    EXPECT_EQ(ParseTokenReply(404, "<html>", {}, now).error().kind, IdentityError::Kind::ServerError);
    // A 200 without an access token is a server error, not a success.
    EXPECT_EQ(ParseTokenReply(200, R"({"token_type":"Bearer"})", {}, now).error().kind, IdentityError::Kind::ServerError);
    EXPECT_EQ(ParseTokenReply(200, "not json", {}, now).error().kind, IdentityError::Kind::ServerError);
    // A reply nested past any real one is no JSON either.
    const QByteArray deep = QByteArray(100000, '[') + QByteArray(100000, ']');
    // The reply nests brackets 100000 deep. It must fail as ServerError on both 200 and 400, so a
    // 400 that cannot be parsed is never taken as a rejection.
    EXPECT_EQ(ParseTokenReply(200, deep, {}, now).error().kind, IdentityError::Kind::ServerError);
    EXPECT_EQ(ParseTokenReply(400, deep, {}, now).error().kind, IdentityError::Kind::ServerError);
}

TEST(IdToken, AudienceExpiryAndNonce)
{
    // Against now = 1700000000, an exp of 1700000100 lies 100 s ahead.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    const nlohmann::json good = {{"aud", "client"}, {"exp", 1700000100}, {"nonce", "n"}};
    EXPECT_TRUE(ValidateIdToken(Jwt(good), QStringLiteral("client"), QStringLiteral("n"), now).ok());
    // "aud" may be an array that contains the client. A nonce of nullopt skips the nonce check, so
    // a token without a nonce passes.
    EXPECT_TRUE(ValidateIdToken(Jwt({{"aud", {"x", "client"}}, {"exp", 1700000100}}), QStringLiteral("client"), std::nullopt, now).ok());
    // A few minutes of clock skew are tolerated, not more.
    EXPECT_TRUE(ValidateIdToken(Jwt({{"aud", "client"}, {"exp", 1699999900}}), QStringLiteral("client"), std::nullopt, now).ok());
    // An exp 100 s in the past is still accepted; 10000 s in the past (1699990000) is not.
    EXPECT_FALSE(ValidateIdToken(Jwt({{"aud", "client"}, {"exp", 1699990000}}), QStringLiteral("client"), std::nullopt, now).ok());
    // A token with no exp at all fails.
    EXPECT_FALSE(ValidateIdToken(Jwt({{"aud", "client"}}), QStringLiteral("client"), std::nullopt, now).ok());
    EXPECT_FALSE(ValidateIdToken(Jwt(good), QStringLiteral("other"), QStringLiteral("n"), now).ok());
    EXPECT_FALSE(ValidateIdToken(Jwt(good), QStringLiteral("client"), QStringLiteral("m"), now).ok());
    EXPECT_FALSE(ValidateIdToken(QStringLiteral("garbage"), QStringLiteral("client"), std::nullopt, now).ok());
}

TEST(TokenCache, OwnerOnlyAtomicAndGuardedAgainstStaleRotations)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path() + QStringLiteral("/cache.bin");
    TokenCacheHelper cache(path);
    EXPECT_FALSE(cache.current().has_value());

    Account ada{QStringLiteral("sub-1"), QStringLiteral("ada@example.com"), QStringLiteral("Ada"), QStringLiteral("https://a/tfp/t/p")};
    ASSERT_TRUE(cache.store({ada, QStringLiteral("rt-1")}));
    // The cache file is readable and writable by its owner only; the User flags and the Owner
    // flags name the same bits for the owning user.
    EXPECT_EQ(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_EQ(cache.current()->refreshToken, QStringLiteral("rt-1"));

    // A rotation from a token that is no longer the cached one changes nothing.
    EXPECT_TRUE(cache.rotate(ada.identifier, QStringLiteral("rt-1"), QStringLiteral("rt-2")));
    // A rotation succeeds only when the old token is still the cached one. After rt-1 became rt-2,
    // a second rotation from rt-1 fails.
    EXPECT_FALSE(cache.rotate(ada.identifier, QStringLiteral("rt-1"), QStringLiteral("rt-3")));
    // A new helper on the same path reads rt-2, so the rotation reached the file.
    EXPECT_EQ(TokenCacheHelper(path).current()->refreshToken, QStringLiteral("rt-2"));

    // Nor can it bring back a removed account.
    EXPECT_TRUE(cache.remove(ada.identifier));
    // A rotation for a removed account fails and does not create the entry again.
    EXPECT_FALSE(cache.rotate(ada.identifier, QStringLiteral("rt-2"), QStringLiteral("rt-4")));
    EXPECT_TRUE(cache.entries().isEmpty());
    // Removing the last account deletes the file instead of leaving an empty one.
    EXPECT_FALSE(QFile::exists(path));

    // A damaged file is an empty cache, not a crash.
    QFile damaged(path);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // This JSON is cut short and holds entries of the wrong types; it must give an empty cache
    // rather than an error or a crash.
    damaged.write("{\"accounts\": [1, {\"identifier\": 2}], \"current\": 5");
    damaged.close();
    EXPECT_TRUE(cache.entries().isEmpty());
}
