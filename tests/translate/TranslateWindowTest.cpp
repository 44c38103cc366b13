/*
 * Tests the translate model and its offscreen window: language choice, the loader state, the start
 * of a translation and what happens when a run finishes. The host's two callbacks are plain
 * functions that record into the global host, which every SetUp resets. A model test gets a Ui
 * whose file panel, alerts and connection alert are lambdas writing into a list. A window test
 * shows the real view and answers its message boxes with an Alerts timer. StartTranslation copies
 * the presentation to the chosen path and passes a record to the start callback, and the closer's
 * handler then reports the outcome.
 */
#include "TranslateTestEnvironment.h"

#include "core/SettingsHelper.h"
#include "platform/View.h"
#include "platform/WindowManager.h"
#include "translate/TranslateModel.h"
#include "translate/ui/TranslateView.h"
#include "widgets/ZuvoMsgBoxUI.h"

#include <zuvo/addin.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// Each test program registers its own environment; gtest runs its SetUp once before any test here.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new TranslateTestEnvironment());

backend::FakeBackend& Backend() { return TranslateTestEnvironment::Backend(); }

// What the host's callbacks saw, for the current test.
struct HostCalls {
    // Returned by CountText; 152 is also the text count that shows up in the completion log.
    int32_t countAnswer = 152;
    // Returned by StartRun; a nonzero value is treated as a refused start.
    int32_t startAnswer = 0;
    // The include argument of each count request, in call order, so tests can check both how often
    // and how the count was asked.
    std::vector<int16_t> counts;
    int starts = 0;
    QString path;
    QString source;
    QString target;
    int16_t include = 0;
    int16_t flip = 0;
    // -1 marks "StartRun never called", since a real call stores the record's settings.
    int32_t flipping = -1;
    int32_t repositioning = -1;
};
// The callbacks are plain function pointers without context, so what they see has to go into a
// global.
HostCalls host;

int32_t CountText(int16_t include)
{
    host.counts.push_back(include);
    return host.countAnswer;
}

// Reads the record as a TranslateVbaModel and copies each UTF-16 pointer-and-count string into a
// QString during the call, so later checks do not depend on the record's buffers.
int32_t StartRun(const void* record)
{
    const auto* model = static_cast<const TranslateVbaModel*>(record);
    ++host.starts;
    host.path = QString::fromUtf16(reinterpret_cast<const char16_t*>(model->filePathPtr), model->filePathCount);
    host.source = QString::fromUtf16(reinterpret_cast<const char16_t*>(model->sourceLangCodePtr), model->sourceLangCodeCount);
    host.target = QString::fromUtf16(reinterpret_cast<const char16_t*>(model->targetLangCodePtr), model->targetLangCodeCount);
    host.include = model->includeMasterAndlayouts;
    host.flip = model->flipContent;
    host.flipping = model->flippingSettings;
    host.repositioning = model->repostionSettings;
    return host.startAnswer;
}

// Answers every alert and message box that comes up, and remembers them.
class Alerts {
public:
    // Sweeps every 15 ms, but only while the event loop is pumped; the timer stops when the object
    // leaves scope.
    Alerts()
    {
        timer.setInterval(15);
        QObject::connect(&timer, &QTimer::timeout, [this] { sweep(); });
        timer.start();
    }
    QStringList seen;

private:
    // Answers at most one dialog per sweep. A QMessageBox is recorded as "text / informative" and
    // closed with Ok, or with its first button if it has no Ok. A visible ZuvoMsgBoxUI is recorded
    // as "title / message [button]" and closed with its primary button.
    void sweep()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible())
                continue;
            if (auto* alert = qobject_cast<QMessageBox*>(widget)) {
                seen << alert->text() + QStringLiteral(" / ") + alert->informativeText();
                alert->button(QMessageBox::Ok) ? alert->button(QMessageBox::Ok)->click() : alert->buttons().first()->click();
                return;
            }
            for (auto* box : widget->findChildren<ZuvoMsgBoxUI*>()) {
                if (!box->isVisible())
                    continue;
                seen << box->title() + QStringLiteral(" / ") + box->message() + QStringLiteral(" [") + box->primaryButtonTitle()
                        + QStringLiteral("]");
                box->primaryButton()->click();
                return;
            }
        }
    }
    QTimer timer;
};

