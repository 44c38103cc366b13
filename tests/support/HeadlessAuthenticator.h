#pragma once

// A sign-in page without a window: fetches the authorize address and hands
// back the redirect that the loopback identity service answers with. Used by
// the sign-in suites and the sign-in benchmark.

#include "auth/AzureHelper.h"
#include "auth/OAuthProtocol.h"
#include "core/UrlSession.h"

#include <QNetworkRequest>

namespace zuvo::test {

inline identity::WebAuthenticator HeadlessAuthenticator()
{
    return [](const QUrl& authorizeUrl, const QString& redirectUri, std::function<void(identity::Expected<QUrl>)> done) {
        QNetworkRequest request(authorizeUrl);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        UrlSession::shared().dataTask(request, "GET", {}, [redirectUri, done](const UrlResponse& response) {
            for (const auto& [name, value] : response.headers) {
                const QUrl location(QString::fromUtf8(value));
                if (name.compare("Location", Qt::CaseInsensitive) == 0 && identity::IsRedirectTo(location, redirectUri)) {
                    done(location);
                    return;
                }
            }
            // A page that waits for the user: the user closes it.
            done(identity::IdentityError(identity::IdentityError::Kind::Canceled, QStringLiteral("closed")));
        });
    };
}

} // namespace zuvo::test
