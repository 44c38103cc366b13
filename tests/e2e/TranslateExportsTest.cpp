// The translation and generative-text exports through the built library: a
// whole translation run as the macro code drives it, the text calls refused
// outside a run, and the rewrite export.
#include "E2E.h"
#include "TestSupport.h"
#include "TranslationService.h"

#include <zuvo/addin.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace zuvo::test;

namespace {

// Declared ahead because CustomPrompt, which the environment registers, passes it before its
// definition further down.
void Completed(const ZuvoChar* const* texts, int32_t count, const int32_t* lengths);

// The macro code's custom-prompt command: the selected text rewritten under
// action 7.
const std::u16string promptText = u"prompted";
void CustomPrompt()
{
    // The text lives in a namespace-scope string, so its pointer stays valid after the call
    // returns.
    const ZuvoChar* texts[] = {reinterpret_cast<const ZuvoChar*>(promptText.c_str())};
    ZUVO_RESOLVE(Addin(), ProcessActionNative)(7, texts, 1, Completed);
}

// The selection holds text for generative rewriting.
void ReportTextSelected()
{
    ZUVO_RESOLVE(Addin(), setEnabled)(2, 1);
}

// The first lambda runs before start-up and points the connectivity checks at the fake backend.
// The second runs afterwards and registers the custom-prompt command and the search-bar callback.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new AddinEnvironment(AddinEnvironment::Options{
    true, false,
    [] { qputenv("ZUVO_CONNECTIVITY_URLS", QByteArray::fromStdString(StartedBackend().connectivityUrls())); },
    [] {
        ASSERT_EQ(ZUVO_EXPORT_FN(InitializeZuvoShortcuts)(Yes, Yes), 0);
        const std::u16string id = u"btnCustomPrompt";
        const std::u16string image = u"GPTPrompt";
        // Binds the btnCustomPrompt id to CustomPrompt; the search-bar test triggers it by
        // pressing Return.
        ASSERT_EQ(ZUVO_EXPORT_FN(SetzuvoShortcutAction)(id.c_str(), CustomPrompt, image.c_str()), 0);
        ASSERT_EQ(ZUVO_EXPORT_FN(setSearchBarRecommendations)(ReportTextSelected), 0);
    }}));

// The exports, resolved from the loaded library.
#define ShowTranslate ZUVO_EXPORT_FN(ShowTranslate)
#define TranslateStringArrayInNative ZUVO_EXPORT_FN(TranslateStringArrayInNative)
#define ProcessActionNative ZUVO_EXPORT_FN(ProcessActionNative)

zuvo::backend::TranslationService& Service() { return StartedBackend().translation(); }

// Copies the UTF-16 units into a std::u16string, whose c_str() is null-terminated, so it can be
// passed where the exports expect a ZuvoChar pointer.
std::u16string Units(const QString& text) { return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), text.size()); }

// What the callbacks received.
struct Delivery {
    QStringList texts;
    std::vector<int32_t> lengths;
    // Overwritten on every call, so it reflects only the last delivery.
    bool onMainThread = false;
    // Counts callback invocations, not texts; one call carries every text of a batch.
    int calls = 0;
};
Delivery delivery;
std::vector<std::u16string> sentTexts;
// Points into sentTexts, so sentTexts must not change after the pointers are taken. SetUp rebuilds
// both, in that order.
std::vector<const char16_t*> sentPointers;
// 99 marks that Start has not yet called the send export.
int32_t sendResult = 99;
int starts = 0;
QString startPath;

void Completed(const ZuvoChar* const* texts, int32_t count, const int32_t* lengths)
{
    ++delivery.calls;
    delivery.onMainThread = QThread::currentThread() == qApp->thread();
    for (int32_t i = 0; i < count; ++i) {
        // lengths[i] is the UTF-16 unit count. It is used both to decode the text and to check
        // counts in the tests.
        delivery.texts << QString::fromUtf16(reinterpret_cast<const char16_t*>(texts[i]), lengths[i]);
        delivery.lengths.push_back(lengths[i]);
    }
}

