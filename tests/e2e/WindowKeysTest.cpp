// Return and Escape in the windows that handle them with a key monitor of
// their own, delivered as the window system delivers keys: to the window,
// whichever control has the focus, while the shortcuts' monitor runs for a
// signed-in user with shortcuts switched on (it keeps any plain key that no
// text field has the focus for). Each case opens a window through its export,
// puts the focus somewhere, sends one key and reads back what the macro code
// was told and whether the window closed.
#include "E2E.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace zuvo::test;

namespace {

class KeysEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(Home().isValid());
        // The translate window checks the connection before it counts.
        qputenv("ZUVO_CONNECTIVITY_URLS", QByteArray::fromStdString(StartedBackend().connectivityUrls()));
        RememberSignedInUser(Home());
        ASSERT_EQ(ZUVO_EXPORT_FN(InitializeAddin)(), 0);
        ASSERT_EQ(ZUVO_EXPORT_FN(SignInSilent)([](VbaBool success) { signedIn = success != 0 ? 1 : 0; }), 0);
        ASSERT_TRUE(PumpUntil([] { return signedIn >= 0; }, 30s));
        ASSERT_EQ(signedIn, 1);
        ASSERT_EQ(ZUVO_EXPORT_FN(InitializeZuvoShortcuts)(Yes, Yes), 0);
    }

    static inline int signedIn = -1;
};
const auto* environment = ::testing::AddGlobalTestEnvironment(new KeysEnvironment);

// ---------------------------------------------------------------- what the macro code is told

// The callbacks the macro code received for one key, the messages put to the
// user, and what a blocking export returned, in order. Frozen once the test
// closes a window the key left open: what follows is the test's doing.
std::vector<std::string> told;
bool frozen = false;

void Tell(std::string entry)
{
    if (!frozen)
        told.push_back(std::move(entry));
}

std::string Number(double value)
{
    return QString::number(value).toStdString();
}

void SpacingChanged(int32_t value, VbaBool vertical)
{
    Tell("spacing " + std::to_string(value) + (vertical != 0 ? " vertical" : " horizontal"));
}

void SlideSizeApplied(int32_t type, double, double, int32_t, int32_t)
{
    Tell("slide size " + std::to_string(type));
}

void TransparencyChanged(double value, int32_t isPercentage)
{
    Tell("transparency " + Number(value) + (isPercentage != 0 ? " percent" : ""));
}

void BallInserted(int32_t percentage, int32_t colour)
{
    Tell("ball " + std::to_string(percentage) + " " + QString::number(colour, 16).toStdString());
}

void BallEdited(double percentage, int32_t)
{
    Tell("ball edited " + Number(percentage));
}

void MarginsChanged(double, double, double, double, double, double)
{
    Tell("margins");
}

void FontSizesApplied(int32_t minimum, int32_t maximum)
{
    Tell("font sizes " + std::to_string(minimum) + " " + std::to_string(maximum));
}

void FooterSizeApplied(int32_t size)
{
    Tell("footer size " + std::to_string(size));
}

void SlidesChosen(int32_t first, int32_t last)
{
    Tell("slides " + std::to_string(first) + " to " + std::to_string(last));
}

int32_t TextCount(VbaBool)
{
    Tell("count");
    return 0;
}

int32_t TranslationStarted(const void*)
{
    Tell("start");
    return 0;
}

void StampApplied(const ZuvoChar* text, int32_t length, int32_t, int32_t, int32_t, int32_t, int32_t)
{
    Tell("stamp " + QString::fromUtf16(reinterpret_cast<const char16_t*>(text), length).toStdString());
}

void AgendaSaved()
{
    Tell("agenda saved");
}

// Answers what a key puts to the user, as the user would take the first
// offer, and tells it: the program's message box, or an alert.
class Answerer {
public:
    Answerer()
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [] { Sweep(); });
        timer.start();
    }

