/*
 * Prepares and runs translation jobs: it counts user-perceived characters, packs texts into
 * batches, sends the batches in parallel through a TranslateApiClient and puts the results back in
 * input order. A process-wide bridge state, guarded by one mutex, holds the current client, the
 * window closer and the chosen languages. Its generation number lets ClearState invalidate work
 * started for an earlier run, since SetPrepared and ClearIfCurrent act only while their generation
 * is still current. RunTask hands background work to a pool of at most eight threads.
 */
#include "translate/TranslateHelper.h"

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace zuvo {

namespace {

// Below U+0300 nothing extends the unit before it, so each unit is one
// character, except CR LF.
bool AllBelowCombiningMarks(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x300; });
}

// Counts each LF that directly follows a CR: "a\r\nb" has one pair, so CharacterCount gives 4 - 1
// = 3.
int CrLfPairs(const QString& text)
{
    int pairs = 0;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i] == u'\n' && text[i - 1] == u'\r')
            ++pairs;
    }
    return pairs;
}

icu::BreakIterator* CharacterBreaks()
{
    // One iterator per thread, made on that thread's first call with the root locale; if ICU fails
    // to make it, nullptr comes back and the caller counts UTF-16 units instead.
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status))
            made.reset();
        return made;
    }();
    return iterator.get();
}

// The one bridge state of the process; every read and write goes through stateMutex.
std::mutex stateMutex;
TranslateHelper::BridgeState bridgeState;

} // namespace

int TranslateHelper::CharacterCount(const QString& text)
{
    if (text.isEmpty())
        return 0;
    if (AllBelowCombiningMarks(text))
        return static_cast<int>(text.size()) - CrLfPairs(text);
    icu::BreakIterator* breaks = CharacterBreaks();
    if (breaks == nullptr)
        return static_cast<int>(text.size());
    UErrorCode status = U_ZERO_ERROR;
    // The UText reads the QString's own buffer, so the text must outlive it; it is closed before
    // the count is returned.
    UText* utext = utext_openUChars(nullptr, reinterpret_cast<const UChar*>(text.utf16()), text.size(), &status);
    if (U_FAILURE(status))
        return static_cast<int>(text.size());
    breaks->setText(utext, status);
    int count = 0;
    if (U_SUCCESS(status)) {
        // Each next() before DONE is one boundary after the start, so the count is the number of
        // characters as ICU splits them: "e" followed by U+0301 counts as 1.
        for (int32_t end = breaks->next(); end != icu::BreakIterator::DONE; end = breaks->next())
            ++count;
    } else {
        count = static_cast<int>(text.size());
    }
    utext_close(utext);
    return count;
}

std::vector<QStringList> TranslateHelper::MakeBatches(const QStringList& texts)
{
    // Starts with one empty batch so back() always exists. A new batch starts when adding the text
    // would pass MaxBatchCharacters or the batch already holds MaxBatchTexts; a text longer than
    // the limit is never split and goes whole into a batch of its own.
    std::vector<QStringList> batches(1);
    int total = 0;
    for (const QString& text : texts) {
        const int n = CharacterCount(text);
        if (total + n > MaxBatchCharacters || batches.back().size() >= MaxBatchTexts) {
            batches.emplace_back();
            total = 0;
        }
        batches.back().push_back(text);
        total += n;
    }
    // The first batch stays empty when the first text alone is over the limit, and an empty input
    // leaves only that batch; both cases are removed here.
    std::erase_if(batches, [](const QStringList& batch) { return batch.isEmpty(); });
    return batches;
}

QString TranslateHelper::ReplaceBreakTags(QString text)
{
    static const QString tags[] = {QStringLiteral("</br>"), QStringLiteral("<br/>"), QStringLiteral("</\\s*br>"),
                                   QStringLiteral("<\\s*br\\s*/>")};
    // Without a '<' there is no tag to replace, so the text comes back unchanged.
    if (!text.contains(u'<'))
        return text;
    for (const QString& tag : tags)
        text.replace(tag, QString(QChar(0x000B)), Qt::CaseSensitive);
    return text;
}