// Ignores its flag and always reports 42 as the count.
int32_t Count(VbaBool) { return 42; }

// The host's start: it copies the path and sends the copy's texts in one call.
int32_t Start(const void* record)
{
    ++starts;
    const auto* model = static_cast<const TranslateVbaModel*>(record);
    // Read by pointer and count, so the path does not need a terminator.
    startPath = QString::fromUtf16(reinterpret_cast<const char16_t*>(model->filePathPtr), model->filePathCount);
    // Sends the four texts from inside Start, while the run is active, and keeps the return value
    // for the test to check.
    sendResult = TranslateStringArrayInNative(reinterpret_cast<const ZuvoChar* const*>(sentPointers.data()),
                                              static_cast<int32_t>(sentPointers.size()), Completed);
    return 0;
}

// Answers alerts and message boxes as they come up, and remembers them.
class Alerts {
public:
    Alerts()
    {
        // Sweeps every 15 ms from the event loop, so it only answers while the test pumps events
        // or a modal loop is running.
        timer.setInterval(15);
        QObject::connect(&timer, &QTimer::timeout, [this] { sweep(); });
        timer.start();
    }
    // In order of arrival: message boxes as "text / informative", file dialogs as "panel", and
    // windows with an Ok button as "Ok box".
    QStringList seen;
    QString saveAs; // typed into the save panel; "" cancels it

private:
    void sweep()
    {
        // Handles at most one window per tick and then returns, so a box opened by a click is
        // answered on a later tick.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible())
                continue;
            if (auto* alert = qobject_cast<QMessageBox*>(widget)) {
                seen << alert->text() + QStringLiteral(" / ") + alert->informativeText();
                alert->buttons().first()->click();
                return;
            }
            if (auto* panel = qobject_cast<QFileDialog*>(widget)) {
                seen << QStringLiteral("panel");
                // fileNameEdit is the name of the file field in Qt's widget-based dialog. Without
                // that field the panel is rejected, just as with an empty saveAs.
                auto* edit = panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (saveAs.isEmpty() || edit == nullptr) {
                    panel->reject();
                    return;
                }
                edit->setText(saveAs);
                static_cast<QDialog*>(panel)->accept();
                return;
            }
            // Any other visible window is answered through a visible push button labelled exactly
            // Ok.
            for (QPushButton* button : widget->findChildren<QPushButton*>()) {
                if (button->isVisible() && button->text() == QStringLiteral("Ok")) {
                    seen << QStringLiteral("Ok box");
                    button->click();
                    return;
                }
            }
        }
    }
    QTimer timer;
};

class TranslateExports : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The language list is set to List by default; one test switches it to Empty.
        Service().setLanguageMode(zuvo::backend::TranslationService::LanguageMode::List);
        StartedBackend().setConnectivity(200, 200);
        delivery = Delivery{};
        starts = 0;
        sendResult = 99;
        // Four texts: a plain one, an empty one, one holding a non-BMP character, and one with a
        // </br> tag, which the run returns as a vertical tab.
        sentTexts = {u"Hello", u"", u"\U0001D11E clef", u"one</br>two"};
        sentPointers.clear();
        for (auto& text : sentTexts)
            sentPointers.push_back(text.c_str());
        // The presentation gets some content so that a real file exists at the path passed to
        // ShowTranslate.
        presentation = folder.path() + QStringLiteral("/Deck.pptx");
        QFile file(presentation);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("deck");
    }
    void TearDown() override
    {
        // Closes any windows a test left open, then pumps briefly so they are gone before the next
        // test.
        ZUVO_EXPORT_FN(closeAllWindows)();
        Pump(std::chrono::milliseconds(30));
    }

    // The window is found by its TranslateView child rather than by its title.
    static QWidget* TranslateWindow()
    {
        for (QWidget* w : VisibleWindows())
            if (w->findChild<QWidget*>(QStringLiteral("TranslateView")))
                return w;
        return nullptr;
    }

    QTemporaryDir folder;
    QString presentation;
};