private:
    static void Sweep()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            if (auto* alert = qobject_cast<QMessageBox*>(window)) {
                Tell("alert " + (alert->text() + QStringLiteral(": ") + alert->informativeText()).toStdString());
                alert->buttons().first()->click();
                return;
            }
            if (QWidget* box = window->findChild<QWidget*>(QStringLiteral("ZuvoMsgBoxUI"))) {
                QString text;
                for (const char* part : {"title", "message"}) {
                    if (auto* label = box->findChild<QLabel*>(QString::fromLatin1(part)))
                        text += (text.isEmpty() ? QString() : QStringLiteral(": ")) + label->text();
                }
                Tell("box " + text.toStdString());
                if (auto* primary = box->findChild<QPushButton*>(QStringLiteral("primaryButton")))
                    primary->click();
                return;
            }
        }
    }

    QTimer timer;
};

// ---------------------------------------------------------------- the windows

struct Window {
    const char* name;
    // The window's title, or the object name of its content.
    QString content;
    // Calls the export: a blocking one returns once the window has closed.
    std::function<void()> open;
    // The window takes keys only once this holds.
    std::function<bool(QWidget*)> ready = [](QWidget*) { return true; };
};

QWidget* Shown(const QString& content)
{
    for (QWidget* window : VisibleWindows()) {
        if (window->windowTitle() == content || window->objectName() == content
            || window->findChild<QWidget*>(content) != nullptr)
            return window;
    }
    return nullptr;
}

const Window ResizeSelection{"ResizeSelection", QStringLiteral("MagicResizeView"), [] {
                                 float value = -7;
                                 int32_t type = -7, position = -7, options = -7;
                                 Tell("-> " + std::to_string(ZUVO_EXPORT_FN(ShowMagicResize)(&value, &type, &position,
                                                                                             &options, 144, 72)));
                             }};

const Window MatrixSpacing{"MatrixSpacing", QStringLiteral("ChangeMatrixSpacingView"), [] {
                               Tell("-> " + std::to_string(ZUVO_EXPORT_FN(ShowChangeMatrixSpacing)(100, 50, SpacingChanged)));
                           }};

const Window SlideSize{"SlideSize", QStringLiteral("ResizeSlidesUI"), [] {
                           ZUVO_EXPORT_FN(showResizeSlides)(7, 13.333, 7.5, SlideSizeApplied);
                           Tell("returned");
                       }};

const Window Transparency{"Transparency", QStringLiteral("TransparencyUI"),
                          [] { ZUVO_EXPORT_FN(showTransparency)(0.3, TransparencyChanged); }};

const std::array<int32_t, 10> Theme{0x000000, 0xFFFFFF, 0x44546A, 0xE7E6E6, 0x4472C4,
                                    0xED7D31, 0xA5A5A5, 0xFFC000, 0x5B9BD5, 0x70AD47};
const std::array<EditColorsColorStruct, 2> Colours{{{0xFF0000, 1, 1}, {0x00FF00, 2, 4}}};

const Window InsertBall{"InsertHarveyBall", QStringLiteral("DiagramsForm"), [] {
                            ZUVO_EXPORT_FN(showHarveyBallForm)(1, 3, 0x0000FF, Colours.data(), 2, Theme.data(),
                                                               BallInserted);
                        }};

const Window EditBall{"EditHarveyBall", QStringLiteral("EditHarveyBallForm"), [] {
                          ZUVO_EXPORT_FN(showEditHarveyBallForm)(1, 3, 0x0000FF, Colours.data(), 2, Theme.data(), 40,
                                                                 BallEdited);
                          Tell("returned");
                      }};

const Window Margins{"EditMargins", QStringLiteral("EditMarginsUI"),
                     [] { ZUVO_EXPORT_FN(EditMargins)(72, 72, 36, 36, 1, 0, MarginsChanged); }};

const Window Checker{"Checker", QStringLiteral("Checker"), [] {
                         CheckerVBAModel record{};
                         record.fontSizeMinMaxSet = FontSizesApplied;
                         record.footerFontSizeSet = FooterSizeApplied;
                         record.minFontSize = 12;
                         record.maxFontSize = 40;
                         record.footerSize = 8;
                         ZUVO_EXPORT_FN(ShowChecker)(&record);
                     }};

const Window Duplicate{"DuplicateToSlides", QStringLiteral("CopyPasteUI"),
                       [] { ZUVO_EXPORT_FN(CopyPaste)(1, 10, 4, SlidesChosen); }};