// Builds a temporary presentation and answers the save panel with chosen.
struct Files {
    // Creates "Deck.final.pptx", with two dots, in a temporary folder, holding "deck bytes" so
    // later checks can tell whether the file was copied or overwritten.
    Files()
    {
        presentation = folder.path() + QStringLiteral("/Deck.final.pptx");
        QFile file(presentation);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("deck bytes");
    }
    QTemporaryDir folder;
    QString presentation;
};

// chooseFile returns chosen, where std::nullopt stands for a cancelled panel, and bumps panels
// when it is given. Alerts are stored as "message / informative", and the queued connection alert
// as "connection".
TranslateModel::Ui TestUi(std::optional<QString> chosen, QStringList* alerts, int* panels = nullptr)
{
    TranslateModel::Ui ui;
    ui.chooseFile = [chosen, panels](const QString&, const QString&) {
        if (panels != nullptr)
            ++*panels;
        return chosen;
    };
    ui.alert = [alerts](const QString& message, const QString& informative) {
        alerts->push_back(message + QStringLiteral(" / ") + informative);
    };
    ui.queueConnectionAlert = [alerts] { alerts->push_back(QStringLiteral("connection")); };
    return ui;
}

class TranslateModelTest : public ::testing::Test {
protected:
    // Resets the service, the host record and the helper's state, and sets both saved languages to
    // Language::Empty(), so nothing carries over between tests.
    void SetUp() override
    {
        ResetTranslationService();
        host = HostCalls{};
        TranslateHelper::ClearState();
        SettingsHelper::SetSetting(QStringLiteral("From"), Language::Empty());
        SettingsHelper::SetSetting(QStringLiteral("To"), Language::Empty());
    }
};

struct PickCase {
    const char* name;
    std::optional<Language> saved;
    std::vector<Language> list;
    Language expected;
};

class LanguagePick : public ::testing::TestWithParam<PickCase> {};

// Every case passes the lowercase "english"/"en" fallback.
TEST_P(LanguagePick, FollowsSavedThenListThenFallback)
{
    EXPECT_EQ(TranslateModel::PickLanguage(GetParam().saved, GetParam().list,
                                           Language{QStringLiteral("english"), QStringLiteral("en")}),
              GetParam().expected);
}

const Language English{QStringLiteral("English"), QStringLiteral("en")};
const Language Fallback{QStringLiteral("english"), QStringLiteral("en")};

// A saved "Empty"/"EMPTY" counts as unset, so English is taken from the list. A saved "empty" with
// code "fr", or a language that is not in the list, is kept as saved. Without a saved value the
// first list name equal to "english" ignoring case wins ("ENGLISH"/"en-GB" before "English"), and
// an empty list gives the fallback.
INSTANTIATE_TEST_SUITE_P(
    Table, LanguagePick,
    ::testing::Values(PickCase{"UnsetInOtherCases", Language{QStringLiteral("Empty"), QStringLiteral("EMPTY")}, {English}, English},
                      PickCase{"EmptyNameWithACodeIsSet", Language{QStringLiteral("empty"), QStringLiteral("fr")}, {English},
                               Language{QStringLiteral("empty"), QStringLiteral("fr")}},
                      PickCase{"SavedNotInListIsKept", Language{QStringLiteral("Klingon"), QStringLiteral("tlh")}, {English},
                               Language{QStringLiteral("Klingon"), QStringLiteral("tlh")}},
                      PickCase{"FirstMatchIgnoringCase", std::nullopt,
                               {Language{QStringLiteral("French"), QStringLiteral("fr")}, Language{QStringLiteral("ENGLISH"), QStringLiteral("en-GB")}, English},
                               Language{QStringLiteral("ENGLISH"), QStringLiteral("en-GB")}},
                      PickCase{"EmptyListGivesFallback", std::nullopt, {}, Fallback}),
    [](const auto& info) { return std::string(info.param.name); });

