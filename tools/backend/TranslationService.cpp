/*
 * Adds three POST routes to the back end's server: a language list, batch translation, and
 * generative text requests under /api/GPT/. The handlers first check the bearer and the exact
 * request shape and answer 400 otherwise. Then they wait the configured latency plus any {delay:N}
 * found in the texts. In the translate and generative routes, markers written into the input text
 * then pick faulty replies; otherwise the reply echoes the input with a tag. Settings sit behind
 * one mutex and are copied per request, while in-flight counts and their peaks live in atomics.
 */
#include "TranslationService.h"

#include "FakeBackend.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <regex>
#include <set>

namespace zuvo::backend {

namespace {

// The value after "{name:" up to "}" in text, if the marker is there.
std::optional<long> NumberMarker(const std::string& text, const std::string& name)
{
    // For "hi {delay:250}" and "delay", the text between "{delay:" and the next "}" is "250",
    // giving 250. strtol turns "{delay:x}" into 0 and accepts a leading sign.
    const std::string open = "{" + name + ":";
    const auto at = text.find(open);
    if (at == std::string::npos)
        return std::nullopt;
    const auto end = text.find('}', at);
    if (end == std::string::npos)
        return std::nullopt;
    return std::strtol(text.substr(at + open.size(), end - at - open.size()).c_str(), nullptr, 10);
}

bool HasMarker(const std::string& text, const std::string& name)
{
    // Only the exact "{name}" form counts, so "{null:1}" is not a null marker.
    return text.find("{" + name + "}") != std::string::npos;
}

// Counts a request in flight for the life of the handler.
class InFlight {
public:
    InFlight(std::atomic<int>& count, std::atomic<int>& peak)
        : count(count)
    {
        // Raises peak to the new count with a CAS loop. On failure compare_exchange_weak reloads
        // seen, so the loop stops once peak is at least now, even if another thread raised it in
        // the meantime.
        const int now = ++count;
        int seen = peak.load();
        while (now > seen && !peak.compare_exchange_weak(seen, now)) {
        }
    }
    // The destructor runs on every return path, so refused requests also leave the count.
    ~InFlight() { --count; }
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;

private:
    std::atomic<int>& count;
};

void Refuse(httplib::Response& res, const std::string& why)
{
    res.status = 400;
    res.set_content(why, "text/plain");
}

bool HasBearer(const httplib::Request& req)
{
    // Only the prefix is tested: a bare "Bearer" or "Bearerxyz" passes.
    return req.has_header("Authorization") && req.get_header_value("Authorization").rfind("Bearer", 0) == 0;
}

// A body that promises more than it sends: the connection closes midway.
void DropMidway(httplib::Response& res, std::string body)
{
    res.status = 200;
    // Short bodies are padded with spaces to 16 bytes so that half of them is non-empty. The
    // 31-byte {drop} body sends 15 bytes.
    body.resize(std::max<std::size_t>(body.size(), 16), ' ');
    res.set_content_provider(body.size(), "application/json; charset=utf-8",
                             [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 if (offset == 0)
                                     sink.write(body.data(), body.size() / 2);
                                 return offset == 0;
                             });
}

// Answers a marker that decides the whole reply; true when it did.
bool AnswerWholeReplyMarkers(const std::vector<std::string>& texts, httplib::Response& res)
{
    // Any {status:N} in any text wins over {empty} and {drop}. A 204 gets no body, while
    // {status:200} answers 200 with the fault text.
    for (const auto& text : texts) {
        if (auto status = NumberMarker(text, "status")) {
            res.status = static_cast<int>(*status);
            if (*status != 204)
                res.set_content("fault marker status", "text/plain");
            return true;
        }
    }
    // The first text that holds {empty} or {drop} decides the reply; within one text {empty} is
    // checked first.
    for (const auto& text : texts) {
        if (HasMarker(text, "empty")) {
            // An empty reply is a 200 with no body at all.
            res.status = 200;
            return true;
        }
        if (HasMarker(text, "drop")) {
            DropMidway(res, R"({"translatedText":[],"text":""})");
            return true;
        }
    }
    return false;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    // The search resumes after the inserted text, so replacements are not rescanned: "\v\v"
    // becomes "<br/><br/>".
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// These are the only request types the GPT route accepts; any other gets 404 before the auth
// checks.
const std::set<std::string> GenerativeCases = {
    "ExpandOnText",          "FixGrammarText",          "SummarizeText",
    "ReWriteText",           "ReWriteTextStartWithVerb", "RewriteTextAsConsultant",
    "RewriteTextIntoBullets", "SendCustomPrompt",        "RewriteTextAsProjectManager",
};

} // namespace

std::vector<std::pair<std::string, std::string>> TranslationService::DefaultLanguages()
{
    return {{"English", "en"}, {"Arabic", "ar"}, {"French", "fr"}};
}

TranslationService::TranslationService(FakeBackend& backend, httplib::Server& server)
    : backend(backend), languages(DefaultLanguages())
{
    server.Post("/api/Translation/GetTranslateLanguages", [this](const httplib::Request& req, httplib::Response& res) {
        if (!HasBearer(req))
            return Refuse(res, "Authorization is missing");
        // Even an empty JSON body is refused, because the request must also carry no Content-Type
        // header at all.
        if (!req.body.empty() || req.has_header("Content-Type"))
            return Refuse(res, "the language list takes no body");
        std::vector<std::pair<std::string, std::string>> list;
        LanguageMode mode;
        std::chrono::milliseconds wait;
        {
            std::lock_guard lock(mutex);
            list = languages;
            mode = languageMode;
            wait = latency;
        }
        if (wait.count() > 0)
            this->backend.interruptibleSleep(wait);
        // Empty is a 200 with no body, NotJson sends HTML, and NoCode drops "code" from each entry
        // of the list.
        switch (mode) {
        case LanguageMode::Empty:
            res.status = 200;
            return;
        case LanguageMode::ServerError:
            res.status = 500;
            res.set_content("language list failed", "text/plain");
            return;
        case LanguageMode::NotJson:
            res.set_content("<html>languages</html>", "text/html");
            return;
        case LanguageMode::NoCode:
        case LanguageMode::List:
            break;
        }
        nlohmann::json reply = nlohmann::json::array();
        for (const auto& [name, code] : list) {
            nlohmann::json entry{{"name", name}};
            if (mode != LanguageMode::NoCode)
                entry["code"] = code;
            reply.push_back(std::move(entry));
        }
        res.set_content(reply.dump(), "application/json; charset=utf-8");
    });

    server.Post("/api/Translation/Translate", [this](const httplib::Request& req, httplib::Response& res) {
        // Counted before any check, so refused requests also raise the peak.
        InFlight counted(translateInFlight, translatePeak);
        if (!HasBearer(req))
            return Refuse(res, "Authorization is missing");
        // This is an exact string compare: "application/json" alone, or different spacing or case,
        // is refused.
        if (req.get_header_value("Content-Type") != "application/json; charset=utf-8")
            return Refuse(res, "Content-Type must be application/json; charset=utf-8");
        const auto body = nlohmann::json::parse(req.body, nullptr, false);
        // Exactly four keys are allowed, so an extra field is refused even when the four are
        // valid.
        if (!body.is_object() || body.size() != 4 || !body.contains("TextList") || !body["TextList"].is_array()
            || !body.contains("SourceLangCode") || !body["SourceLangCode"].is_string()
            || !body.contains("TargetLangCode") || !body["TargetLangCode"].is_string() || !body.contains("BatchId")
            || !body["BatchId"].is_string())
            return Refuse(res, "the body must hold TextList, SourceLangCode, TargetLangCode and BatchId");
        // Hex digits must be upper case, the version digit must be 4 and the variant digit one of
        // 8, 9, A or B.
        static const std::regex uuid("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$");
        if (!std::regex_match(body["BatchId"].get<std::string>(), uuid))
            return Refuse(res, "BatchId must be an upper-case version-4 UUID");
        std::vector<std::string> texts;
        for (const auto& text : body["TextList"]) {
            if (!text.is_string())
                return Refuse(res, "TextList holds strings only");
            texts.push_back(text.get<std::string>());
        }
        std::chrono::milliseconds wait;
        {
            std::lock_guard lock(mutex);
            wait = latency;
        }
        // Delays add up across texts: a latency of 100 with "{delay:50}" and "{delay:20}" waits
        // 170 ms, and a negative marker shortens the wait.
        for (const auto& text : texts) {
            if (auto extra = NumberMarker(text, "delay"))
                wait += std::chrono::milliseconds(*extra);
        }
        if (wait.count() > 0)
            this->backend.interruptibleSleep(wait);
        if (AnswerWholeReplyMarkers(texts, res))
            return;
        const std::string target = body["TargetLangCode"].get<std::string>();
        nlohmann::json translated = nlohmann::json::array();
        bool fewer = false;
        bool more = false;
        for (const auto& text : texts) {
            fewer = fewer || HasMarker(text, "fewer");
            more = more || HasMarker(text, "more");
            // The checks go in the order null, then number (7), then blank (""). Otherwise the
            // text is tagged with the target, so "a\vb" to "fr" gives "[fr] a<br/>b".
            if (HasMarker(text, "null"))
                translated.push_back(nullptr);
            else if (HasMarker(text, "number"))
                translated.push_back(7);
            else if (HasMarker(text, "blank"))
                translated.push_back("");
            else
                translated.push_back("[" + target + "] " + ReplaceAll(text, "\v", "<br/>"));
        }
        // {fewer} drops the last item and {more} appends one; both can apply, and either way the
        // count no longer matches TextList.
        if (fewer && !translated.empty())
            translated.erase(translated.end() - 1);
        if (more)
            translated.push_back("[" + target + "] surplus");
        res.set_content(nlohmann::json{{"translatedText", translated}, {"service", "zuvo-backend"}}.dump(),
                        "application/json; charset=utf-8");
    });

    server.Post(R"(/api/GPT/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
        InFlight counted(generativeInFlight, generativePeak);
        // The capture is everything after /api/GPT/, checked against the accepted set.
        const std::string requestType = req.matches[1];
        if (GenerativeCases.count(requestType) == 0) {
            res.status = 404;
            res.set_content("no such request type", "text/plain");
            return;
        }
        if (!HasBearer(req))
            return Refuse(res, "Authorization is missing");
        // This route wants the bare "application/json", unlike Translate, which needs the charset.
        if (req.get_header_value("Content-Type") != "application/json")
            return Refuse(res, "Content-Type must be application/json");
        const auto body = nlohmann::json::parse(req.body, nullptr, false);
        // Exactly two keys, both strings; an empty Instruction is allowed.
        if (!body.is_object() || body.size() != 2 || !body.contains("Text") || !body["Text"].is_string()
            || !body.contains("Instruction") || !body["Instruction"].is_string())
            return Refuse(res, "the body must hold Text and Instruction");
        const std::string text = body["Text"].get<std::string>();
        const std::string instruction = body["Instruction"].get<std::string>();
        std::chrono::milliseconds wait;
        {
            std::lock_guard lock(mutex);
            wait = latency;
        }
        if (auto extra = NumberMarker(text, "delay"))
            wait += std::chrono::milliseconds(*extra);
        if (wait.count() > 0)
            this->backend.interruptibleSleep(wait);
        if (AnswerWholeReplyMarkers({text}, res))
            return;
        // {missing} sends a reply without "text", and {null} sends "text" as null.
        if (HasMarker(text, "missing")) {
            res.set_content(R"({"answer":"none"})", "application/json");
            return;
        }
        if (HasMarker(text, "null")) {
            res.set_content(R"({"text":null})", "application/json");
            return;
        }
        // "ReWriteText" with "hi" and "short" gives "ReWriteText: hi (short)". The bullets type
        // prefixes "- ".
        std::string reply = requestType + ": " + text;
        if (!instruction.empty())
            reply += " (" + instruction + ")";
        if (requestType == "RewriteTextIntoBullets")
            reply = "- " + reply;
        // At most one newline marker applies, checked in this order: {bullets} and {onlylf}
        // replace the reply, while {crlf} and {lf} prefix it.
        if (HasMarker(text, "bullets"))
            reply = "- one\n- two";
        else if (HasMarker(text, "onlylf"))
            reply = "\n\n\n";
        else if (HasMarker(text, "crlf"))
            reply = "\r\n" + reply;
        else if (HasMarker(text, "lf"))
            reply = "\n\n" + reply;
        res.set_content(nlohmann::json{{"text", reply}}.dump(), "application/json");
    });
}

void TranslationService::setLanguages(std::vector<std::pair<std::string, std::string>> nameAndCode)
{
    std::lock_guard lock(mutex);
    languages = std::move(nameAndCode);
}

void TranslationService::setLanguageMode(LanguageMode mode)
{
    std::lock_guard lock(mutex);
    languageMode = mode;
}

void TranslationService::setLatency(std::chrono::milliseconds value)
{
    std::lock_guard lock(mutex);
    latency = value;
}

void TranslationService::resetPeaks()
{
    // These stores skip the mutex and leave the in-flight counts alone, so the peak stays 0 until
    // the next request arrives.
    translatePeak = 0;
    generativePeak = 0;
}

} // namespace zuvo::backend