const Window Translate{"Translate", QStringLiteral("TranslateView"),
                       [] {
                           static const std::u16string path = [] {
                               const QString deck = Home().path() + QStringLiteral("/Deck.pptx");
                               QFile file(deck);
                               if (file.open(QIODevice::WriteOnly))
                                   file.write("deck");
                               return deck.toStdU16String();
                           }();
                           ZUVO_EXPORT_FN(ShowTranslate)(reinterpret_cast<const ZuvoChar*>(path.c_str()), TextCount,
                                                         TranslationStarted);
                       },
                       // The languages have come: "Translate" can be pressed.
                       [](QWidget* window) {
                           for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
                               if (button->text() == QStringLiteral("Translate"))
                                   return button->isEnabled() && button->isVisible();
                           }
                           return false;
                       }};

std::vector<EditColorsColorStruct> StampColours{{0x112233, 1, 1}, {0x445566, 1, 4}};

const Window StampForm{"StampForm", QStringLiteral("StampForm"), [] {
                           static const std::u16string name = u"Review";
                           const vbaStampModel record{StampApplied, reinterpret_cast<const ZuvoChar*>(name.c_str())};
                           Tell("-> " + std::to_string(ZUVO_EXPORT_FN(showStampForm_func)(
                                            1, 3, 0, StampColours.data(), static_cast<int32_t>(StampColours.size()),
                                            Theme.data(), &record)));
                       }};

const Window StampPicker{"StampPicker", QStringLiteral("InsertStampUI"), [] {
                             const vbaStampModel record{StampApplied, nullptr};
                             ZUVO_EXPORT_FN(showInsertStamp_func)(1, 3, 0, StampColours.data(),
                                                                  static_cast<int32_t>(StampColours.size()),
                                                                  Theme.data(), &record);
                         }};

// Opened from the agenda panel's "Settings", which closes the panel.
const Window AgendaSettings{"AgendaSettings", QStringLiteral("Agenda Settings"), [] {
                                WhenWindowShown(QStringLiteral("Agenda"), [](QWidget* panel) {
                                    for (QAbstractButton* button : panel->findChildren<QAbstractButton*>()) {
                                        if (button->text() == QStringLiteral("Settings"))
                                            button->click();
                                    }
                                });
                                ZUVO_EXPORT_FN(AgendaFunctions)(nullptr, 0, Theme.data(), AgendaSaved);
                            }};

// ---------------------------------------------------------------- where the focus is

// A key pressed and released on the window, as the window system sends it:
// the application finds the focused control itself.
void PressInWindow(QWidget* window, Qt::Key key)
{
    ASSERT_NE(window->windowHandle(), nullptr);
    QTest::keyClick(window->windowHandle(), key);
}

// The shown control with that text, accessible name or object name; for a
// number field, its text field.
QWidget* Control(QWidget* window, const QString& name)
{
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        const auto* button = qobject_cast<QAbstractButton*>(widget);
        if (widget->accessibleName() == name || widget->objectName() == name
            || (button != nullptr && button->text() == name)) {
            if (auto* field = widget->findChild<QLineEdit*>(QStringLiteral("textField")))
                return field;
            return widget;
        }
    }
    ADD_FAILURE() << "no control " << name.toStdString();
    return nullptr;
}

// Where the focus is when the key comes: a control the user clicked, one
// reached with the keyboard (a button whose click would act, a pop-up picker
// whose click would open it), or none at all (the window itself).
struct Focus {
    const char* name;
    std::function<void(QWidget* window)> put;
};

Focus ClickOn(const char* name)
{
    return {name, [name](QWidget* window) {
                if (QWidget* control = Control(window, QString::fromUtf8(name))) {
                    Click(control);
                    EXPECT_TRUE(control->hasFocus() || !(control->focusPolicy() & Qt::ClickFocus)) << name;
                }
            }};
}

Focus TabTo(const char* name)
{
    return {name, [name](QWidget* window) {
                if (QWidget* control = Control(window, QString::fromUtf8(name))) {
                    control->setFocus(Qt::TabFocusReason);
                    EXPECT_TRUE(control->hasFocus()) << name;
                }
            }};
}

const Focus BareWindow{"the bare window", [](QWidget* window) {
                           if (QWidget* focused = window->focusWidget())
                               focused->clearFocus();
                           EXPECT_EQ(window->focusWidget(), nullptr);
                       }};

// ---------------------------------------------------------------- one key

