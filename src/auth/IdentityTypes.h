#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <variant>

namespace zuvo::identity {

// A failure of the identity client. The sign-in flows read domain and
// description (the identity service's own text, e.g. "AADB2C90118: ...").
struct IdentityError {
    enum class Kind {
        InvalidConfiguration, // an authority, client id or redirect address that cannot be used
        Network,              // no answer: connection refused, time-out, TLS failure
        Rejected,             // the identity service refused the request (an OAuth error reply)
        ServerError,          // the service answered, but not with a usable reply
        Canceled,             // the user closed the sign-in page
        StateMismatch,        // a redirect that does not belong to this request
        InvalidIdToken,       // an ID token for someone else, expired or replayed
        NoAccount,            // no cached account or refresh token
        Internal,
    };

    IdentityError() = default;
    IdentityError(Kind kind, QString description, QString oauthError = QString())
        : kind(kind), description(std::move(description)), oauthError(std::move(oauthError))
    {
    }

    Kind kind = Kind::Internal;
    QString description;
    QString oauthError; // "invalid_grant", "access_denied", ... when the service named one
    QString domain = Domain();

    static QString Domain() { return QStringLiteral("IdentityErrorDomain"); }
};

// A value or the error that prevented it.
template <class T>
class Expected {
public:
    Expected(T value) : content(std::in_place_index<0>, std::move(value)) {}
    Expected(IdentityError error) : content(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return content.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T& value() const { return std::get<0>(content); }
    T& value() { return std::get<0>(content); }
    const IdentityError& error() const { return std::get<1>(content); }

private:
    std::variant<T, IdentityError> content;
};

// A signed-in account as the client caches it.
struct Account {
    QString identifier; // the subject of the ID token
    QString username;   // the first e-mail address, when the token had one
    QString name;
    QString authority;  // the authority that issued its refresh token

    friend bool operator==(const Account& a, const Account& b) { return a.identifier == b.identifier; }
};

// What a token request gives.
struct TokenResult {
    QString accessToken;
    std::optional<QDateTime> expiresOn;
    QString idToken; // the raw ID token, empty when the reply had none
    QStringList scopes;
    Account account;
};

// What each prompt type asks of the sign-in page.
enum class PromptType : int { SelectAccount = 0, Login = 1, Consent = 2, Create = 3, PromptIfNecessary = 4 };

} // namespace zuvo::identity
