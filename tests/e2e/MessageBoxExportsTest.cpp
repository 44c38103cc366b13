// The message box through the built library, answered from inside the modal
// loop that showZuvoMsgBox runs: keys, clicks, the pointer, the button sets,
// the "Sign In" hand-over and the ways a box can close without an answer.
#include "E2E.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace zuvo::test;

namespace {

// The box of the innermost modal window (the one shown last), as soon as it
// is shown, whether or not the platform has activated it yet.
QWidget* ActiveBox()
{
    // The modal window is the innermost one. The top-level widget that owns it is found by its
    // window handle. A box that exists but is not yet visible gives null, so callers only act on a
    // box that is showing.
    QWindow* modal = QGuiApplication::modalWindow();
    if (modal == nullptr)
        return nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowHandle() != modal)
            continue;
        QWidget* box = window->findChild<QWidget*>(QStringLiteral("ZuvoMsgBoxUI"));
        return box != nullptr && box->isVisible() ? box : nullptr;
    }
    return nullptr;
}

bool TakesKeys(QWidget* box)
{
    // A box without the property converts to false, so callers wait until the box itself reports
    // that it is ready for keys.
    return box != nullptr && box->property("takesKeys").toBool();
}

QPushButton* Button(QWidget* box, const char* name)
{
    return box->findChild<QPushButton*>(QString::fromLatin1(name));
}

QString Fill(QPushButton* button)
{
    // The tests compare this against hex colour names, so the property must hold the same text
    // form.
    return button->property("fillColor").toString();
}

void Pointer(QWidget* button, bool enters)
{
    // Enter or leave is sent straight to the button, with no real pointer movement. The enter
    // event carries the button centre in button, window and screen coordinates.
    if (enters) {
        const QPointF inside(button->width() / 2.0, button->height() / 2.0);
        QEnterEvent event(inside, button->mapTo(button->window(), inside), button->mapToGlobal(inside));
        QCoreApplication::sendEvent(button, &event);
    } else {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(button, &event);
    }
}

// The sign-in callback is a free function, so what it observes is kept at file level. Tests reset
// the count before use.
int signInCalls = 0;
bool boxWindowOpenAtSignIn = true;
void SignIn()
{
    ++signInCalls;
    // Records whether a box was still showing when the sign-in request ran.
    boxWindowOpenAtSignIn = ActiveBox() != nullptr;
}

class MessageBox : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(ZUVO_EXPORT_FN(InitializeAddin)(), 0); }

    void SetUp() override
    {
        // A box that nothing answers would hang the suite; close it and
        // let the test fail instead.
        watchdog.setSingleShot(true);
        // On timeout the test gets a failure and every window is closed. That ends the modal loop
        // that show is blocked in, so the test returns instead of hanging.
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            ADD_FAILURE() << "a message box was still open after 10 s";
            ZUVO_EXPORT_FN(closeAllWindows)();
        });
        // Ten seconds per test; TearDown stops the timer so it cannot fire into the next test.
        watchdog.start(10000);
    }
    void TearDown() override
    {
        watchdog.stop();
        ZUVO_EXPORT_FN(closeAllWindows)();
        Pump();
    }

    // Shows a box and, once it takes keys, lets act answer it. Returns what
    // getZuvoMsgBox reports afterwards.
    int32_t Show(int32_t buttons, const std::function<void(QWidget*)>& act, int32_t alertType = 2,
                 const QString& title = QStringLiteral("Title"), const QString& message = QStringLiteral("Message"))
    {
        // Shared so that the deferred callback, which runs inside the modal loop while show is
        // blocked, can hand back the box it saw. The QPointer turns null if the box is deleted,
        // which the checks below allow for.
        auto shown = std::make_shared<QPointer<QWidget>>();
        // Must be scheduled before show, because show does not return until the box has closed.
        WhenReady([] { return TakesKeys(ActiveBox()); },
                  [shown, act] {
                      *shown = ActiveBox();
                      act(*shown);
                  });
        const std::u16string t = Utf16(title);
        const std::u16string m = Utf16(message);
        show(t.c_str(), m.c_str(), alertType, buttons);
        // A null pointer here means the callback never saw a box that took keys before show
        // returned.
        EXPECT_FALSE(shown->isNull()) << "showZuvoMsgBox returned before the box was answered";
        EXPECT_TRUE(shown->isNull() || !(*shown)->isVisible()) << "the box is still open";
        return get();
    }

    // Both are resolved from the built library and typed from the declared exports.
    decltype(&showZuvoMsgBox) show = ZUVO_EXPORT_FN(showZuvoMsgBox);
    decltype(&getZuvoMsgBox) get = ZUVO_EXPORT_FN(getZuvoMsgBox);
    QTimer watchdog;
};

