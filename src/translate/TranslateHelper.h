#pragma once

#include "translate/TranslateApiClient.h"
#include "translate/TranslationRecords.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zuvo {

// The holder of the translate window's close handler, shared by the window's
// model, the window and the bridge state. success true: the texts were
// delivered, with how many non-empty ones were sent and how many of those
// came back untranslated; false: the run failed to start. Main thread only.
class VbaCloseWindow {
public:
    std::function<void(bool success, int nonEmptyTexts, int untranslatedTexts)> closeHandler;
};

// The outcome of translating a list of texts: one result per text, in input
// order.
struct TranslationOutcome {
    std::vector<TranslationResult> results;
    int nonEmptyTexts = 0;   // texts sent that held something
    int untranslatedTexts = 0; // of those, the ones that came back as their source
};

class TranslateHelper {
public:
    TranslateHelper() = delete;

    static constexpr int MaxBatchCharacters = 5000;
    static constexpr int MaxBatchTexts = 1000;
    // Qt keeps six connections per host, so more batches in flight would
    // only queue inside the network layer.
    static constexpr int DefaultBatchesInFlight = 6;

    // User-perceived characters (extended grapheme clusters).
    static int CharacterCount(const QString& text);

    // The texts cut into batches, in order: a batch holds at most
    // MaxBatchTexts texts and MaxBatchCharacters characters, unless it is one
    // longer text alone. Empty batches are dropped.
    static std::vector<QStringList> MakeBatches(const QStringList& texts);

    // The four line-break tags, each replaced by U+000B as plain text.
    static QString ReplaceBreakTags(QString text);

    // Translates texts in batches through client, at most batchesInFlight at
    // a time, the next starting as one ends, joined by batch index. Every
    // text gets a result at its own position: a translation that is missing
    // (short reply, failed batch) or empty for a non-empty text gives the
    // text itself back. Blocks the caller; never the main thread.
    static TranslationOutcome translateTextListParallelAsync(const QStringList& textParagraphs,
                                                             const TranslateApiClient& client,
                                                             const QString& sourceLangCode,
                                                             const QString& targetLangCode,
                                                             int batchesInFlight = DefaultBatchesInFlight);

    // Runs work on the translation tasks' pool (connection checks, counts,
    // requests: never on the main thread).
    static void RunTask(std::function<void()> work);

    // The bridge state: what the open translate window shares with the text
    // export. Every member is read and written under one lock.
    struct BridgeState {
        std::shared_ptr<TranslateApiClient> apiClient;
        std::shared_ptr<VbaCloseWindow> vbaWindowCloser;
        std::optional<Language> fromLanguage;
        std::optional<Language> toLanguage;
        // Which opening the state belongs to; an entry's late writes to a
        // state another opening has cleared are dropped.
        quint64 generation = 0;
    };
    static BridgeState State();
    // Clears all four members and starts a new generation, which it returns.
    static quint64 ClearState();
    // Sets the window's client and close holder, when generation is still
    // the current one.
    static bool SetPrepared(quint64 generation, std::shared_ptr<TranslateApiClient> client,
                            std::shared_ptr<VbaCloseWindow> closer);
    // Sets the run's languages, when client is still the state's client.
    static bool SetLanguages(const TranslateApiClient* client, const Language& from, const Language& to);
    // Clears the state, when generation is still the current one.
    static void ClearIfCurrent(quint64 generation);
};

} // namespace zuvo
