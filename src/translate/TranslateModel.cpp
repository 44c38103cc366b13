/*
 * Holds the translate window's choices for one presentation and turns them into a run handed to
 * the host. Languages come from the client's list, matched against saved settings.
 * StartTranslation saves the languages, asks for a target, copies the presentation there, checks
 * the connection and then calls TranslateInVBA. TranslateInVBA fills a record on the main thread
 * and calls the host's start function. The loader's message and loading flag are kept in step by
 * setLoaderMessage and setLoading. The client and close holder are shared pointers, so a copy of
 * the model works on the same objects.
 */
#include "translate/TranslateModel.h"

#include "core/Connectivity.h"
#include "core/MainThread.h"
#include "core/SettingsHelper.h"

#include <zuvo/addin.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cstdio>

namespace zuvo {

TranslateModel::TranslateModel(QString presPath, TextCountFunction getTextCount, StartFunction startTranslate)
    : vbaWindowCloser(std::make_shared<VbaCloseWindow>())
    , apiClient(std::make_shared<TranslateApiClient>())
    , currentFilePath(std::move(presPath))
    , getCountVBA(getTextCount)
    , startTranslateVBA(startTranslate)
{
}

void TranslateModel::setLoaderMessage(std::optional<QString> text)
{
    // Showing a message turns loading on, and nullopt turns it off. setLoading then adjusts the
    // message: a message set while not loading is kept, and nullopt while loading is cleared.
    message = std::move(text);
    const bool shown = message.has_value();
    if (shown != loading)
        setLoading(shown);
}

void TranslateModel::setLoading(bool on)
{
    loading = on;
    // Keeps the pair consistent: loading always has some text (empty if none was given), and not
    // loading never keeps a message.
    if (loading && !message)
        message = QString();
    else if (!loading && message)
        message.reset();
}

Language TranslateModel::PickLanguage(const std::optional<Language>& saved, const std::vector<Language>& list,
                                      const Language& fallback)
{
    // A saved language is taken as it is, even if the service's list no longer has it.
    if (saved && !saved->IsUnset())
        return *saved;
    for (const Language& language : list) {
        // Matching by name in any case returns the list's entry, so its code is the service's
        // rather than the fallback's. A saved "unset" value with the list holding "English"
        // returns that entry.
        if (language.name.compare(fallback.name, Qt::CaseInsensitive) == 0)
            return language;
    }
    return fallback;
}

void TranslateModel::InitializeLanguages()
{
    // Blocks on the client's request, which is why this runs on a copy off the main thread. An
    // empty list leaves both picks on the saved value or fallback.
    availableLanguages = apiClient->listLanguagesAsync();
    fromLanguage = PickLanguage(SettingsHelper::GetSetting<Language>(QStringLiteral("From")), availableLanguages,
                                Language{QStringLiteral("english"), QStringLiteral("en")});
    toLanguage = PickLanguage(SettingsHelper::GetSetting<Language>(QStringLiteral("To")), availableLanguages,
                              Language{QStringLiteral("arabic"), QStringLiteral("ar")});
}

int64_t TranslateModel::getCharCount() const
{
    int64_t count = 0;
    // The pointer and flag are copied into locals so the main-thread lambda reads no member of
    // this model.
    const TextCountFunction count_ = getCountVBA;
    // The host takes -1 for true and 0 for false, as with every flag handed to it here.
    const int16_t include = includeMasterAndLayouts ? -1 : 0;
    StaticHelper::ForceInvokeOnMainThread(true, [&] {
        if (count_ != nullptr)
            count = count_(include);
    });
    return count;
}

QString TranslateModel::ProposedFileName(const QString& presentationPath, const QString& targetCode)
{
    QString name = QFileInfo(presentationPath).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // dot > 0 keeps a name that starts with its only dot whole: ".deck" with "ar" gives
    // ".deck_Translated_ar". A name without a dot is kept unchanged.
    if (dot > 0)
        name.truncate(dot);
    return name + QStringLiteral("_Translated_") + targetCode;
}

std::pair<ApplyOnTypes, ApplyOnTypes> TranslateModel::GetFlippingAndRespositioningSettings() const
{
    // With the defaults, flip is shapes|icons|freeforms|charts|textContent = 1+4+8+16+32 = 61, and
    // reposition is 1+2+4+8+16 = 31. Only the flip set can hold textContent.
    ApplyOnTypes flip = ApplyOnTypes::none;
    ApplyOnTypes reposition = ApplyOnTypes::none;
    if (flipImages)
        flip.insert(ApplyOnTypes::images);
    if (flipIcons)
        flip.insert(ApplyOnTypes::icons);
    if (flipFreeForms)
        flip.insert(ApplyOnTypes::freeforms);
    if (flipCharts)
        flip.insert(ApplyOnTypes::charts);
    if (flipShapes)
        flip.insert(ApplyOnTypes::shapes);
    if (flipTextContent)
        flip.insert(ApplyOnTypes::textContent);
    if (repositionImages)
        reposition.insert(ApplyOnTypes::images);
    if (repositionIcons)
        reposition.insert(ApplyOnTypes::icons);
    if (repositionFreeForms)
        reposition.insert(ApplyOnTypes::freeforms);
    if (repositionCharts)
        reposition.insert(ApplyOnTypes::charts);
    if (repositionShapes)
        reposition.insert(ApplyOnTypes::shapes);
    return {flip, reposition};
}

std::optional<QString> TranslateModel::CopyPresentation(const QString& source, const QString& target)
{
    const QFileInfo targetInfo(target);
    // The partial copy is a hidden name beside the target, e.g. "/dir/.out.pptx.<32 hex>.part". It
    // sits in the same directory so the rename stays on one volume, and the random id keeps two
    // copies to one target apart.
    const QString part = targetInfo.absolutePath() + QStringLiteral("/.") + targetInfo.fileName() + QStringLiteral(".")
        + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".part");
    if (!QFile::copy(source, part)) {
        // A failed copy may leave a partial file, so it is removed before the error is returned.
        QFile::remove(part);
        return QStringLiteral("The file \u201C%1\u201D couldn\u2019t be copied to \u201C%2\u201D.")
            .arg(QFileInfo(source).fileName(), targetInfo.absolutePath());
    }
    // The target is replaced only by a whole copy, in one step.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(part);
        return QStringLiteral("The file \u201C%1\u201D couldn\u2019t be saved in \u201C%2\u201D.")
            .arg(targetInfo.fileName(), targetInfo.absolutePath());
    }
    return std::nullopt;
}