// Runs first: no box has closed in this process yet.
TEST_F(MessageBox, BeforeAnyAnswerTheResultIsMinusOneAndIsPrinted)
{
    ::testing::internal::CaptureStdout();
    // Before any box has closed, get returns -1 and prints it, one line per call. This only holds
    // while this test runs first in the process.
    EXPECT_EQ(get(), -1);
    EXPECT_EQ(get(), -1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "-1\n-1\n");
}

TEST_F(MessageBox, ANullTextShowsNothing)
{
    const std::u16string text = u"text";
    // With a null title or a null message no box appears, and the stored result stays -1.
    show(nullptr, text.c_str(), 1, 1);
    show(text.c_str(), nullptr, 1, 1);
    EXPECT_EQ(ActiveBox(), nullptr);
    EXPECT_EQ(get(), -1);
}

struct KeyCase {
    std::string name;
    int32_t buttons;
    std::vector<int> keys;
    int32_t answer;
};

std::ostream& operator<<(std::ostream& out, const KeyCase& c)
{
    return out << c.name;
}

class MessageBoxKeys : public MessageBox, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MessageBoxKeys, AnswerTheBox)
{
    const KeyCase& c = GetParam();
    // Keys are pressed in order. An ASSERT inside the lambda only leaves the lambda, so a box that
    // closes early stops the remaining keys, not the test.
    const int32_t answer = Show(c.buttons, [&](QWidget* box) {
        for (int key : c.keys) {
            ASSERT_NE(ActiveBox(), nullptr) << "the box closed before every key was pressed";
            PressKey(box, key);
        }
    });
    EXPECT_EQ(answer, c.answer);
    // A second read must give the same value, so reading does not reset the result.
    EXPECT_EQ(get(), c.answer) << "reading the answer changes it";
}

