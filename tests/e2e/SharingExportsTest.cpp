// The sharing exports through the built library: the send and export chooser
// driven inside its modal loop, the size question, the refer-a-friend panel
// and the feedback form, and the calls that do nothing.
#include "E2E.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <array>
#include <memory>

using namespace zuvo::test;

namespace {

// Registers the add-in environment with the test framework, which takes ownership of it; the
// pointer is held only so that the registration runs before any test.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new AddinEnvironment());

// The chooser's window (it has no title): the one showing its content.
QWidget* Chooser()
{
    // Takes the first visible window that holds a child named SendPresentationUIView; a null
    // result is how every test tells that the chooser has closed.
    for (QWidget* window : VisibleWindows()) {
        if (window->findChild<QWidget*>(QStringLiteral("SendPresentationUIView")) != nullptr)
            return window;
    }
    return nullptr;
}

// The button of that accessible name or text in the row titled title.
QAbstractButton* RowButton(QWidget* window, const QString& title, const QString& name)
{
    // A row is matched by its zuvoState prefix "row: <title> (", so a title that merely begins
    // another row's title does not match; only visible buttons count, so a collapsed row yields
    // null.
    for (QWidget* row : window->findChildren<QWidget*>()) {
        if (row->property("zuvoState").toString().startsWith(QStringLiteral("row: ") + title + QStringLiteral(" ("))) {
            for (auto* button : row->findChildren<QAbstractButton*>()) {
                if (button->isVisible() && (button->accessibleName() == name || button->text() == name))
                    return button;
            }
        }
    }
    return nullptr;
}

// Takes the first button in the whole window whose text matches; the tests use it to pick a mail
// program and to check whether that segment exists at all.
QAbstractButton* Segment(QWidget* window, const QString& text)
{
    for (auto* button : window->findChildren<QAbstractButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// One call of the export callback: its four arguments, whether the chooser was already gone when
// it came, and the size answers given during it.
struct Call {
    std::array<int32_t, 4> numbers;
    bool windowHidden;
    std::vector<int32_t> sizeAnswers;
};
// Cleared in SetUp; each CreateFile call appends exactly one entry.
std::vector<Call> calls;
// Empty means CreateFile skips the size question.
QString sizeFile;
// Filled by Answer and read both by CreateFile and by the unreadable-file test, which clears it
// itself.
std::vector<int32_t> sizeAnswers;

void Answer(int32_t proceed)
{
    sizeAnswers.push_back(proceed);
}

void CreateFile(int32_t type, int32_t slides, int32_t app, int32_t exportOnly)
{
    // windowHidden is taken on entry, so a chooser that closes only after the callback would show
    // up as false.
    Call call{{type, slides, app, exportOnly}, Chooser() == nullptr, {}};
    // The macro code asks the size question from inside its callback.
    if (!sizeFile.isEmpty()) {
        // Cleared first so that only the answers given during this call are copied into the
        // record.
        sizeAnswers.clear();
        const std::u16string path = sizeFile.toStdU16String();
        // The UTF-16 copy lives until checkFileSize returns, and its buffer is reinterpreted as
        // ZuvoChar.
        ZUVO_EXPORT_FN(checkFileSize)(reinterpret_cast<const ZuvoChar*>(path.c_str()), &Answer);
        call.sizeAnswers = sizeAnswers;
    }
    calls.push_back(call);
}

using Step = std::function<void(QWidget* window)>;

// Each step waits until a chooser is showing, runs on it and then schedules the next one; the
// shared pointer keeps the step list alive across these deferred callbacks, and the chain ends
// when next reaches the size.
void RunSteps(std::shared_ptr<std::vector<Step>> steps, std::size_t next = 0)
{
    if (next >= steps->size())
        return;
    WhenReady([] { return Chooser() != nullptr; },
              [steps, next] {
                  (*steps)[next](Chooser());
                  RunSteps(steps, next + 1);
              });
}

// Each test gets a watchdog that ends a stuck modal loop, so a chooser that never closes fails the
// test instead of hanging the run.
class SharingExports : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The globals outlive each test, so they are reset here.
        calls.clear();
        sizeFile.clear();
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            ADD_FAILURE() << "a sharing window was still open after 10 s";
            // Closing every window lets the blocked export return, so the test can finish and
            // report the failure.
            ZUVO_EXPORT_FN(closeAllWindows)();
        });
        watchdog.start(10000);
    }
    void TearDown() override
    {
        // Stopped before the cleanup so that it cannot fire during the closing below.
        watchdog.stop();
        ZUVO_EXPORT_FN(closeAllWindows)();
        // Lets the closings and any deferred deletions take effect before the next test begins.
        Pump();
    }

    // Opens the chooser with the steps scheduled in its modal loop; checks
    // that the export returned only once the window had closed.
    void Open(bool exportOnly, std::vector<Step> steps, ZuvoCreateFileCallback callback = &CreateFile)
    {
        auto shown = std::make_shared<bool>(false);
        WhenReady([] { return Chooser() != nullptr; }, [shown] { *shown = true; });
        // Everything is scheduled before the call, because the export does not return until the
        // chooser closes; anything queued after it would run too late.
        RunSteps(std::make_shared<std::vector<Step>>(std::move(steps)));
        if (exportOnly)
            ZUVO_EXPORT_FN(ShowExportPresentation)(callback);
        else
            ZUVO_EXPORT_FN(ShowEmailPresentation)(callback);
        // Proves that the chooser really appeared inside the call, and the next check proves that
        // it had gone by the time the call returned.
        EXPECT_TRUE(*shown);
        EXPECT_EQ(Chooser(), nullptr);
    }

    QTimer watchdog;
};