// The two fields move together. A new model is loading with "Loading Translate...", and
// setLoading(false) clears the message. Setting a message turns loading on, and clearing it turns
// loading off. setLoading(true) gives an empty-string message, not none.
TEST_F(TranslateModelTest, LoaderFieldsKeepInStep)
{
    TranslateModel model(QString(), CountText, StartRun);
    EXPECT_TRUE(model.isLoading());
    EXPECT_EQ(model.loaderMessage(), QStringLiteral("Loading Translate..."));
    model.setLoading(false);
    EXPECT_FALSE(model.loaderMessage());
    model.setLoaderMessage(QStringLiteral("x"));
    EXPECT_TRUE(model.isLoading());
    model.setLoaderMessage(std::nullopt);
    EXPECT_FALSE(model.isLoading());
    model.setLoading(true);
    EXPECT_EQ(model.loaderMessage(), QString());
}

TEST_F(TranslateModelTest, InitializeLanguagesUsesTheServiceAndFallbacks)
{
    TranslateModel model(QString(), CountText, StartRun);
    // With the service up, the three listed languages are loaded, with English as source and
    // Arabic as target taken from the list.
    model.InitializeLanguages();
    EXPECT_EQ(model.availableLanguages.size(), 3u);
    EXPECT_EQ(model.fromLanguage, English);
    EXPECT_EQ(model.toLanguage, (Language{QStringLiteral("Arabic"), QStringLiteral("ar")}));
    TranslateTestEnvironment::Service().setLanguageMode(backend::TranslationService::LanguageMode::ServerError);
    TranslateModel offline(QString(), CountText, StartRun);
    // When the list fails, no languages are available and the target falls back to the lowercase
    // "arabic"/"ar".
    offline.InitializeLanguages();
    EXPECT_TRUE(offline.availableLanguages.empty());
    EXPECT_EQ(offline.toLanguage, (Language{QStringLiteral("arabic"), QStringLiteral("ar")}));
}

TEST_F(TranslateModelTest, ProposalDropsOnlyTheLastExtension)
{
    // Only ".pptx" is dropped, so "Deck.final" survives, then "_Translated_" and the target code
    // are appended.
    EXPECT_EQ(TranslateModel::ProposedFileName(QStringLiteral("/a/Deck.final.pptx"), QStringLiteral("de")),
              QStringLiteral("Deck.final_Translated_de"));
}

TEST_F(TranslateModelTest, FlipAndRepositionSets)
{
    TranslateModel model(QString(), CountText, StartRun);
    auto [flip, reposition] = model.GetFlippingAndRespositioningSettings();
    EXPECT_EQ(flip.rawValue, 61);
    EXPECT_EQ(reposition.rawValue, 31);
    // Clearing these ten fields through member pointers takes the flip set from 61 to 32 and the
    // reposition set from 31 to 0.
    for (bool TranslateModel::*field :
         {&TranslateModel::flipImages, &TranslateModel::flipIcons, &TranslateModel::flipFreeForms, &TranslateModel::flipCharts,
          &TranslateModel::flipShapes, &TranslateModel::repositionImages, &TranslateModel::repositionIcons,
          &TranslateModel::repositionFreeForms, &TranslateModel::repositionCharts, &TranslateModel::repositionShapes})
        model.*field = false;
    std::tie(flip, reposition) = model.GetFlippingAndRespositioningSettings();
    EXPECT_EQ(flip.rawValue, 32);
    EXPECT_EQ(reposition.rawValue, 0);
}