// Trace: with buttons 1, Right moves the selection to the secondary button, so Return answers 0.
// With buttons 0 there is one button: Right switches it off, so Return answers 0, and a second
// Right switches it back on, giving 1. Each case's name field becomes the test name.
INSTANTIATE_TEST_SUITE_P(
    Keys, MessageBoxKeys,
    ::testing::Values(KeyCase{"ReturnAnswersThePrimaryButton", 1, {Qt::Key_Return}, 1},
                      KeyCase{"EscapeAnswersZero", 1, {Qt::Key_Escape}, 0},
                      KeyCase{"RightMovesToTheSecondaryButton", 1, {Qt::Key_Right, Qt::Key_Return}, 0},
                      KeyCase{"LeftAlsoMovesToTheOtherButton", 2, {Qt::Key_Left, Qt::Key_Return}, 0},
                      KeyCase{"ASecondArrowComesBack", 3, {Qt::Key_Right, Qt::Key_Left, Qt::Key_Return}, 1},
                      KeyCase{"UpAndDownMoveNothing", 1, {Qt::Key_Up, Qt::Key_Down, Qt::Key_Return}, 1},
                      KeyCase{"AnArrowSwitchesTheOnlyButtonOff", 0, {Qt::Key_Right, Qt::Key_Return}, 0},
                      KeyCase{"ASecondArrowSwitchesItOn", 0, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Return}, 1},
                      KeyCase{"EscapeAfterAnArrow", 2, {Qt::Key_Right, Qt::Key_Escape}, 0}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST_F(MessageBox, ArrowsRecolourTheButtons)
{
    Show(1, [](QWidget* box) {
        QPushButton* primary = Button(box, "primaryButton");
        QPushButton* secondary = Button(box, "secondaryButton");
        // The fill #56987A marks the button that Return would answer; Right moves it from primary
        // to secondary.
        EXPECT_EQ(Fill(primary), QStringLiteral("#56987A"));
        EXPECT_EQ(Fill(secondary), QStringLiteral("#B8B8B8"));
        PressKey(box, Qt::Key_Right);
        EXPECT_EQ(Fill(primary), QStringLiteral("#ABA7A9"));
        EXPECT_EQ(Fill(secondary), QStringLiteral("#56987A"));
        PressKey(box, Qt::Key_Escape);
    });
}

TEST_F(MessageBox, TheLookFollowsTheColours)
{
    Show(2, [](QWidget* box) {
        // Sampled beside the label, inside the rounded corners.
        const QImage primary = Button(box, "primaryButton")->grab().toImage();
        const QImage secondary = Button(box, "secondaryButton")->grab().toImage();
        EXPECT_EQ(primary.pixelColor(12, 15), QColor(QStringLiteral("#56987A")));
        EXPECT_EQ(secondary.pixelColor(12, 15), QColor(QStringLiteral("#B8B8B8")));
        const QImage panel = box->grab().toImage();
        // Sampled at x 200, the middle of the 400-wide box, three pixels below its top edge.
        EXPECT_EQ(panel.pixelColor(200, 3), QColor(QStringLiteral("#7A7678")));
        PressKey(box, Qt::Key_Escape);
    });
}

TEST_F(MessageBox, ClicksAnswerWithTheButtonClicked)
{
    // Secondary answers 0 and primary answers 1. With button set 0 there is only a primary button,
    // and a click on it still answers 1.
    EXPECT_EQ(Show(2, [](QWidget* box) { Click(Button(box, "secondaryButton")); }), 0);
    EXPECT_EQ(Show(2, [](QWidget* box) { Click(Button(box, "primaryButton")); }), 1);
    EXPECT_EQ(Show(0, [](QWidget* box) { Click(Button(box, "primaryButton")); }), 1);
}

TEST_F(MessageBox, LeavingTheSecondaryButtonHighlightsThePrimaryOne)
{
    const int32_t answer = Show(1, [](QWidget* box) {
        QPushButton* primary = Button(box, "primaryButton");
        QPushButton* secondary = Button(box, "secondaryButton");
        // Entering the secondary button gives it the highlight. Leaving hands the highlight back
        // to the primary button, so the Return below answers 1.
        Pointer(secondary, true);
        EXPECT_EQ(Fill(secondary), QStringLiteral("#56987A"));
        EXPECT_EQ(Fill(primary), QStringLiteral("#ABA7A9"));
        Pointer(secondary, false);
        EXPECT_EQ(Fill(secondary), QStringLiteral("#B8B8B8"));
        EXPECT_EQ(Fill(primary), QStringLiteral("#56987A"));
        PressKey(box, Qt::Key_Return);
    });
    EXPECT_EQ(answer, 1);
}

TEST_F(MessageBox, ThePointerOnTheSecondaryButtonMakesReturnAnswerZero)
{
    EXPECT_EQ(Show(2, [](QWidget* box) {
                  // While the pointer is over the secondary button, Return answers through that
                  // button.
                  Pointer(Button(box, "secondaryButton"), true);
                  PressKey(box, Qt::Key_Return);
              }),
              0);
}

TEST_F(MessageBox, APointerThatLeftTheOnlyButtonLeavesNothingHighlighted)
{
    const int32_t answer = Show(0, [](QWidget* box) {
        QPushButton* only = Button(box, "primaryButton");
        // After the pointer enters and leaves the only button, it stays unhighlighted, as after an
        // arrow key, so Return answers 0.
        Pointer(only, true);
        Pointer(only, false);
        EXPECT_EQ(Fill(only), QStringLiteral("#ABA7A9"));
        PressKey(box, Qt::Key_Return);
    });
    EXPECT_EQ(answer, 0);
}

struct ButtonSet {
    int32_t buttons;
    QString primary;
    QString secondary; // empty: none
};

class MessageBoxButtonSets : public MessageBox, public ::testing::WithParamInterface<ButtonSet> {};

TEST_P(MessageBoxButtonSets, ShowTheirTitlesInOrder)
{
    const ButtonSet& set = GetParam();
    Show(set.buttons, [&](QWidget* box) {
        QPushButton* primary = Button(box, "primaryButton");
        QPushButton* secondary = Button(box, "secondaryButton");
        ASSERT_NE(primary, nullptr);
        EXPECT_EQ(primary->text(), set.primary);
        // One button spans 320 wide. Two buttons are 150 each, with the secondary one on the left.
        // The box is 400 wide in both cases.
        if (set.secondary.isEmpty()) {
            EXPECT_EQ(secondary, nullptr);
            EXPECT_EQ(primary->width(), 320);
        } else {
            ASSERT_NE(secondary, nullptr);
            EXPECT_EQ(secondary->text(), set.secondary);
            EXPECT_EQ(primary->width(), 150);
            EXPECT_EQ(secondary->width(), 150);
            EXPECT_LT(secondary->x(), primary->x()) << "the secondary button goes on the left";
        }
        EXPECT_EQ(box->width(), 400);
        PressKey(box, Qt::Key_Escape);
    });
}

// Codes 7 and -1 have no set of their own and show a single Ok button, like code 0.
INSTANTIATE_TEST_SUITE_P(Buttons, MessageBoxButtonSets,
                         ::testing::Values(ButtonSet{0, "Ok", ""}, ButtonSet{1, "Ok", "Cancel"},
                                           ButtonSet{2, "Yes", "No"}, ButtonSet{3, "Current Slide", "All Slides"},
                                           ButtonSet{4, "Sign In", ""}, ButtonSet{7, "Ok", ""},
                                           ButtonSet{-1, "Ok", ""}));

struct IconCase {
    int32_t alertType;
    int size;
};

class MessageBoxIcons : public MessageBox, public ::testing::WithParamInterface<IconCase> {};

TEST_P(MessageBoxIcons, InfoIsSmallerThanWarning)
{
    Show(
        0,
        [&](QWidget* box) {
            auto* icon = box->findChild<QLabel*>(QStringLiteral("icon"));
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->size(), QSize(GetParam().size, GetParam().size));
            // The program folder holds both pictures.
            EXPECT_FALSE(icon->pixmap().isNull());
            PressKey(box, Qt::Key_Escape);
        },
        GetParam().alertType);
}

