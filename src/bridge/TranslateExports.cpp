/*
 * Exposes C entry points that open the translation window and that translate or otherwise process
 * an array of texts from the host in the background. The two array exports copy the texts on the
 * calling thread, return 0 at once and run the work through TranslateHelper::RunTask. Deliver
 * later passes the results to the host's completion on the main thread, while their buffers are
 * still alive. A return of -1 means the arguments or the translation state were refused and the
 * completion is never called. A return of 0 means a task was started, or that the array was empty,
 * in which case the completion is never called either.
 */
#include "bridge/ExportGuard.h"
#include "core/Connectivity.h"
#include "core/MainThread.h"
#include "core/UnsafeHelper.h"
#include "platform/WindowApplication.h"
#include "searchbar/SearchbarHelper.h"
#include "translate/GPTCaller.h"
#include "translate/TextBuffers.h"
#include "translate/TranslateHelper.h"
#include "translate/ui/TranslateView.h"
#include "widgets/PlainAlerts.h"

#include <zuvo/addin.h>


using namespace zuvo;

namespace {

// The texts of a call, copied before it returns; nothing for arguments the
// exports refuse. A null text reads as "".
std::optional<QStringList> ReadTexts(const ZuvoChar* const* arr, int32_t count)
{
    // A count of 0 is accepted even with a null arr and gives an empty list; a negative count, or
    // a null arr with a positive count, is refused.
    if (count < 0 || (count > 0 && arr == nullptr))
        return std::nullopt;
    QStringList texts;
    texts.reserve(count);
    for (int32_t i = 0; i < count; ++i)
        texts.push_back(arr[i] == nullptr ? QString() : UnsafeHelper::GetNullTerminatedUTF16String(arr[i]));
    return texts;
}

// Hands texts to the host on the main thread and waits; then runs after,
// still on the main thread. The buffers are freed once the call is over.
void Deliver(const QStringList& texts, ZuvoTextsCompletedHandler completed, const std::function<void()>& after)
{
    const TextBuffers buffers(texts);
    // Passing true makes the call wait, which keeps the reference capture of buffers valid until
    // completed has returned.
    StaticHelper::ForceInvokeOnMainThread(true, [&] {
        // This block runs after the export itself has returned, so it needs its own guard.
        GuardedExport("TranslateCompletedHandler", [&] {
            completed(reinterpret_cast<const ZuvoChar* const*>(buffers.pointers()), buffers.count(), buffers.lengths());
            if (after)
                after();
        });
    });
}

void QueueGenerativeAlert()
{
    // This is handed to GPTCaller::processAction as its alert callback; the popup has a title and
    // an empty message.
    StaticHelper::ForceInvokeOnMainThread([] {
        PlainAlerts::showPopupWithResult(QStringLiteral("GENAI"), QString(), PlainAlerts::AlertStyle::critical, false);
    });
}

} // namespace

extern "C" {

int32_t ShowTranslate(const ZuvoChar* presPath, ZuvoTranslateTextCount textCount, ZuvoTranslateStart start)
{
    return GuardedExport("ShowTranslate(presPath:getTextCount:startTranslate:)", int32_t{-1}, [&]() -> int32_t {
        // Because CanShowWindows was already checked here, the offline alert below is shown
        // without a second check.
        if (presPath == nullptr || textCount == nullptr || start == nullptr || !CanShowWindows())
            return -1;
        if (!StaticHelper::InternetAvailable()) {
            PlainAlerts::showPopupWithResult(QStringLiteral("Translation"), QStringLiteral("Please check your internet connection."),
                                             PlainAlerts::AlertStyle::critical, false);
            return -1;
        }
        TranslateView::ShowTranslate(UnsafeHelper::GetNullTerminatedUTF16String(presPath), textCount,
                                     reinterpret_cast<TranslateModel::StartFunction>(start));
        return 0;
    });
}

int32_t TranslateStringArrayInNative(const ZuvoChar* const* arr, int32_t count, ZuvoTextsCompletedHandler completed)
{
    return GuardedExport("TranslateStringArrayInNative(arr:count:TranslateCompletedHandler:)", int32_t{-1},
                         [&]() -> int32_t {
                             if (completed == nullptr)
                                 return -1;
                             auto texts = ReadTexts(arr, count);
                             if (!texts)
                                 return -1;
                             // The state is copied now, and the task works from this copy rather
                             // than any later change to the languages or the client.
                             const TranslateHelper::BridgeState state = TranslateHelper::State();
                             if (!state.apiClient || !state.fromLanguage || !state.toLanguage)
                                 return -1;
                             // The empty check comes after the state check: an empty array returns
                             // -1 when no languages are set and 0 when they are.
                             if (texts->isEmpty())
                                 return 0;
                             TranslateHelper::RunTask([texts = std::move(*texts), state, completed] {
                                 const TranslationOutcome outcome = TranslateHelper::translateTextListParallelAsync(
                                     texts, *state.apiClient, state.fromLanguage->code, state.toLanguage->code);
                                 QStringList translated;
                                 translated.reserve(static_cast<qsizetype>(outcome.results.size()));
                                 // One string is produced per entry of outcome.results, in that
                                 // order.
                                 for (const auto& result : outcome.results)
                                     translated.push_back(result.TranslatedText);
                                 const auto closer = state.vbaWindowCloser;
                                 // closeHandler runs after completed, still on the main thread,
                                 // with true and the outcome's two text lists.
                                 Deliver(translated, completed, [&] {
                                     if (closer && closer->closeHandler)
                                         closer->closeHandler(true, outcome.nonEmptyTexts, outcome.untranslatedTexts);
                                 });
                             });
                             return 0;
                         });
}

int32_t ProcessActionNative(int32_t actionType, const ZuvoChar* const* arr, int32_t count,
                            ZuvoTextsCompletedHandler completed)
{
    return GuardedExport("ProcessActionNative(actionType:arr:count:CompletedHandler:)", int32_t{-1}, [&]() -> int32_t {
        if (completed == nullptr)
            return -1;
        auto texts = ReadTexts(arr, count);
        if (!texts)
            return -1;
        if (texts->isEmpty())
            return 0;
        TranslateHelper::RunTask([texts = std::move(*texts), actionType, completed] {
            // The prompt as it stands when the task starts.
            const QString instruction = actionType == 7 ? SearchbarHelper::gptPrompt() : QString();
            const QStringList results = GPTCaller::processAction(texts, instruction, actionType, QueueGenerativeAlert);
            // There is no after step here, so only completed is called.
            Deliver(results, completed, {});
        });
        return 0;
    });
}

} // extern "C"