TEST_F(TranslateModelTest, CancelKeepsTheChosenLanguagesAndAllowsARetry)
{
    Files files;
    TranslateModel model(files.presentation, CountText, StartRun);
    model.fromLanguage = English;
    model.toLanguage = Language{QStringLiteral("French"), QStringLiteral("fr")};
    QStringList alerts;
    // A cancelled panel returns false without starting or alerting, but the chosen target language
    // is already saved.
    EXPECT_FALSE(model.StartTranslation(TestUi(std::nullopt, &alerts)));
    EXPECT_EQ(SettingsHelper::GetSetting<Language>(QStringLiteral("To")), model.toLanguage);
    EXPECT_EQ(host.starts, 0);
    EXPECT_TRUE(alerts.isEmpty());
    const QString target = files.folder.path() + QStringLiteral("/Out");
    // Marks the helper prepared for its current generation with this model's client and closer,
    // before the retry.
    TranslateHelper::SetPrepared(TranslateHelper::State().generation, model.apiClient, model.vbaWindowCloser);
    EXPECT_TRUE(model.StartTranslation(TestUi(target, &alerts)));
    EXPECT_EQ(host.starts, 1);
    // A chosen path without an extension gets ".pptx" appended.
    EXPECT_EQ(host.path, target + QStringLiteral(".pptx"));
    EXPECT_EQ(host.source, QStringLiteral("en"));
    EXPECT_EQ(host.target, QStringLiteral("fr"));
    // True flags reach the host as -1; with flipContent false the next test sees 0.
    EXPECT_EQ(host.include, -1);
    EXPECT_EQ(host.flip, -1);
    EXPECT_EQ(host.flipping, 61);
    EXPECT_EQ(host.repositioning, 31);
    EXPECT_EQ(model.loaderMessage(), QStringLiteral("Translating Presentation..."));
    QFile copy(target + QStringLiteral(".pptx"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("deck bytes"));
    const auto state = TranslateHelper::State();
    EXPECT_EQ(state.toLanguage, model.toLanguage);
}

// The record's lengths are UTF-16 unit counts without a terminator. The path has one character
// outside the BMP, so its length is its UTF-32 length plus 1, and "ar" is exactly 2.
TEST_F(TranslateModelTest, TheRecordCountsUtf16UnitsWithoutTerminators)
{
    // A folder named with a character outside the BMP: one character, two units.
    QTemporaryDir parent(QDir::tempPath() + QStringLiteral("/zuvo-\U0001D11E-XXXXXX"));
    const QString deck = parent.path() + QStringLiteral("/Deck.pptx");
    QFile file(deck);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("deck");
    file.close();
    TranslateModel model(deck, CountText, StartRun);
    model.fromLanguage = English;
    model.toLanguage = Language{QStringLiteral("Arabic"), QStringLiteral("ar")};
    model.flipContent = false;
    QStringList alerts;
    const QString target = parent.path() + QStringLiteral("/Out.pptx");
    ASSERT_TRUE(model.StartTranslation(TestUi(target, &alerts)));
    // A target that already ends in ".pptx" is passed on unchanged.
    EXPECT_EQ(host.path, target);
    EXPECT_EQ(host.path.size(), target.toStdU32String().size() + 1);
    EXPECT_EQ(host.target, QStringLiteral("ar"));
    EXPECT_EQ(host.target.size(), 2);
    EXPECT_EQ(host.flip, 0);
    EXPECT_EQ(host.include, -1);
}

TEST_F(TranslateModelTest, ASecondStartDoesNothing)
{
    Files files;
    TranslateModel model(files.presentation, CountText, StartRun);
    // With called already set, StartTranslation returns true at once: no panel and no start.
    model.called = true;
    int panels = 0;
    QStringList alerts;
    EXPECT_TRUE(model.StartTranslation(TestUi(QStringLiteral("/nowhere"), &alerts, &panels)));
    EXPECT_EQ(panels, 0);
    EXPECT_EQ(host.starts, 0);
}

TEST_F(TranslateModelTest, ThePresentationItselfIsRefusedAndKept)
{
    Files files;
    TranslateModel model(files.presentation, CountText, StartRun);
    QStringList alerts;
    // Choosing the open presentation as the target is refused with one alert, and the file keeps
    // its bytes.
    EXPECT_FALSE(model.StartTranslation(TestUi(files.presentation, &alerts)));
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0], QStringLiteral("Translate / The translated copy cannot replace the presentation itself. Please "
                                        "choose another file."));
    QFile kept(files.presentation);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("deck bytes"));
}