TEST_F(TranslateExports, AWholeRunDeliversOneResultPerTextAndEndsOnce)
{
    Alerts alerts;
    // The save panel is answered without an extension; the path Start receives has .pptx added.
    alerts.saveAs = folder.path() + QStringLiteral("/Deck_ar");
    WhenReady([] {
        QWidget* window = TranslateWindow();
        // Ready only when some button labelled Translate is enabled. The first-child fallback
        // fails the text check unless it is such a button too.
        auto* button = window ? window->findChild<QPushButton*>() : nullptr;
        for (QPushButton* b : window ? window->findChildren<QPushButton*>() : QList<QPushButton*>{})
            if (b->text() == QStringLiteral("Translate") && b->isEnabled())
                button = b;
        return button != nullptr && button->text() == QStringLiteral("Translate") && button->isEnabled();
    },
              [] {
                  for (QPushButton* b : TranslateWindow()->findChildren<QPushButton*>())
                      if (b->text() == QStringLiteral("Translate"))
                          b->click();
              });
    const std::u16string path = Units(presentation);
    EXPECT_EQ(ShowTranslate(reinterpret_cast<const ZuvoChar*>(path.c_str()), Count, Start), 0);
    // The run counts as finished once one delivery has arrived and the Ok box has been answered.
    ASSERT_TRUE(PumpUntil([&] { return delivery.calls == 1 && alerts.seen.contains(QStringLiteral("Ok box")); },
                          std::chrono::seconds(15)));
    EXPECT_EQ(sendResult, 0);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(startPath, folder.path() + QStringLiteral("/Deck_ar.pptx"));
    EXPECT_TRUE(delivery.onMainThread);
    ASSERT_EQ(delivery.texts.size(), 4);
    EXPECT_EQ(delivery.texts[0], QStringLiteral("[ar] Hello"));
    EXPECT_EQ(delivery.texts[1], QStringLiteral("[ar] "));
    EXPECT_EQ(delivery.texts[2], QStringLiteral("[ar] \U0001D11E clef"));
    // Worked count: "[ar] " is 5 units, the non-BMP character is 2 and " clef" is 5, so 12 in all.
    EXPECT_EQ(delivery.lengths[2], 5 + 2 + 5);
    // The </br> tag in the sent text comes back as a vertical tab.
    EXPECT_EQ(delivery.texts[3], QStringLiteral("[ar] one\vtwo"));
    // The window has closed: the state is gone and text calls are refused.
    ASSERT_TRUE(PumpUntil([] { return TranslateWindow() == nullptr; }));
    Pump(std::chrono::milliseconds(50));
    // The same send that returned 0 inside Start now returns -1, because the window has closed.
    EXPECT_EQ(TranslateStringArrayInNative(reinterpret_cast<const ZuvoChar* const*>(sentPointers.data()), 1, Completed), -1);
}

TEST_F(TranslateExports, TextCallsOutsideARunAreRefused)
{
    EXPECT_EQ(TranslateStringArrayInNative(reinterpret_cast<const ZuvoChar* const*>(sentPointers.data()), 1, Completed), -1);
    Pump(std::chrono::milliseconds(50));
    EXPECT_EQ(delivery.calls, 0);
}

