#pragma once

#include "translate/TranslationRecords.h"

#include <QString>
#include <QStringList>
#include <QUuid>

#include <mutex>
#include <optional>
#include <vector>

namespace zuvo {

// The translation service client of one translate window. Every operation
// but resetBatchId blocks its caller until the answer is in, so it is meant
// for a worker thread, never the main or the network thread. Requests of
// every run share the process's URL session, whose connections the batches
// of a run reuse; a failure of any kind gives the empty result.
class TranslateApiClient {
public:
    TranslateApiClient();

    // The base address + "/api/Translation/Translate" and
    // "/api/Translation/GetTranslateLanguages", fixed at first use.
    static QString translateApi();
    static QString listLanguagesApi();

    // Draws the identifier every translate request of the next run carries.
    QUuid resetBatchId();
    QUuid batchId() const;

    // The service's languages in its order; empty on any failure.
    std::vector<Language> listLanguagesAsync() const;
    // One pair per translation that came back, text i with translation i
    // (surplus translations are dropped); empty on any failure.
    std::vector<TranslationResult> translateTextAsync(const QStringList& listToTranslate, const QString& targetLangCode,
                                                      const QString& sourceLangCode) const;
    std::optional<TranslationResult> translateTextAsync(const QString& text, const QString& targetLangCode,
                                                        const QString& sourceLangCode) const;

private:
    // The body of a status-200 reply as text; "" on any failure (a transport
    // failure is logged).
    QString sendPostRequestAsync(const QString& url, const QByteArray& content) const;

    mutable std::mutex mutex;
    QUuid currentBatchId;
};

} // namespace zuvo