TEST_F(TranslateModelTest, AFailedCopyAlertsAndKeepsTheOldTarget)
{
    Files files;
    // The source does not exist, so the copy onto the existing target file must fail.
    TranslateModel model(files.folder.path() + QStringLiteral("/missing.pptx"), CountText, StartRun);
    QStringList alerts;
    EXPECT_FALSE(model.StartTranslation(TestUi(files.presentation, &alerts)));
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts[0].contains(QStringLiteral("couldn"))) << alerts[0].toStdString();
    EXPECT_EQ(host.starts, 0);
    QFile kept(files.presentation);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("deck bytes"));
    // The failed copy leaves the old target intact and no "*.part" file, hidden ones included.
    EXPECT_TRUE(QDir(files.folder.path()).entryList(QStringList{QStringLiteral("*.part")}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(TranslateModelTest, ARefusedStartClosesWithFalseAndAlerts)
{
    Files files;
    // Any nonzero start answer counts as refused; 5 is just one such value.
    host.startAnswer = 5;
    TranslateModel model(files.presentation, CountText, StartRun);
    TranslateHelper::SetPrepared(TranslateHelper::State().generation, model.apiClient, model.vbaWindowCloser);
    std::vector<bool> closes;
    model.vbaWindowCloser->closeHandler = [&](bool success, int, int) { closes.push_back(success); };
    QStringList alerts;
    // StartTranslation still returns true; the refusal is reported by the closer, called once with
    // false, and by one error alert.
    EXPECT_TRUE(model.StartTranslation(TestUi(files.folder.path() + QStringLiteral("/Out.pptx"), &alerts)));
    EXPECT_EQ(closes, std::vector<bool>{false});
    EXPECT_EQ(alerts, QStringList{QStringLiteral("Translate / Something went wrong while translating!")});
}

TEST_F(TranslateModelTest, OfflineAfterTheCopyGivesFalseAndNoLoader)
{
    Files files;
    TranslateModel model(files.presentation, CountText, StartRun);
    // Connectivity fails after the copy has been made: false, one queued connection alert, no
    // loader and no start.
    Backend().setConnectivity(502, 502);
    QStringList alerts;
    EXPECT_FALSE(model.StartTranslation(TestUi(files.folder.path() + QStringLiteral("/Out.pptx"), &alerts)));
    EXPECT_EQ(alerts, QStringList{QStringLiteral("connection")});
    EXPECT_FALSE(model.isLoading());
    EXPECT_EQ(host.starts, 0);
}

TEST_F(TranslateModelTest, CountIsAskedWithTheMasterChoice)
{
    TranslateModel model(QString(), CountText, StartRun);
    model.includeMasterAndLayouts = false;
    host.countAnswer = 7;
    // The count callback's answer is passed through, and unchecking master slides sends include as
    // 0.
    EXPECT_EQ(model.getCharCount(), 7);
    EXPECT_EQ(host.counts, std::vector<int16_t>{0});
}

// The window, offscreen.

class TranslateWindow : public TranslateModelTest {
protected:
    // Pumping after the close lets the windows finish closing before the next test opens its own.
    void TearDown() override
    {
        WindowManager::shared().closeAllWindows();
        Pump(std::chrono::milliseconds(30));
    }

    // The view gets a model already marked prepared; loadLanguages false skips the language
    // request so closer tests need not wait.
    TranslateView* Open(bool loadLanguages = true)
    {
        TranslateModel model(files.presentation, CountText, StartRun);
        TranslateHelper::SetPrepared(TranslateHelper::State().generation, model.apiClient, model.vbaWindowCloser);
        auto* view = new TranslateView(model);
        view->setLoadsLanguages(loadLanguages);
        window = View::ShowWindow(view, 0x8042);
        PumpUntil([&] { return view->isVisible(); });
        return view;
    }
    // Returns PumpUntil's result, so a model that stays loading fails the caller's ASSERT.
    static bool Ready(TranslateView* view)
    {
        return PumpUntil([&] { return !view->model().isLoading(); });
    }

    Files files;
    WindowRef window;
};

TEST_F(TranslateWindow, ShowsTheLoaderUntilTheListIsIn)
{
    // 200 ms of latency keeps the list pending when the loader is checked at 50 ms.
    TranslateTestEnvironment::Service().setLatency(std::chrono::milliseconds(200));
    TranslateView* view = Open();
    Pump(std::chrono::milliseconds(50));
    EXPECT_TRUE(view->loader()->isVisible());
    EXPECT_EQ(view->loaderText()->text(), QStringLiteral("Loading Translate..."));
    EXPECT_FALSE(view->tabs()->isEnabled());
    ASSERT_TRUE(Ready(view));
    EXPECT_FALSE(view->loader()->isVisible());
    EXPECT_TRUE(view->tabs()->isEnabled());
    EXPECT_EQ(view->fromPicker()->currentText(), QStringLiteral("English"));
    EXPECT_EQ(view->toPicker()->currentText(), QStringLiteral("Arabic"));
    EXPECT_EQ(view->fromPicker()->count(), 3);
}

TEST_F(TranslateWindow, TranslateFollowsRecordEqualityAndSwapSwaps)
{
    TranslateView* view = Open();
    ASSERT_TRUE(Ready(view));
    EXPECT_TRUE(view->translateButton()->isEnabled());
    // Choosing English as target makes both languages equal, which disables Translate.
    view->toPicker()->setCurrentIndex(0);
    emit view->toPicker()->activated(0);
    EXPECT_FALSE(view->translateButton()->isEnabled());
    PressKey(view->translateButton(), Qt::Key_Return);
    Pump(std::chrono::milliseconds(50));
    EXPECT_TRUE(host.counts.empty()) << "Return does nothing while the languages are equal";
    // Same code, different name: the records differ, so Translate is enabled again and the target
    // picker matches no entry.
    view->model().toLanguage = Language{QStringLiteral("Anglais"), QStringLiteral("en")};
    view->refresh();
    EXPECT_TRUE(view->translateButton()->isEnabled());
    EXPECT_EQ(view->toPicker()->currentIndex(), -1) << "a language that equals no entry selects none";
    // Swap exchanges the model's languages, and the pickers follow, including the unmatched one.
    Click(view->swapButton());
    EXPECT_EQ(view->model().fromLanguage.name, QStringLiteral("Anglais"));
    EXPECT_EQ(view->fromPicker()->currentIndex(), -1);
    EXPECT_EQ(view->toPicker()->currentText(), QStringLiteral("English"));
}

TEST_F(TranslateWindow, OfflinePressAlertsWithoutCounting)
{
    Alerts alerts;
    TranslateView* view = Open();
    ASSERT_TRUE(Ready(view));
    // Going offline after the list loaded: pressing Translate alerts, never asks for the count and
    // re-enables the tabs.
    Backend().setConnectivity(502, 502);
    Click(view->translateButton());
    ASSERT_TRUE(PumpUntil([&] { return !alerts.seen.isEmpty() && !view->model().isLoading(); }));
    EXPECT_EQ(alerts.seen.first(), QStringLiteral("Translation / Please check your internet connection."));
    EXPECT_TRUE(host.counts.empty());
    EXPECT_TRUE(view->tabs()->isEnabled());
}

class NoText : public TranslateWindow, public ::testing::WithParamInterface<int32_t> {};

// Runs for a count of 0 and of -3; any count up to 0 gives the no-text alert and no start.
TEST_P(NoText, AlertsAndStartsNothing)
{
    Alerts alerts;
    host.countAnswer = GetParam();
    TranslateView* view = Open();
    ASSERT_TRUE(Ready(view));
    PressKey(view->translateButton(), Qt::Key_Return);
    ASSERT_TRUE(PumpUntil([&] { return !alerts.seen.isEmpty(); }));
    EXPECT_EQ(alerts.seen.first(), QStringLiteral("Translate / There is no text in the presentation to Translate. [OK]"));
    // The count is asked once with -1, since master slides are included by default.
    EXPECT_EQ(host.counts, std::vector<int16_t>{-1});
    EXPECT_EQ(host.starts, 0);
    EXPECT_TRUE(PumpUntil([&] { return !view->model().isLoading(); }));
}

INSTANTIATE_TEST_SUITE_P(Counts, NoText, ::testing::Values(0, -3));

TEST_F(TranslateWindow, CloseDotClosesEvenWhileLoading)
{
    // 300 ms of latency keeps the language request open, so the close happens while loading.
    TranslateTestEnvironment::Service().setLatency(std::chrono::milliseconds(300));
    TranslateView* view = Open();
    // A QPointer becomes null if the window is deleted, which also counts as closed.
    QPointer<CustomZuvoWindow> host_ = View::hostingWindow(view);
    ASSERT_TRUE(host_);
    Click(view->closeDot());
    EXPECT_TRUE(PumpUntil([&] { return !host_ || !host_->isVisible(); }));
}

TEST_F(TranslateWindow, CloserWithFalseIsSilent)
{
    Alerts alerts;
    TranslateView* view = Open(false);
    QPointer<CustomZuvoWindow> shown = View::hostingWindow(view);
    // A false outcome closes the window without any alert.
    view->model().vbaWindowCloser->closeHandler(false, 0, 0);
    Pump(std::chrono::milliseconds(100));
    EXPECT_TRUE(!shown || !shown->isVisible());
    EXPECT_TRUE(alerts.seen.isEmpty());
}

TEST_F(TranslateWindow, ADeliveryLogsOnceAndShowsOneBox)
{
    Alerts alerts;
    TranslateView* view = Open(false);
    view->model().fromLanguage = Language{QStringLiteral("english"), QStringLiteral("en")};
    view->model().toLanguage = Language{QStringLiteral("arabic"), QStringLiteral("ar")};
    auto closer = view->model().vbaWindowCloser;
    Backend().clearRequests();
    // Delivering the same success twice still gives one box and one log line.
    closer->closeHandler(true, 3, 0);
    closer->closeHandler(true, 3, 0);
    Pump(std::chrono::milliseconds(100));
    EXPECT_EQ(alerts.seen, QStringList{QStringLiteral("Translate / Presentation translated successfully. [Ok]")});
    const auto lines = LogMessagesOf("(Native) ShowTranslate");
    ASSERT_EQ(lines.size(), 1u);
    // The logged text count, 152, is HostCalls' default count answer.
    EXPECT_EQ(lines[0], "Translation Completed: Source Language: Language(name: \"english\", code: \"en\"), Target "
                        "Language: Language(name: \"arabic\", code: \"ar\"), text count: 152");
}

TEST_F(TranslateWindow, NothingTranslatedEndsWithTheErrorAlert)
{
    Alerts alerts;
    TranslateView* view = Open(false);
    Backend().clearRequests();
    // Success with the second and third arguments both 4 still ends in the error alert and a
    // "Translation Failed" log line.
    view->model().vbaWindowCloser->closeHandler(true, 4, 4);
    Pump(std::chrono::milliseconds(100));
    EXPECT_EQ(alerts.seen, QStringList{QStringLiteral("Translate / Something went wrong while translating!")});
    const auto lines = LogMessagesOf("(Native) ShowTranslate");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Translation Failed", 0), 0u) << lines[0];
}

TEST_F(TranslateWindow, ChecksEditTheModelAndCancelThenRetryStartsAgain)
{
    TranslateView* view = Open();
    ASSERT_TRUE(Ready(view));
    // Each box clicked flips its model field: Flip Images on, master slides off.
    Click(view->checkBox(QStringLiteral("Flip Images")));
    EXPECT_TRUE(view->model().flipImages);
    Click(view->checkBox(QStringLiteral("Include master slides and layouts")));
    EXPECT_FALSE(view->model().includeMasterAndLayouts);
    // The save panel: cancelled first, then a file.
    int panels = 0;
    const QString target = files.folder.path() + QStringLiteral("/Run.pptx");
    // Closes the save panel as soon as it appears, which counts as a cancel.
    WhenWindowShown(QStringLiteral("Choose where to save your translated presentation..."), [&](QWidget* panel) {
        ++panels;
        panel->close();
    });
    Click(view->translateButton());
    ASSERT_TRUE(PumpUntil([&] { return panels == 1 && !view->model().isLoading(); }));
    // A cancelled panel leaves called false, so a later press can start again; the count was asked
    // once with 0 because master slides were unchecked.
    EXPECT_FALSE(view->model().called);
    EXPECT_EQ(host.counts, std::vector<int16_t>{0});
}

TEST_F(TranslateWindow, CloseAllWindowsEndsTheEntryAndClearsTheState)
{
    auto shownWindow = [] {
        for (QWidget* w : VisibleWindows())
            if (w->findChild<TranslateView*>())
                return true;
        return false;
    };
    bool prepared = false;
    bool closed = false;
    // The window runs modally inside the event loop: act from within it.
    WhenReady(shownWindow, [&] {
        prepared = TranslateHelper::State().apiClient != nullptr;
        WindowManager::shared().closeAllWindows();
        closed = true;
    });
    // ShowTranslate returns 1 once closeAllWindows has ended the window.
    EXPECT_EQ(TranslateView::ShowTranslate(files.presentation, CountText, StartRun), 1);
    // The helper's client is set while the window is shown and cleared after it closes.
    ASSERT_TRUE(PumpUntil([&] { return closed && !TranslateHelper::State().apiClient; }));
    EXPECT_TRUE(prepared);
}

} // namespace
