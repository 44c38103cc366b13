/*
 * Sends each text with an instruction to the server's GPT endpoint for the chosen action and turns
 * the reply into a rewritten text. processAction maps the action number to a request type, calls
 * SendApiRequestAsync for each text in turn, then passes the reply through CleanUp. Any failure
 * while building, sending, checking or parsing a request gives nullopt, which processAction
 * replaces with the original text. A reply whose status is not a success also calls the caller's
 * hook before the error is logged.
 */
#include "translate/GPTCaller.h"

#include "auth/AccessToken.h"
#include "core/AuthenticationManager.h"
#include "core/Json.h"
#include "core/Logger.h"
#include "core/UrlSession.h"
#include "translate/TranslationRecords.h"

#include <QNetworkRequest>
#include <QUrl>

namespace zuvo {

namespace {

// The function name given to error log entries.
const QString RequestFunction = QStringLiteral("SendApiRequestAsync(text:instruction:type:)");
// The body limit the session gets for each request: 16 MiB.
constexpr qint64 MaxBodyBytes = 16 * 1024 * 1024;

} // namespace

GPTCaller::GPTRequestType GPTCaller::TypeOf(int32_t actionNumber)
{
    // The enum's order is the action numbering: 0 is ExpandOnText, 6 RewriteTextIntoBullets, 8
    // RewriteTextAsProjectManager; 9 and above and negatives give None.
    if (actionNumber < 0 || actionNumber > 8)
        return GPTRequestType::None;
    return static_cast<GPTRequestType>(actionNumber);
}

QString GPTCaller::CaseName(GPTRequestType type)
{
    switch (type) {
    case GPTRequestType::ExpandOnText: return QStringLiteral("ExpandOnText");
    case GPTRequestType::FixGrammarText: return QStringLiteral("FixGrammarText");
    case GPTRequestType::SummarizeText: return QStringLiteral("SummarizeText");
    case GPTRequestType::ReWriteText: return QStringLiteral("ReWriteText");
    case GPTRequestType::ReWriteTextStartWithVerb: return QStringLiteral("ReWriteTextStartWithVerb");
    case GPTRequestType::RewriteTextAsConsultant: return QStringLiteral("RewriteTextAsConsultant");
    case GPTRequestType::RewriteTextIntoBullets: return QStringLiteral("RewriteTextIntoBullets");
    case GPTRequestType::SendCustomPrompt: return QStringLiteral("SendCustomPrompt");
    case GPTRequestType::RewriteTextAsProjectManager: return QStringLiteral("RewriteTextAsProjectManager");
    case GPTRequestType::None: break;
    }
    // None, or any value outside the listed cases, gives "None" as the path segment.
    return QStringLiteral("None");
}

std::optional<QString> GPTCaller::SendApiRequestAsync(const QString& text, const QString& instruction,
                                                      GPTRequestType type, const StatusFailureHook& onStatusFailure)
{
    const QUrl url(AuthenticationManager::ServerApiUrl() + QStringLiteral("/api/GPT/") + CaseName(type),
                   QUrl::StrictMode);
    // StrictMode rejects malformed input rather than repairing it, and a missing scheme means the
    // base address was not absolute; either way nothing is sent.
    if (!url.isValid() || url.scheme().isEmpty()) {
        Logger::Error(QStringLiteral("Url cannot be created"), false, RequestFunction);
        return std::nullopt;
    }
    QByteArray body;
    try {
        // ordered_json keeps Text before Instruction in the body, and dump(2) indents by two
        // spaces; an exception while building the body ends the call with no reply and no log
        // entry.
        nlohmann::ordered_json request;
        request["Text"] = text.toStdString();
        request["Instruction"] = instruction.toStdString();
        body = QByteArray::fromStdString(request.dump(2));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer ");
    AuthenticationManager::AuthorizeRequest(request);
    request.setRawHeader("Content-Type", "application/json");
    UrlSession::SetBodyLimit(request, MaxBodyBytes);
    const UrlResponse response = UrlSession::shared().send(request, "POST", body);
    // A request that never got a status returns nothing, with no hook call and no log entry.
    if (response.transportFailed())
        return std::nullopt;
    if (!response.isSuccess()) {
        if (onStatusFailure)
            onStatusFailure();
        // Status and path only: the request's headers carry the token.
        Logger::Error(QStringLiteral("GPT Functions Error Status Code : HTTP %1 %2")
                          .arg(response.statusCode)
                          .arg(url.path()),
                      false, RequestFunction);
        return std::nullopt;
    }
    // The body must be valid UTF-8 and parse to a JSON object; only then is its "text" field read
    // as the reply.
    if (!IsValidUtf8(response.body))
        return std::nullopt;
    const auto document = json::Parse(response.body);
    if (!document || !document->is_object())
        return std::nullopt;
    auto reply = json::String(*document, "text");
    return reply;
}

QString GPTCaller::CleanUp(const QString& input, QString candidate, int32_t actionNumber)
{
    // Action 6 is RewriteTextIntoBullets: every '-' in the reply is removed, hyphens inside words
    // included, and line feeds are kept.
    if (actionNumber == 6) {
        candidate.remove(u'-');
        return candidate;
    }
    // CR LF is one character, not a line feed, on both sides.
    auto startsWithLineFeed = [](const QString& text) { return text.startsWith(u'\n'); };
    // When the input itself starts with a line feed the reply is kept whole; otherwise its leading
    // line feeds are stripped. Example: input "Hi" and candidate "\n\nHello" give "Hello", while a
    // candidate starting "\r\n" is unchanged because CR comes first.
    if (startsWithLineFeed(input))
        return candidate;
    qsizetype drop = 0;
    while (drop < candidate.size() && candidate[drop] == u'\n')
        ++drop;
    return candidate.mid(drop);
}

QStringList GPTCaller::processAction(const QStringList& texts, const QString& instruction, int32_t type,
                                     const StatusFailureHook& onStatusFailure)
{
    const GPTRequestType requestType = TypeOf(type);
    QStringList results;
    results.reserve(texts.size());
    // Requests run one after another on the calling thread, so n texts cost n round trips.
    for (const QString& text : texts) {
        const auto reply = SendApiRequestAsync(text, instruction, requestType, onStatusFailure);
        // A text without a usable reply comes back exactly as it was sent.
        results.push_back(reply ? CleanUp(text, *reply, type) : text);
    }
    return results;
}

} // namespace zuvo
