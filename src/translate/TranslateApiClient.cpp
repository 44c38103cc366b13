/*
 * Talks to the translation service over the shared URL session: one call lists the languages and
 * one translates a list of texts. Both go through sendPostRequestAsync, which adds authorization
 * and returns the body only for a status-200 reply with valid UTF-8. Each translate request
 * carries the batch id held under the mutex; the constructor draws the first id and resetBatchId
 * replaces it.
 */
#include "translate/TranslateApiClient.h"

#include "auth/AccessToken.h"
#include "core/AuthenticationManager.h"
#include "core/Logger.h"
#include "core/UrlSession.h"

#include <QNetworkRequest>
#include <QUrl>

namespace zuvo {

namespace {
// Replies of the service are small; a runaway body is cut off.
constexpr qint64 MaxBodyBytes = 64 * 1024 * 1024;
} // namespace

TranslateApiClient::TranslateApiClient()
{
    // A client starts with a drawn id, so requests sent before any reset still carry one.
    resetBatchId();
}

QString TranslateApiClient::translateApi()
{
    // Built on the first call and kept; a later change of the server address is not seen.
    static const QString address = AuthenticationManager::ServerApiUrl() + QStringLiteral("/api/Translation/Translate");
    return address;
}

QString TranslateApiClient::listLanguagesApi()
{
    static const QString address
        = AuthenticationManager::ServerApiUrl() + QStringLiteral("/api/Translation/GetTranslateLanguages");
    return address;
}

QUuid TranslateApiClient::resetBatchId()
{
    // The id is drawn outside the lock and only the swap is guarded, so a concurrent batchId reads
    // either the old id or the new one, whole.
    const QUuid id = QUuid::createUuid();
    std::lock_guard lock(mutex);
    currentBatchId = id;
    return id;
}

QUuid TranslateApiClient::batchId() const
{
    std::lock_guard lock(mutex);
    return currentBatchId;
}

QString TranslateApiClient::sendPostRequestAsync(const QString& url, const QByteArray& content) const
{
    QNetworkRequest request{QUrl(url)};
    // The language list is asked for with an empty body, so that request carries no Content-Type.
    if (!content.isEmpty())
        request.setRawHeader("Content-Type", "application/json; charset=utf-8");
    request.setRawHeader("Authorization", "Bearer ");
    AuthenticationManager::AuthorizeRequest(request);
    UrlSession::SetBodyLimit(request, MaxBodyBytes);
    const UrlResponse response = UrlSession::shared().send(request, "POST", content);
    if (response.transportFailed()) {
        Logger::Error(QStringLiteral("ErrorTranslate: Error Message ") + response.errorString, false,
                      QStringLiteral("sendPostRequestAsync(url:content:)"));
        return {};
    }
    // Only exactly 200 counts; any other status gives "" like a failure, but with no log entry.
    if (response.statusCode != 200 || !IsValidUtf8(response.body))
        return {};
    return QString::fromUtf8(response.body);
}

std::vector<Language> TranslateApiClient::listLanguagesAsync() const
{
    const QString reply = sendPostRequestAsync(listLanguagesApi(), QByteArray());
    auto languages = DecodeLanguageList(reply.toUtf8());
    // A failed request reaches here as "", and a reply that doesn't decode gives an empty list.
    return languages ? std::move(*languages) : std::vector<Language>{};
}

std::vector<TranslationResult> TranslateApiClient::translateTextAsync(const QStringList& listToTranslate,
                                                                      const QString& targetLangCode,
                                                                      const QString& sourceLangCode) const
{
    // The batch id is read once, under the mutex, so a reset while the request is in flight
    // doesn't change what it carries.
    const TranslationRequest request{listToTranslate, sourceLangCode, targetLangCode, batchId()};
    const auto body = request.encode();
    if (!body)
        return {};
    const QString reply = sendPostRequestAsync(translateApi(), *body);
    const auto decoded = TranslationResponse::Decode(reply.toUtf8());
    if (!decoded)
        return {};
    std::vector<TranslationResult> pairs;
    // Pairs run to the shorter list: 3 texts and 2 translations give 2 pairs, and the third text
    // gets none.
    const qsizetype count = std::min(decoded->translatedText.size(), listToTranslate.size());
    pairs.reserve(static_cast<std::size_t>(count));
    for (qsizetype i = 0; i < count; ++i)
        pairs.push_back({listToTranslate[i], decoded->translatedText[i]});
    return pairs;
}

std::optional<TranslationResult> TranslateApiClient::translateTextAsync(const QString& text,
                                                                        const QString& targetLangCode,
                                                                        const QString& sourceLangCode) const
{
    // Wraps the text in a one-item list; no pair back means nullopt.
    auto pairs = translateTextAsync(QStringList{text}, targetLangCode, sourceLangCode);
    if (pairs.empty())
        return std::nullopt;
    return std::move(pairs.front());
}

} // namespace zuvo
