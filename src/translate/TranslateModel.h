#pragma once

#include "translate/TranslateApiClient.h"
#include "translate/TranslateHelper.h"
#include "translate/TranslationRecords.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace zuvo {

// The translate window's state for one presentation and the steps that start
// a run. The window and its tabs edit it on the main thread; the language
// list is loaded on a copy off it. Copies share the client and the close
// holder.
class TranslateModel {
public:
    using TextCountFunction = int32_t (*)(int16_t includeMasterAndLayouts);
    using StartFunction = int32_t (*)(const void* record);

    // What the window does for the model, on the main thread: the modal
    // steps and the alerts it queues.
    struct Ui {
        // The save panel: the chosen path, or nothing when cancelled.
        std::function<std::optional<QString>(const QString& title, const QString& proposedName)> chooseFile;
        // A modal alert (critical, "OK").
        std::function<void(const QString& message, const QString& informative)> alert;
        // "Translation" / "Please check your internet connection.", queued.
        std::function<void()> queueConnectionAlert;
    };

    TranslateModel(QString presPath, TextCountFunction getTextCount, StartFunction startTranslate);

    std::shared_ptr<VbaCloseWindow> vbaWindowCloser;
    std::shared_ptr<TranslateApiClient> apiClient;
    QString currentFilePath;
    TextCountFunction getCountVBA = nullptr;
    StartFunction startTranslateVBA = nullptr;

    std::vector<Language> availableLanguages;
    Language fromLanguage = Language::Empty();
    Language toLanguage = Language::Empty();
    bool flipContent = true;
    bool includeMasterAndLayouts = true;
    bool flipImages = false;
    bool flipIcons = true;
    bool flipFreeForms = true;
    bool flipCharts = true;
    bool flipShapes = true;
    bool flipTextContent = true;
    bool repositionImages = true;
    bool repositionIcons = true;
    bool repositionFreeForms = true;
    bool repositionCharts = true;
    bool repositionShapes = true;
    bool called = false;

    // The loader: a message shows it, isLoading false hides it and drops the
    // message, isLoading true without one gives the empty text.
    const std::optional<QString>& loaderMessage() const { return message; }
    bool isLoading() const { return loading; }
    void setLoaderMessage(std::optional<QString> text);
    void setLoading(bool on);

    // Fills the language list and picks the languages (blocks; off the main
    // thread).
    void InitializeLanguages();
    // The pick: a saved language that is set is taken unchanged, else the
    // list's first entry named like the fallback in any case, else the
    // fallback itself.
    static Language PickLanguage(const std::optional<Language>& saved, const std::vector<Language>& list,
                                 const Language& fallback);

    // The host's text count for the current includeMasterAndLayouts, asked
    // on the main thread; any thread may call.
    int64_t getCharCount() const;

    // Saves the languages, asks for the target, copies the presentation and
    // hands the run to the host. True when a run was handed over (or had
    // been); main thread only.
    bool StartTranslation(const Ui& ui);

    // "Deck.final.pptx" with "de" proposes "Deck.final_Translated_de".
    static QString ProposedFileName(const QString& presentationPath, const QString& targetCode);
    // The flip and reposition sets of the eleven toggles.
    std::pair<ApplyOnTypes, ApplyOnTypes> GetFlippingAndRespositioningSettings() const;

    // Copies source to target without destroying anything first: a copy
    // beside the target renamed over it. The error's text on failure.
    static std::optional<QString> CopyPresentation(const QString& source, const QString& target);

private:
    // False, with nothing handed over, when the connection is gone.
    bool TranslateInVBA(const QString& newPath, const Ui& ui);

    std::optional<QString> message = QStringLiteral("Loading Translate...");
    bool loading = true;
};

} // namespace zuvo