TranslationOutcome TranslateHelper::translateTextListParallelAsync(const QStringList& textParagraphs,
                                                                   const TranslateApiClient& client,
                                                                   const QString& sourceLangCode,
                                                                   const QString& targetLangCode, int batchesInFlight)
{
    const std::vector<QStringList> batches = MakeBatches(textParagraphs);
    // Each batch's replies land in their own slot, so the join needs no lock
    // and keeps batch order whatever order the batches finish in.
    std::vector<std::vector<TranslationResult>> replies(batches.size());
    // Workers take indices from one atomic counter, so each batch is sent exactly once, whichever
    // thread takes it.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t index = next++; index < batches.size(); index = next++)
            replies[index] = client.translateTextAsync(batches[index], targetLangCode, sourceLangCode);
    };
    // At least one worker and no more than one per batch: 5 batches with batchesInFlight 3 give 3
    // workers, the calling thread plus two new threads; 0 batches give none and no thread starts.
    const std::size_t workers = std::min(batches.size(), static_cast<std::size_t>(std::max(1, batchesInFlight)));
    std::vector<std::thread> threads;
    threads.reserve(workers);
    for (std::size_t i = 1; i < workers; ++i)
        threads.emplace_back(work);
    if (workers > 0)
        work();
    // Every thread must finish before replies is read, since the workers write into it.
    for (auto& thread : threads)
        thread.join();

    TranslationOutcome outcome;
    outcome.results.reserve(static_cast<std::size_t>(textParagraphs.size()));
    for (std::size_t b = 0; b < batches.size(); ++b) {
        const QStringList& batch = batches[b];
        const auto& reply = replies[b];
        for (qsizetype i = 0; i < batch.size(); ++i) {
            const QString& source = batch[i];
            // A text counts as translated when the reply has its index and the translation is not
            // empty while the source is not; an empty source is always treated as translated and
            // is not counted.
            const bool hasTranslation = static_cast<std::size_t>(i) < reply.size()
                && !(reply[static_cast<std::size_t>(i)].TranslatedText.isEmpty() && !source.isEmpty());
            if (!source.isEmpty()) {
                ++outcome.nonEmptyTexts;
                if (!hasTranslation)
                    ++outcome.untranslatedTexts;
            }
            // Both sides pass through ReplaceBreakTags; an untranslated text gets its own original
            // as its translation, so there is one pair per input text, in input order.
            const QString original = ReplaceBreakTags(source);
            QString translated = hasTranslation ? ReplaceBreakTags(reply[static_cast<std::size_t>(i)].TranslatedText)
                                                : original;
            outcome.results.push_back({original, std::move(translated)});
        }
    }
    return outcome;
}

void TranslateHelper::RunTask(std::function<void()> work)
{
    // Never deleted: a task may still run while the process exits.
    static QThreadPool* pool = [] {
        auto* made = new QThreadPool();
        // At most eight tasks run at once; the others wait in the pool's queue.
        made->setMaxThreadCount(8);
        return made;
    }();
    pool->start(std::move(work));
}

TranslateHelper::BridgeState TranslateHelper::State()
{
    std::lock_guard lock(stateMutex);
    // Returns a copy, so callers read it without holding the lock.
    return bridgeState;
}

quint64 TranslateHelper::ClearState()
{
    std::lock_guard lock(stateMutex);
    // Everything but the generation is reset, and the generation moves on by one; work tagged with
    // the old number is then refused by SetPrepared and ignored by ClearIfCurrent.
    const quint64 generation = bridgeState.generation + 1;
    bridgeState = BridgeState{};
    bridgeState.generation = generation;
    return generation;
}

bool TranslateHelper::SetPrepared(quint64 generation, std::shared_ptr<TranslateApiClient> client,
                                  std::shared_ptr<VbaCloseWindow> closer)
{
    std::lock_guard lock(stateMutex);
    // A preparation that finishes after a later ClearState carries a stale generation and is
    // dropped, returning false.
    if (bridgeState.generation != generation)
        return false;
    bridgeState.apiClient = std::move(client);
    bridgeState.vbaWindowCloser = std::move(closer);
    return true;
}

bool TranslateHelper::SetLanguages(const TranslateApiClient* client, const Language& from, const Language& to)
{
    std::lock_guard lock(stateMutex);
    // Only the client stored now may set the languages; a client from a cleared run gets false.
    if (bridgeState.apiClient.get() != client)
        return false;
    bridgeState.fromLanguage = from;
    bridgeState.toLanguage = to;
    return true;
}

void TranslateHelper::ClearIfCurrent(quint64 generation)
{
    std::lock_guard lock(stateMutex);
    // Resets only if no newer run has started, and keeps the generation as it is rather than
    // moving it on.
    if (bridgeState.generation != generation)
        return;
    bridgeState = BridgeState{};
    bridgeState.generation = generation;
}

} // namespace zuvo