struct Outcome {
    std::vector<std::string> told;
    bool closed = false;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

void PrintTo(const Outcome& outcome, std::ostream* os)
{
    *os << (outcome.closed ? "closed" : "left open") << ", told {";
    for (std::size_t i = 0; i < outcome.told.size(); ++i)
        *os << (i > 0 ? ", " : "") << '"' << outcome.told[i] << '"';
    *os << '}';
}

Outcome Closes(std::vector<std::string> told = {})
{
    return {std::move(told), true};
}

Outcome StaysOpen(std::vector<std::string> told = {})
{
    return {std::move(told), false};
}

// Opens the window, puts the focus, sends the key and reads back what came
// of it. It waits for what is expected to happen, and a little longer, so
// that a window which stays open is still seen to.
Outcome Press(const Window& window, const Focus& focus, Qt::Key key, const Outcome& expected)
{
    told.clear();
    frozen = false;
    Answerer answerer;
    Watchdog watchdog;
    struct Run {
        bool stepped = false;
        bool closed = false;
    };
    auto run = std::make_shared<Run>();
    const QString content = window.content;
    WhenReady(
        [content, ready = window.ready] {
            QWidget* shown = Shown(content);
            return shown != nullptr && shown->isActiveWindow() && ready(shown);
        },
        [content, focus, key, expected, run] {
            QWidget* shown = Shown(content);
            focus.put(shown);
            // What the click set off, and the window's own set-up, come first.
            Pump(10ms);
            told.clear();
            PressInWindow(shown, key);
            PumpUntil([&] { return Shown(content) == nullptr || (!expected.closed && told == expected.told); }, 2s);
            Pump(20ms);
            run->closed = Shown(content) == nullptr;
            if (!run->closed) {
                frozen = true;
                ZUVO_EXPORT_FN(closeAllWindows)();
            }
            run->stepped = true;
        });
    window.open();
    EXPECT_TRUE(PumpUntil([run] { return run->stepped; }, 10s)) << window.name << ": no key was sent";
    PumpUntil([&] { return told == expected.told; }, 2s);
    Pump(20ms);
    frozen = true;
    ZUVO_EXPORT_FN(closeAllWindows)();
    Pump();
    return {told, run->closed};
}

// ---------------------------------------------------------------- the cases

struct Case {
    const Window* window;
    Focus focus;
    // What each key is meant to do there.
    Outcome onReturn;
    Outcome onEscape;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.window->name << ", " << c.focus.name;
}

class WindowKeys : public ::testing::TestWithParam<Case> {};

TEST_P(WindowKeys, DoWhatTheWindowSays)
{
    const Case& c = GetParam();
    for (const auto& [key, expected] : {std::pair{Qt::Key_Return, c.onReturn}, std::pair{Qt::Key_Escape, c.onEscape}})
        EXPECT_EQ(Press(*c.window, c.focus, key, expected), expected) << (key == Qt::Key_Return ? "Return" : "Escape");
}

const Outcome Confirmed = Closes({"-> 0"});
const std::string InsertStampQuestion =
    "Insert Stamp: Confidential successfully added. Would you like to apply it now?";
const Outcome Cancelled = Closes({"-> -1"});
const Outcome Returned = Closes({"returned"});

INSTANTIATE_TEST_SUITE_P(
    Table, WindowKeys,
    ::testing::Values(
        // Resize Selection: Return confirms, Escape cancels, wherever the focus is.
        Case{&ResizeSelection, ClickOn("Target Width"), Confirmed, Cancelled},
        Case{&ResizeSelection, ClickOn("Font Size"), Confirmed, Cancelled},
        Case{&ResizeSelection, ClickOn("Bottom Right"), Confirmed, Cancelled},
        Case{&ResizeSelection, BareWindow, Confirmed, Cancelled},
        // Matrix spacing: Escape closes, in a field or elsewhere; Return does nothing.
        Case{&MatrixSpacing, ClickOn("horizontalStepper"), StaysOpen(), Closes({"-> 0"})},
        Case{&MatrixSpacing, ClickOn("verticalSlider"), StaysOpen(), Closes({"-> 0"})},
        Case{&MatrixSpacing, BareWindow, StaysOpen(), Closes({"-> 0"})},
        // Change Slide Size: Escape leaves without a call; Return has no action.
        Case{&SlideSize, TabTo("sizePicker"), StaysOpen(), Returned},
        Case{&SlideSize, ClickOn("widthField"), StaysOpen(), Returned},
        Case{&SlideSize, ClickOn("aspectBox"), StaysOpen(), Returned},
        Case{&SlideSize, TabTo("Apply"), StaysOpen(), Returned},
        Case{&SlideSize, BareWindow, StaysOpen(), Returned},
        // Transparency: in the text field Return and Escape end the edit,
        // which sends the value; elsewhere Escape closes the window.
        Case{&Transparency, ClickOn("Transparency"), StaysOpen({"transparency 0.3"}), StaysOpen({"transparency 0.3"})},
        Case{&Transparency, ClickOn("Change Value"), StaysOpen(), Closes()},
        Case{&Transparency, ClickOn("Transparency slider"), StaysOpen(), Closes()},
        Case{&Transparency, BareWindow, StaysOpen(), Closes()},
        // The Harvey-ball dialogs: Return saves (inserts) or closes, Escape closes.
        Case{&InsertBall, ClickOn("Percentage"), Closes({"ball 25 ff0000"}), Closes()},
        Case{&InsertBall, TabTo("Cancel"), Closes({"ball 25 ff0000"}), Closes()},
        Case{&InsertBall, BareWindow, Closes({"ball 25 ff0000"}), Closes()},
        Case{&EditBall, ClickOn("Percentage"), Returned, Returned},
        Case{&EditBall, BareWindow, Returned, Returned},
        // Edit Margins: the fields see Return before the window's empty
        // action, and close the window; Escape closes it.
        Case{&Margins, ClickOn("Left Margin:"), Closes(), Closes()},
        Case{&Margins, BareWindow, Closes(), Closes()},
        // The checker: Escape closes, in a number field or elsewhere; Return does nothing.
        Case{&Checker, ClickOn("Min"), StaysOpen(), Closes()},
        Case{&Checker, BareWindow, StaysOpen(), Closes()},
        // Duplicate to Slides: Return applies the choice, Escape closes without a call.
        Case{&Duplicate, ClickOn("Current Slide"), Closes({"slides 4 to 4"}), Closes()},
        Case{&Duplicate, TabTo("Apply"), Closes({"slides 1 to 10"}), Closes()},
        Case{&Duplicate, BareWindow, Closes({"slides 1 to 10"}), Closes()},
        // Translate: Return presses "Translate" (here the deck holds no
        // text), Escape closes the window.
        Case{&Translate, TabTo("From:"),
             StaysOpen({"count", "box Translate: There is no text in the presentation to Translate."}), Closes()},
        Case{&Translate, ClickOn("Change Content Direction"),
             StaysOpen({"count", "box Translate: There is no text in the presentation to Translate."}), Closes()},
        Case{&Translate, BareWindow,
             StaysOpen({"count", "box Translate: There is no text in the presentation to Translate."}), Closes()},
        // The stamp form: Return saves the edited stamp, which is applied
        // again; Escape cancels.
        Case{&StampForm, ClickOn("Stamp"), Closes({"stamp Review**Review", "-> 1"}), Closes({"-> 1"})},
        Case{&StampForm, TabTo("Cancel"), Closes({"stamp Review**Review", "-> 1"}), Closes({"-> 1"})},
        Case{&StampForm, BareWindow, Closes({"stamp Review**Review", "-> 1"}), Closes({"-> 1"})},
        // The stamp picker: Return applies the stamp (the user then picks
        // the slides), Escape closes it.
        Case{&StampPicker, TabTo("Stamp"), Closes({"box " + InsertStampQuestion, "stamp Confidential"}), Closes()},
        Case{&StampPicker, BareWindow, Closes({"box " + InsertStampQuestion, "stamp Confidential"}), Closes()},
        // Agenda settings: Return saves, Escape closes without a call.
        Case{&AgendaSettings, ClickOn("Chapter Height"), Closes({"agenda saved"}), Closes()},
        Case{&AgendaSettings, TabTo("Customize"), Closes({"agenda saved"}), Closes()},
        Case{&AgendaSettings, BareWindow, Closes({"agenda saved"}), Closes()}),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string name = std::string(info.param.window->name) + "_";
        for (const char* c = info.param.focus.name; *c != '\0'; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        }
        return name;
    });

} // namespace