// Only alert type 1 gets the 38-pixel icon. Types 0 and 2 and the unlisted -1 get 60.
INSTANTIATE_TEST_SUITE_P(Icons, MessageBoxIcons,
                         ::testing::Values(IconCase{1, 38}, IconCase{0, 60}, IconCase{2, 60}, IconCase{-1, 60}));

TEST_F(MessageBox, TitleAndMessageAreShownAsGivenAndTheMessageIsNotCut)
{
    // The markup must appear as literal text. The character outside the Basic Multilingual Plane
    // crosses the UTF-16 interface as a surrogate pair and must come back whole.
    const QString message = QStringLiteral("A message long enough to need several lines in a box that is four hundred "
                                           "points wide, with <b>markup</b> shown as text and 𝄞 kept whole.");
    Show(
        1,
        [&](QWidget* box) {
            auto* title = box->findChild<QLabel*>(QStringLiteral("title"));
            auto* text = box->findChild<QLabel*>(QStringLiteral("message"));
            EXPECT_EQ(title->text(), QStringLiteral("Héllo"));
            EXPECT_EQ(text->text(), message);
            // A height at least heightForWidth means no wrapped line is clipped. More than two
            // font lines proves that the message really wraps.
            EXPECT_GE(text->height(), text->heightForWidth(text->width()));
            EXPECT_GT(text->height(), 2 * text->fontMetrics().height());
            PressKey(box, Qt::Key_Escape);
        },
        2, QStringLiteral("Héllo"), message);
}

TEST_F(MessageBox, AWordLongerThanALineBreaksAndTheBoxGrowsToShowItAll)
{
    // A box with the default short title and message gives the baseline height.
    int plainHeight = 0;
    Show(1, [&](QWidget* box) {
        plainHeight = box->height();
        PressKey(box, Qt::Key_Escape);
    });

    // Neither has a place where a line may break between words.
    const QString name = QStringLiteral("Quarterly_review_2024_final_version_with_all_the_comments_resolved.pptx");
    const QString file = QStringLiteral("C:\\Users\\someone\\Documents\\Presentations\\Quarterly_review_2024\\"
                                        "Final_final_version_with_all_the_comments_resolved.pptx");
    Show(
        1,
        [&](QWidget* box) {
            int extraLines = 0;
            for (const char* name : {"title", "message"}) {
                auto* label = box->findChild<QLabel*>(QString::fromLatin1(name));
                const int available = label->contentsRect().width();
                const int advance = label->fontMetrics().horizontalAdvance(label->text());
                ASSERT_GT(advance, available) << name << ": the text would fit on one line";
                // Every part of the word needs a line of its own width.
                const int lines = (advance + available - 1) / available;
                EXPECT_GE(label->contentsRect().height(), lines * label->fontMetrics().height()) << name;
                EXPECT_LE(label->geometry().right(), box->width()) << name;
                EXPECT_GE(label->height(), label->heightForWidth(label->width())) << name;
                extraLines += (lines - 1) * label->fontMetrics().height();
            }
            // The box must grow over the baseline by at least the extra lines of both labels
            // together.
            EXPECT_GE(box->height(), plainHeight + extraLines);
            PressKey(box, Qt::Key_Escape);
        },
        2, name, file);
}