struct ChoiceCase {
    const char* name;
    bool exportOnly;
    QString app; // "" leaves the mail program as it starts
    QString row;
    QString button;
    // The four arguments expected in the callback, in CreateFile's order: type, slides, app,
    // export only.
    std::array<int32_t, 4> numbers;
};

// Makes the framework print a failing case by its name.
void PrintTo(const ChoiceCase& c, std::ostream* os)
{
    *os << c.name;
}

class Choice : public SharingExports, public ::testing::WithParamInterface<ChoiceCase> { };

TEST_P(Choice, OneClickClosesTheChooserAndHandsOverItsNumbers)
{
    const ChoiceCase c = GetParam();
    std::vector<Step> steps;
    if (!c.app.isEmpty())
        steps.push_back([app = c.app](QWidget* w) { Click(Segment(w, app)); });
    steps.push_back([c](QWidget* w) {
        // The mail-program segment is offered only when sending, never when only exporting.
        EXPECT_EQ(Segment(w, QStringLiteral("Outlook")) != nullptr, !c.exportOnly);
        Click(RowButton(w, c.row, c.button));
    });
    Open(c.exportOnly, steps);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].numbers, c.numbers);
    // The chooser must already be hidden when the callback runs.
    EXPECT_TRUE(calls[0].windowHidden);
}

// Traced from the cases: PDF gives type 1 and the program's own format 0, selected slides give 3
// and the entire presentation 2, the mail-program segment gives app 1, and export only gives 1, so
// exportSelectedPdf is {1, 3, 0, 1}.
INSTANTIATE_TEST_SUITE_P(
    Cases, Choice,
    ::testing::Values(
        ChoiceCase{"exportSelectedPdf", true, QString(), QStringLiteral("Selected Slides"), QStringLiteral("PDF"), {1, 3, 0, 1}},
        ChoiceCase{"mailOutlookEntirePpt", false, QStringLiteral("Outlook"), QStringLiteral("Entire Presentation"),
                   QStringLiteral("PowerPoint"), {0, 2, 1, 0}},
        ChoiceCase{"mailDefaultSelectedPpt", false, QString(), QStringLiteral("Selected Slides"), QStringLiteral("PowerPoint"),
                   {0, 3, 0, 0}},
        ChoiceCase{"mailBackToMailAppEntirePdf", false, QStringLiteral("Mail App"), QStringLiteral("Entire Presentation"),
                   QStringLiteral("PDF"), {1, 2, 0, 0}}));

TEST_F(SharingExports, ClosingTheChooserAnyOtherWayCallsNothing)
{
    // Each closing runs its own Open, and none of them may reach the callback.
    const std::vector<Step> closings[] = {
        {[](QWidget* w) { w->close(); }},
        // Escape to the window itself: under load the keyboard may not have
        // reached it yet.
        {[](QWidget* w) { PressKey(w, Qt::Key_Escape); }},
        {[](QWidget*) { ZUVO_EXPORT_FN(closeAllWindows)(); }},
    };
    for (const auto& steps : closings)
        Open(false, steps);
    EXPECT_TRUE(calls.empty());
}

TEST_F(SharingExports, TheCallbackAsksTheSizeQuestionFromInsideTheCall)
{
    QTemporaryDir folder;
    sizeFile = folder.path() + QStringLiteral("/deck.pptx");
    QFile file(sizeFile);
    // resize extends the empty file to 27262976 bytes without writing any content.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(27262976));
    file.close();
    Open(false, {[](QWidget* w) { Click(RowButton(w, QStringLiteral("Entire Presentation"), QStringLiteral("PowerPoint"))); }});
    ASSERT_EQ(calls.size(), 1u);
    // Exactly one answer, 0, given while the callback was still running.
    EXPECT_EQ(calls[0].sizeAnswers, std::vector<int32_t>{0});
}

