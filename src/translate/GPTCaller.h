#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

namespace zuvo {

// Rewrites texts through the back end's generative-text service. Blocks its
// caller; meant for a worker thread, never the main or the network thread.
class GPTCaller {
public:
    GPTCaller() = delete;

    enum class GPTRequestType {
        ExpandOnText,
        FixGrammarText,
        SummarizeText,
        ReWriteText,
        ReWriteTextStartWithVerb,
        RewriteTextAsConsultant,
        RewriteTextIntoBullets,
        SendCustomPrompt,
        RewriteTextAsProjectManager,
        None,
    };
    // 0 to 8 name their case; any other number is None.
    static GPTRequestType TypeOf(int32_t actionNumber);
    // The case's name, the last segment of the request path.
    static QString CaseName(GPTRequestType type);

    // Told of each request the service answered with a status outside
    // 200-299 (the caller shows the "GENAI" alert); may run on any thread.
    using StatusFailureHook = std::function<void()>;

    // One text per input text, in input order: the service's rewrite cleaned
    // up by the action (RewriteTextIntoBullets drops every "-", the others
    // leading line feeds the input did not start with), or the text exactly
    // as sent when no usable reply came. Requests go one after another.
    static QStringList processAction(const QStringList& texts, const QString& instruction, int32_t type,
                                     const StatusFailureHook& onStatusFailure = {});
    // The rewrite of one text, or nothing.
    static std::optional<QString> SendApiRequestAsync(const QString& text, const QString& instruction,
                                                      GPTRequestType type, const StatusFailureHook& onStatusFailure = {});
    // The clean-up of one candidate for the action number.
    static QString CleanUp(const QString& input, QString candidate, int32_t actionNumber);
};

} // namespace zuvo