TEST_F(TranslateExports, AnEmptyLanguageListAlertsOnceAndOpensNothing)
{
    Alerts alerts;
    // An empty language list raises the same connectivity alert as being offline.
    Service().setLanguageMode(zuvo::backend::TranslationService::LanguageMode::Empty);
    const std::u16string path = Units(presentation);
    EXPECT_EQ(ShowTranslate(reinterpret_cast<const ZuvoChar*>(path.c_str()), Count, Start), 0);
    ASSERT_TRUE(PumpUntil([&] { return !alerts.seen.isEmpty(); }));
    // Pumps on so that a second alert would be recorded and fail the equality check.
    Pump(std::chrono::milliseconds(100));
    EXPECT_EQ(alerts.seen, QStringList{QStringLiteral("Translation / Please check your internet connection.")});
    EXPECT_EQ(TranslateWindow(), nullptr);
    EXPECT_EQ(TranslateStringArrayInNative(reinterpret_cast<const ZuvoChar* const*>(sentPointers.data()), 1, Completed), -1);
}

TEST_F(TranslateExports, OfflineShowTranslateAlertsAndFails)
{
    Alerts alerts;
    StartedBackend().setConnectivity(502, 502);
    const std::u16string path = Units(presentation);
    // The alert is already recorded when the export returns -1, so it was answered during the
    // call, inside its modal loop.
    EXPECT_EQ(ShowTranslate(reinterpret_cast<const ZuvoChar*>(path.c_str()), Count, Start), -1);
    EXPECT_EQ(alerts.seen, QStringList{QStringLiteral("Translation / Please check your internet connection.")});
}

TEST_F(TranslateExports, TheCBoundaryRefusesBadArguments)
{
    const std::u16string path = Units(presentation);
    const auto* p = reinterpret_cast<const ZuvoChar*>(path.c_str());
    const auto* arr = reinterpret_cast<const ZuvoChar* const*>(sentPointers.data());
    EXPECT_EQ(ShowTranslate(nullptr, Count, Start), -1);
    EXPECT_EQ(ShowTranslate(p, nullptr, Start), -1);
    EXPECT_EQ(ShowTranslate(p, Count, nullptr), -1);
    EXPECT_EQ(TranslateStringArrayInNative(nullptr, 2, Completed), -1);
    EXPECT_EQ(TranslateStringArrayInNative(arr, -1, Completed), -1);
    EXPECT_EQ(TranslateStringArrayInNative(arr, 1, nullptr), -1);
    EXPECT_EQ(ProcessActionNative(0, nullptr, 2, Completed), -1);
    EXPECT_EQ(ProcessActionNative(0, arr, -1, Completed), -1);
    EXPECT_EQ(ProcessActionNative(0, arr, 1, nullptr), -1);
    // A null array with a count of 0 is accepted and returns 0, yet neither a delivery nor an
    // ExpandOnText request follows.
    EXPECT_EQ(ProcessActionNative(0, nullptr, 0, Completed), 0);
    Pump(std::chrono::milliseconds(100));
    EXPECT_EQ(delivery.calls, 0);
    EXPECT_TRUE(StartedBackend().requestsTo("/api/GPT/ExpandOnText").empty());
}

TEST_F(TranslateExports, RewritesArriveOnTheMainThreadAfterTheCallReturned)
{
    const std::vector<std::u16string> texts = {u"first", u"\U0001D11E", u"third {status:500}"};
    std::vector<const char16_t*> pointers;
    for (const auto& text : texts)
        pointers.push_back(text.c_str());
    // Adds a null entry in second place, giving four pointers for three strings. It comes back as
    // "SummarizeText: " with no text after it.
    pointers.insert(pointers.begin() + 1, nullptr);
    Alerts alerts;
    // Action 2 gives SummarizeText results. The call returns before any delivery, as the next line
    // checks.
    EXPECT_EQ(ProcessActionNative(2, reinterpret_cast<const ZuvoChar* const*>(pointers.data()), 4, Completed), 0);
    EXPECT_EQ(delivery.calls, 0);
    ASSERT_TRUE(PumpUntil([&] { return delivery.calls == 1; }));
    EXPECT_TRUE(delivery.onMainThread);
    ASSERT_EQ(delivery.texts.size(), 4);
    EXPECT_EQ(delivery.texts[0], QStringLiteral("SummarizeText: first"));
    EXPECT_EQ(delivery.texts[1], QStringLiteral("SummarizeText: "));
    EXPECT_EQ(delivery.texts[2], QStringLiteral("SummarizeText: \U0001D11E"));
    // Worked count: "SummarizeText: " is 15 units, plus 2 for the non-BMP character.
    EXPECT_EQ(delivery.lengths[2], 15 + 2);
    // The {status:500} text is returned unchanged in its slot, and a GENAI alert with an empty
    // informative text follows.
    EXPECT_EQ(delivery.texts[3], QStringLiteral("third {status:500}"));
    EXPECT_TRUE(PumpUntil([&] { return alerts.seen.contains(QStringLiteral("GENAI / ")); }));
}