TEST_F(SharingExports, EveryOpeningEmptiesTheSendFolder)
{
    const QString folder = Home().file(QStringLiteral("/send"));
    ASSERT_TRUE(QDir().mkpath(folder));
    WriteFile(folder + QStringLiteral("/old.pdf"), "old");
    Open(true, {[](QWidget* w) { w->close(); }});
    // The folder itself is gone, not merely emptied, even though the chooser was closed without a
    // choice.
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(SharingExports, HoverSwapsAButtonsPictureAndACollapsedRowOffersNothing)
{
    Open(false, {[](QWidget* w) {
                     QAbstractButton* ppt = RowButton(w, QStringLiteral("Entire Presentation"), QStringLiteral("PowerPoint"));
                     QAbstractButton* pdf = RowButton(w, QStringLiteral("Entire Presentation"), QStringLiteral("PDF"));
                     // Local, window and screen positions are all (5, 5); the event goes straight
                     // to the button, so no real pointer is involved.
                     QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
                     QApplication::sendEvent(ppt, &enter);
                     // Takes the third and fourth space-separated words of the button's state.
                     EXPECT_EQ(ppt->property("zuvoState").toString().section(QLatin1Char(' '), 2, 3),
                               QStringLiteral("Powerpoint Green40.png"));
                     // Hovering one button leaves its neighbour's picture unchanged.
                     EXPECT_TRUE(pdf->property("zuvoState").toString().contains(QStringLiteral("Adobe Red40.png")));
                     QEvent leave(QEvent::Leave);
                     QApplication::sendEvent(ppt, &leave);
                     EXPECT_TRUE(ppt->property("zuvoState").toString().contains(QStringLiteral("Powerpoint Red40.png")));
                 },
                 [](QWidget* w) {
                     // The header of "Entire Presentation" collapses it.
                     Click(RowButton(w, QStringLiteral("Entire Presentation"), QStringLiteral("Entire Presentation")));
                 },
                 [](QWidget* w) {
                     // The collapsed row's buttons are hidden, so the lookup gives null.
                     EXPECT_EQ(RowButton(w, QStringLiteral("Entire Presentation"), QStringLiteral("PowerPoint")), nullptr);
                     Click(RowButton(w, QStringLiteral("Selected Slides"), QStringLiteral("PDF")));
                 }});
    ASSERT_EQ(calls.size(), 1u);
    // PDF of the selected slides in send mode with the default app: {1, 3, 0, 0}.
    EXPECT_EQ(calls[0].numbers, (std::array<int32_t, 4>{1, 3, 0, 0}));
}

TEST_F(SharingExports, ANullCallbackShowsAndDeletesNothing)
{
    const QString folder = Home().file(QStringLiteral("/send"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ZUVO_EXPORT_FN(ShowEmailPresentation)(nullptr);
    ZUVO_EXPORT_FN(ShowExportPresentation)(nullptr);
    EXPECT_EQ(Chooser(), nullptr);
    // Unlike an opening, a null callback leaves the send folder in place.
    EXPECT_TRUE(QFileInfo::exists(folder));
}

TEST_F(SharingExports, AnUnreadableFileGetsTheNoteAndNoAnswer)
{
    sizeAnswers.clear();
    auto note = std::make_shared<QString>();
    // Reads the message box's text and clicks its first button, so that the modal box ends and
    // checkFileSize can return.
    WhenReady([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
              [note] {
                  auto* alert = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                  *note = alert->text();
                  alert->buttons().first()->click();
              });
    const std::u16string path = u"/nonexistent/deck.pptx";
    ZUVO_EXPORT_FN(checkFileSize)(reinterpret_cast<const ZuvoChar*>(path.c_str()), &Answer);
    EXPECT_EQ(*note, QStringLiteral("Error retrieving file size: No such file or directory"));
    // A file that cannot be read gets the note but never calls the answer callback.
    EXPECT_TRUE(sizeAnswers.empty());
    // Null arguments: nothing.
    ZUVO_EXPORT_FN(checkFileSize)(nullptr, &Answer);
    ZUVO_EXPORT_FN(checkFileSize)(reinterpret_cast<const ZuvoChar*>(path.c_str()), nullptr);
    // Leaves time for any box that a null argument might raise to appear before the check.
    Pump(50ms);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(sizeAnswers.empty());
}

TEST_F(SharingExports, ShowReferAFriendReturnsWithOnePanelOnScreen)
{
    ZUVO_EXPORT_FN(showReferAFriend)();
    // A second call while the panel is showing must not add another one.
    ZUVO_EXPORT_FN(showReferAFriend)();
    Pump(50ms);
    int panels = 0;
    for (QWidget* window : VisibleWindows())
        panels += window->findChild<QWidget*>(QStringLiteral("ReferAFriend")) != nullptr ? 1 : 0;
    EXPECT_EQ(panels, 1);
    // Closing all windows also removes the panel.
    ZUVO_EXPORT_FN(closeAllWindows)();
    Pump(50ms);
    for (QWidget* window : VisibleWindows())
        EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("ReferAFriend")), nullptr);
}

// Receives the addresses the desktop is asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Appends each address the desktop is asked to open, so nothing is really launched.
    void open(const QUrl& url) { urls << url; }
};

TEST_F(SharingExports, UserFeedbackOpensTheFeedbackForm)
{
    UrlCatcher catcher;
    // Sends both schemes to the catcher instead of the desktop's browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    ZUVO_EXPORT_FN(userFeedback)();
    // Removed right away, so that no handler outlives the catcher on the stack.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    ASSERT_EQ(catcher.urls.size(), 1);
    // The expected address may be overridden through ZUVO_FEEDBACK_URL.
    EXPECT_EQ(catcher.urls[0].toString(), qEnvironmentVariable("ZUVO_FEEDBACK_URL", QStringLiteral("https://www.zuvo.example/feedback")));
}

} // namespace

#include "SharingExportsTest.moc"