bool TranslateModel::StartTranslation(const Ui& ui)
{
    // Once a run has been handed over, later presses do nothing and still report success.
    if (called)
        return true;
    // The languages are saved before the save panel, so they persist even when the user cancels.
    SettingsHelper::SetSetting(QStringLiteral("From"), fromLanguage);
    SettingsHelper::SetSetting(QStringLiteral("To"), toLanguage);
    std::optional<QString> chosen;
    if (ui.chooseFile)
        chosen = ui.chooseFile(QStringLiteral("Choose where to save your translated presentation..."),
                               ProposedFileName(currentFilePath, toLanguage.code));
    if (!chosen || chosen->isEmpty())
        return false;
    QString target = *chosen;
    // "Deck_Translated_ar" becomes "Deck_Translated_ar.pptx"; "Deck.PPTX" is kept, since the test
    // ignores case.
    if (!target.endsWith(QStringLiteral(".pptx"), Qt::CaseInsensitive))
        target += QStringLiteral(".pptx");
    const QFileInfo targetInfo(target);
    const QFileInfo presentation(currentFilePath);
    // Canonical paths resolve links and relative parts, but they exist only for existing files, so
    // the check runs only when both files exist.
    if (targetInfo.exists() && presentation.exists()
        && targetInfo.canonicalFilePath() == presentation.canonicalFilePath()) {
        if (ui.alert)
            ui.alert(QStringLiteral("Translate"),
                     QStringLiteral("The translated copy cannot replace the presentation itself. Please choose another file."));
        return false;
    }
    if (const auto error = CopyPresentation(currentFilePath, target)) {
        if (ui.alert)
            ui.alert(*error, QString());
        return false;
    }
    // The copy is made before the connection check, so a copy can remain when the run never
    // starts.
    if (!StaticHelper::InternetAvailable()) {
        if (ui.queueConnectionAlert)
            ui.queueConnectionAlert();
        // The loader is turned off on every failure after the copy, so the window is usable again.
        setLoading(false);
        return false;
    }
    setLoaderMessage(QStringLiteral("Translating Presentation..."));
    if (!TranslateInVBA(target, ui)) {
        setLoading(false);
        return false;
    }
    return true;
}

bool TranslateModel::TranslateInVBA(const QString& newPath, const Ui& ui)
{
    // Each run starts from a fresh batch id in the client.
    apiClient->resetBatchId();
    if (!StaticHelper::InternetAvailable()) {
        if (ui.queueConnectionAlert)
            ui.queueConnectionAlert();
        return false;
    }
    // Named, not a structured binding: the lambda below captures them.
    const auto settings = GetFlippingAndRespositioningSettings();
    const ApplyOnTypes flip = settings.first;
    const ApplyOnTypes reposition = settings.second;
    // path, source and target are locals that outlive the main-thread call. The record keeps only
    // pointers into their UTF-16 data, with lengths counted in UTF-16 units.
    const QString path = QFileInfo(newPath).absoluteFilePath();
    const QString source = fromLanguage.code;
    const QString target = toLanguage.code;
    // The run's languages are in place before the host may send texts from
    // inside its start callback.
    TranslateHelper::SetLanguages(apiClient.get(), fromLanguage, toLanguage);
    StaticHelper::ForceInvokeOnMainThread(true, [&] {
        TranslateVbaModel record{};
        record.filePathPtr = reinterpret_cast<const ZuvoChar*>(path.utf16());
        record.filePathCount = static_cast<int32_t>(path.size());
        record.sourceLangCodePtr = reinterpret_cast<const ZuvoChar*>(source.utf16());
        record.sourceLangCodeCount = static_cast<int32_t>(source.size());
        record.targetLangCodePtr = reinterpret_cast<const ZuvoChar*>(target.utf16());
        record.targetLangCodeCount = static_cast<int32_t>(target.size());
        record.includeMasterAndlayouts = includeMasterAndLayouts ? -1 : 0;
        record.flipContent = flipContent ? -1 : 0;
        record.flippingSettings = flip.rawValue;
        record.repostionSettings = reposition.rawValue;
        // A missing start function counts as a failure (-1), like any non-zero result from the
        // host.
        const int32_t result = startTranslateVBA != nullptr ? startTranslateVBA(&record) : -1;
        if (result == 0)
            return;
        // The failure closes the window through the bridge state's holder, the one the open window
        // registered its handler on, with success false.
        const auto closer = TranslateHelper::State().vbaWindowCloser;
        if (closer && closer->closeHandler)
            closer->closeHandler(false, 0, 0);
        if (ui.alert)
            ui.alert(QStringLiteral("Translate"), QStringLiteral("Something went wrong while translating!"));
    });
    // The host's failure is reported inside the lambda, through the close handler and the alert,
    // not through this return value.
    return true;
}

} // namespace zuvo
