#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace zuvo::backend {

class FakeBackend;

// The loopback translation and generative-text services.
//   POST /api/Translation/GetTranslateLanguages  no body; the language list
//   POST /api/Translation/Translate              {"TextList","SourceLangCode",
//        "TargetLangCode","BatchId"}; each text comes back as
//        "[<target>] " + text, every U+000B written as "<br/>"
//   POST /api/GPT/<case>                         {"Text","Instruction"};
//        {"text": "<case>: " + text (+ " (" + instruction + ")")}, a
//        bullet ("- ") before it for RewriteTextIntoBullets, 404 for "None"
//        and unknown cases
// Both check the method, the "Authorization" and "Content-Type" headers and
// the body (exact keys and types; the batch id an upper-case version-4 UUID),
// answering 400 with the reason when something is off.
//
// Fault markers inside a text steer the reply of its request:
//   {status:N}  the request answers status N (204 with no body)
//   {empty}     200 with an empty body
//   {drop}      200 whose body breaks off (the connection closes)
//   {delay:MS}  the answer waits MS more
//   translation only: {null} {number} this text's entry is null or a number;
//     {blank} its translation is ""; {fewer} {more} one entry fewer or more
//   generative only: {null} {missing} "text" is null or missing; {lf} the
//     reply starts with two line feeds; {onlylf} it is three line feeds;
//     {crlf} it starts with CR LF; {bullets} it is "- one\n- two"
class TranslationService {
public:
    enum class LanguageMode { List, Empty, ServerError, NotJson, NoCode };

    TranslationService(FakeBackend& backend, httplib::Server& server);

    // English, Arabic, French by default.
    void setLanguages(std::vector<std::pair<std::string, std::string>> nameAndCode);
    void setLanguageMode(LanguageMode mode);
    // Every request of these services answers after this latency.
    void setLatency(std::chrono::milliseconds latency);

    // The most translate (generative) requests that were in flight at once
    // since the last reset.
    int peakTranslateInFlight() const { return translatePeak.load(); }
    int peakGenerativeInFlight() const { return generativePeak.load(); }
    void resetPeaks();

    static std::vector<std::pair<std::string, std::string>> DefaultLanguages();

private:
    FakeBackend& backend;
    mutable std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> languages;
    LanguageMode languageMode = LanguageMode::List;
    std::chrono::milliseconds latency{0};
    std::atomic<int> translateInFlight{0};
    std::atomic<int> translatePeak{0};
    std::atomic<int> generativeInFlight{0};
    std::atomic<int> generativePeak{0};
};

} // namespace zuvo::backend