TEST_F(MessageBox, TheTitleBarCloseAnswersZeroAfterAnEarlierOne)
{
    ASSERT_EQ(Show(1, [](QWidget* box) { PressKey(box, Qt::Key_Return); }), 1);
    // The earlier box left 1 as the stored result. Closing from the title bar must overwrite it
    // with 0.
    EXPECT_EQ(Show(1, [](QWidget* box) { box->window()->close(); }), 0);
}

TEST_F(MessageBox, CloseAllWindowsEndsTheBoxWithZero)
{
    ASSERT_EQ(Show(1, [](QWidget* box) { PressKey(box, Qt::Key_Return); }), 1);
    // Closing every window while the box is modal ends it with 0, again over an earlier answer of
    // 1.
    EXPECT_EQ(Show(1, [](QWidget*) { ZUVO_EXPORT_FN(closeAllWindows)(); }), 0);
}

TEST_F(MessageBox, ABoxOverABoxReturnsInnermostFirst)
{
    // Starts at -2, neither 0 nor 1, so a callback that never ran shows up as a failure.
    int32_t inner = -2;
    const int32_t outer = Show(1, [&](QWidget* outerBox) {
        // The inner box opens above the outer one, which stays open.
        inner = Show(2, [](QWidget* box) {
            Pointer(Button(box, "secondaryButton"), true);
            Click(Button(box, "secondaryButton"));
        });
        EXPECT_TRUE(outerBox->isVisible());
        // The outer box's keys went to the inner one; a click still answers.
        Click(Button(outerBox, "primaryButton"));
    });
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(outer, 1);
}

TEST_F(MessageBox, SignInIsAskedForOnceAfterTheWindowClosed)
{
    // setLogin stores the callback that a "Sign In" answer invokes.
    auto storeRequest = ZUVO_EXPORT_FN(setLogin);
    ASSERT_NE(storeRequest, nullptr);
    signInCalls = 0;
    // Without a request stored, answering asks nobody.
    EXPECT_EQ(Show(4, [](QWidget* box) { PressKey(box, Qt::Key_Return); }), 1);
    EXPECT_EQ(signInCalls, 0);

    ASSERT_EQ(storeRequest(SignIn), 0);
    Pump(); // it is stored from the main loop
    EXPECT_EQ(Show(4, [](QWidget* box) { PressKey(box, Qt::Key_Return); }), 1);
    EXPECT_EQ(signInCalls, 1);
    // The callback ran only after the box's window had closed.
    EXPECT_FALSE(boxWindowOpenAtSignIn);
    // Any answer through the button or Return counts; Escape never does.
    EXPECT_EQ(Show(4, [](QWidget* box) { PressKey(box, Qt::Key_Right); PressKey(box, Qt::Key_Return); }), 0);
    EXPECT_EQ(signInCalls, 2);
    EXPECT_EQ(Show(4, [](QWidget* box) { PressKey(box, Qt::Key_Escape); }), 0);
    // Escape and the title-bar close both answer 0 without signing in, so the count stays at 2.
    EXPECT_EQ(Show(4, [](QWidget* box) { box->window()->close(); }), 0);
    EXPECT_EQ(signInCalls, 2);
    // Only the "Sign In" box signs in.
    EXPECT_EQ(Show(1, [](QWidget* box) { PressKey(box, Qt::Key_Return); }), 1);
    EXPECT_EQ(signInCalls, 2);
}

TEST_F(MessageBox, PopupShowsTheUserDataFolder)
{
    QString shown;
    // popup uses a standard QMessageBox, so the wait looks for the active modal widget of that
    // type. The callback reads its text, then dismisses it with Ok or, if there is no Ok button,
    // with the first button.
    WhenReady([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
              [&] {
                  auto* alert = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                  shown = alert->text();
                  alert->button(QMessageBox::Ok) != nullptr ? Click(alert->button(QMessageBox::Ok))
                                                            : alert->buttons().first()->click();
              });
    ZUVO_EXPORT_FN(popup)();
    // The shown text must end with the add-in's folder under the Office group container.
    EXPECT_TRUE(shown.endsWith(QStringLiteral("/Group Containers/UBF8T346G9.Office/User Content.localized/Add-Ins/zuvo")))
        << shown.toStdString();
}

} // namespace