TEST_F(TranslateExports, OverlappingRewritesEachGetTheirOwnResults)
{
    // The added latency keeps the first rewrite in flight when the second one is sent.
    StartedBackend().translation().setLatency(std::chrono::milliseconds(40));
    const std::u16string a = u"alpha";
    const std::u16string b = u"beta";
    const ZuvoChar* first[] = {reinterpret_cast<const ZuvoChar*>(a.c_str())};
    const ZuvoChar* second[] = {reinterpret_cast<const ZuvoChar*>(b.c_str())};
    EXPECT_EQ(ProcessActionNative(0, first, 1, Completed), 0);
    EXPECT_EQ(ProcessActionNative(1, second, 1, Completed), 0);
    ASSERT_TRUE(PumpUntil([&] { return delivery.calls == 2; }));
    StartedBackend().translation().setLatency(std::chrono::milliseconds(0));
    // Sorted because the two deliveries can arrive in either order.
    delivery.texts.sort();
    EXPECT_EQ(delivery.texts, (QStringList{QStringLiteral("ExpandOnText: alpha"), QStringLiteral("FixGrammarText: beta")}));
}

TEST_F(TranslateExports, OnlyTheCustomPromptSendsTheSearchBarsPrompt)
{
    // Clears the request log so that each endpoint below is expected exactly once.
    StartedBackend().clearRequests();
    // The search bar: words it cannot match become the prompt, and Return
    // runs the custom-prompt command.
    WhenReady(
        [] {
            for (QWidget* w : VisibleWindows())
                if (w->findChild<QPlainTextEdit*>())
                    return true;
            return false;
        },
        [] {
            for (QWidget* w : VisibleWindows()) {
                if (auto* field = w->findChild<QPlainTextEdit*>()) {
                    TypeText(field, QStringLiteral("qzq shorter please"));
                    PressKey(field, Qt::Key_Return);
                    return;
                }
            }
        });
    EXPECT_EQ(ZUVO_EXPORT_FN(ShowZuvoBar)(), 0);
    ASSERT_TRUE(PumpUntil([&] { return delivery.calls == 1; }));
    // The text from CustomPrompt, followed by the typed words in parentheses.
    EXPECT_EQ(delivery.texts, QStringList{QStringLiteral("SendCustomPrompt: prompted (qzq shorter please)")});
    const ZuvoChar* texts[] = {reinterpret_cast<const ZuvoChar*>(promptText.c_str())};
    // The same text sent under action 0 goes to ExpandOnText instead.
    EXPECT_EQ(ProcessActionNative(0, texts, 1, Completed), 0);
    ASSERT_TRUE(PumpUntil([&] { return delivery.calls == 2; }));
    const auto custom = StartedBackend().requestsTo("/api/GPT/SendCustomPrompt");
    const auto expand = StartedBackend().requestsTo("/api/GPT/ExpandOnText");
    ASSERT_EQ(custom.size(), 1u);
    ASSERT_EQ(expand.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(custom[0].body)["Instruction"], "qzq shorter please");
    // Only the custom prompt carries the typed words as its Instruction; the expand request's
    // Instruction is empty.
    EXPECT_EQ(nlohmann::json::parse(expand[0].body)["Instruction"], "");
}

} // namespace
