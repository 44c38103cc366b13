// The resize windows through the built library: the user's clicks and keys,
// scheduled inside the modal loop that ShowMagicResize or showResizeSlides
// runs, and what reaches the macro code: out-parameters, the return value,
// the slide-size callback and the refusal box.
#include "E2E.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace zuvo::test;

namespace {

// One thing the user does in the open window.
using Step = std::function<void(QWidget* window)>;
using Finder = std::function<QWidget*()>;

QWidget* ResizeSelection()
{
    return FindWindow(QStringLiteral("Resize Selection"));
}

// The slide-size window sets no title: found by its content.
QWidget* SlideSize()
{
    for (QWidget* window : VisibleWindows()) {
        // The window is recognised by a child with this object name, because it has no title to
        // match.
        if (window->findChild<QWidget*>(QStringLiteral("ResizeSlidesUI")) != nullptr)
            return window;
    }
    return nullptr;
}

// The refusal box: the message box's window titled as the box.
QWidget* RefusalBox()
{
    for (QWidget* window : VisibleWindows()) {
        // The slide-size window is skipped, so only a different window whose label reads "Resize
        // Slides" counts as the box.
        if (window->findChild<QWidget*>(QStringLiteral("ResizeSlidesUI")) != nullptr)
            continue;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (label->text() == QStringLiteral("Resize Slides"))
                return window;
        }
    }
    return nullptr;
}

template <class T>
T* Child(QWidget* window, const char* name)
{
    T* child = window->findChild<T*>(QString::fromLatin1(name));
    // A missing child is recorded as a failure with its name, so a failing step says which widget
    // it could not find.
    EXPECT_NE(child, nullptr) << name;
    return child;
}

QLineEdit* Field(QWidget* window, const char* container)
{
    // Each named row holds its line edit under the shared object name "textField".
    return Child<QWidget>(window, container)->findChild<QLineEdit*>(QStringLiteral("textField"));
}

// Runs the steps one at a time, each on a later pass of whatever event loop
// runs (the window's modal loop), as a user's actions come.
void RunSteps(Finder find, std::shared_ptr<std::vector<Step>> steps, std::size_t next = 0)
{
    // Stops once every step has run. An empty list schedules nothing.
    if (next >= steps->size())
        return;
    // A user acts in the window once it has the keyboard.
    WhenReady([find] { return find() != nullptr && find()->isActiveWindow(); },
              [find, steps, next] {
                  (*steps)[next](find());
                  // The next step is scheduled only after this one has run. Each step therefore
                  // waits for the window to be found and active again.
                  RunSteps(find, steps, next + 1);
              });
}

const Step Return = [](QWidget*) {
    // Return goes to whichever widget has focus, as a keypress would. The step fails if nothing
    // has focus.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    PressKey(focus, Qt::Key_Return);
};

const Step Escape = [](QWidget* window) {
    QWidget* focus = QApplication::focusWidget();
    // Falls back to the window itself when nothing has focus.
    PressKey(focus != nullptr ? focus : window, Qt::Key_Escape);
};

// Closes the window directly, the way its close button would.
const Step CloseButton = [](QWidget* window) { window->close(); };

Step ClickButton(const char* text)
{
    return [text](QWidget* window) {
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            // The first button whose text or accessible name matches is clicked. The captured
            // pointer must outlive the step, which the string literals passed here do.
            if (button->text() == QString::fromLatin1(text) || button->accessibleName() == QString::fromLatin1(text)) {
                Click(button);
                return;
            }
        }
        ADD_FAILURE() << "no button " << text;
    };
}

Step TypeIn(const char* container, const char* text)
{
    return [container, text](QWidget* window) {
        QLineEdit* field = Field(window, container);
        field->setFocus(Qt::MouseFocusReason);
        // Selecting everything first makes the typed text replace the field's content rather than
        // add to it.
        field->selectAll();
        TypeText(field, QString::fromLatin1(text));
    };
}

// Picks the unit or size with that caption in the named picker, with the
// keyboard as a user would.
Step Pick(const char* picker, const char* caption)
{
    return [picker, caption](QWidget* window) {
        auto* combo = Child<QComboBox>(window, picker);
        combo->setFocus(Qt::MouseFocusReason);
        const int target = combo->findText(QString::fromLatin1(caption));
        // A caption the picker lacks stops the step here instead of pressing keys.
        ASSERT_GE(target, 0) << caption;
        // Home moves to the first entry, and each Down moves one further. For example, a target at
        // index 3 takes three presses.
        PressKey(combo, Qt::Key_Home);
        for (int i = 0; i < target; ++i)
            PressKey(combo, Qt::Key_Down);
        EXPECT_EQ(combo->currentText(), QString::fromLatin1(caption));
    };
}

// ---------------------------------------------------------------- Resize Selection

struct Outcome {
    int32_t result = 0;
    // Each field starts at -7, so a field the export left unwritten stands out from every value
    // the tests expect.
    float newValue = -7;
    int32_t type = -7;
    int32_t relPos = -7;
    int32_t options = -7;
};

class ResizeSelectionExport : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(ZUVO_EXPORT_FN(InitializeAddin)(), 0); }
    void TearDown() override
    {
        ZUVO_EXPORT_FN(closeAllWindows)();
        Pump();
    }

    Outcome Open(std::vector<Step> steps, float width = 144, float height = 72)
    {
        // Steps are scheduled before the export is called, because the export blocks in the
        // window's modal loop until the window closes.
        Watchdog watchdog;
        auto shown = std::make_shared<bool>(false);
        // The flag shows the window really appeared while the export was running.
        WhenReady([] { return ResizeSelection() != nullptr; }, [shown] { *shown = true; });
        RunSteps(ResizeSelection, std::make_shared<std::vector<Step>>(std::move(steps)));
        Outcome out;
        out.result = show(&out.newValue, &out.type, &out.relPos, &out.options, width, height);
        EXPECT_TRUE(*shown) << "ShowMagicResize returned before its window was shown";
        // When the export returns, its window must already be gone.
        EXPECT_EQ(ResizeSelection(), nullptr) << "the window is still open";
        return out;
    }

    decltype(&ShowMagicResize) show = ZUVO_EXPORT_FN(ShowMagicResize);
};

TEST_F(ResizeSelectionExport, ConfirmingAtOnceByButtonOrReturn)
{
    // Both ways of confirming without edits must report the same default values.
    for (const Step& confirm : {ClickButton("Resize"), Return}) {
        const Outcome out = Open({confirm});
        EXPECT_EQ(out.result, 0);
        EXPECT_EQ(out.newValue, 100);
        EXPECT_EQ(out.type, 0);
        EXPECT_EQ(out.relPos, 9);
        EXPECT_EQ(out.options, 15);
    }
}

struct TargetCase {
    const char* name;
    std::vector<Step> steps;
    float newValue;
    int32_t type;
};

class TargetSizes : public ResizeSelectionExport, public ::testing::WithParamInterface<TargetCase> {};

// Every case ends with a click on Resize, so only the edits differ between cases.
TEST_P(TargetSizes, ReachTheMacroCodeInPoints)
{
    std::vector<Step> steps = GetParam().steps;
    steps.push_back(ClickButton("Resize"));
    const Outcome out = Open(steps);
    EXPECT_EQ(out.result, 0);
    EXPECT_EQ(out.newValue, GetParam().newValue);
    EXPECT_EQ(out.type, GetParam().type);
}

// Type 0 is percent, 1 width and 2 height, as the cases show. 5 cm is 5 × 72 / 2.54 ≈ 141.73 pt, 2
// inch is 144 pt, 2.54 cm is 72 pt, 5000 % is held at 1000, and 150 cm is 150 × 72 / 2.54 ≈
// 4251.97 pt.
INSTANTIATE_TEST_SUITE_P(
    Table, TargetSizes,
    ::testing::Values(
        TargetCase{"Width5Cm", {ClickButton("Target Width"), TypeIn("widthRow", "5")}, 141.73228454589844f, 1},
        TargetCase{"Height2Inch",
                   {ClickButton("Target Height"), Pick("heightUnit", "inch"), TypeIn("heightRow", "2")}, 144, 2},
        TargetCase{"Height300Pt",
                   {ClickButton("Target Height"), Pick("heightUnit", "pt"), TypeIn("heightRow", "300")}, 300, 2},
        // The percentage typed before choosing the width is ignored.
        TargetCase{"EditedDisabledRowIgnored",
                   {TypeIn("percentRow", "250"), ClickButton("Target Width"), TypeIn("widthRow", "2.54")}, 72, 1},
        TargetCase{"Percent", {TypeIn("percentRow", "37.5")}, 37.5, 0},
        TargetCase{"PercentClamped", {TypeIn("percentRow", "5000")}, 1000, 0},
        // The range follows the unit: 5000 pt is held at 150 cm in points.
        TargetCase{"UnitSwitchReRanges",
                   {ClickButton("Target Width"), Pick("widthUnit", "pt"), TypeIn("widthRow", "5000")}, 4251.96875f,
                   1}),
    [](const ::testing::TestParamInfo<TargetCase>& info) { return info.param.name; });

TEST_F(ResizeSelectionExport, OptionsAndTheReferencePoint)
{
    // Each Open starts from the defaults, as the repeated confirmations in the first test show.
    // The two sequences here are therefore independent of each other.
    Outcome out = Open({ClickButton("Font Size"), ClickButton("Text Margin"), ClickButton("Bottom Right"),
                        ClickButton("Resize")});
    EXPECT_EQ(out.options, 10);
    EXPECT_EQ(out.relPos, 36);
    out = Open({ClickButton("Font Size"), ClickButton("Line Weight"), ClickButton("Text Margin"),
                ClickButton("Text Indent"), ClickButton("Center Middle"), ClickButton("Resize")});
    EXPECT_EQ(out.options, 0);
    EXPECT_EQ(out.relPos, 18);
}

TEST_F(ResizeSelectionExport, ReturnWhileAFieldIsEditedConfirmsItsLastNumber)
{
    // "42." is still being edited when Return is pressed. The number it holds, 42, is what reaches
    // the macro code.
    const Outcome out = Open({[](QWidget* w) {
                                  QLineEdit* field = Field(w, "percentRow");
                                  field->setFocus(Qt::MouseFocusReason);
                                  field->selectAll();
                                  TypeText(field, QStringLiteral("42."));
                              },
                              Return});
    EXPECT_EQ(out.result, 0);
    EXPECT_EQ(out.newValue, 42);
}

TEST_F(ResizeSelectionExport, ASelectionOver150CmIsReportedUnchanged)
{
    // A 5000 pt width is above 150 cm (about 4251.97 pt). Confirming without typing reports it as
    // 5000 rather than holding it at the range limit.
    const Outcome out = Open({ClickButton("Target Width"), ClickButton("Resize")}, 5000, 72);
    EXPECT_EQ(out.result, 0);
    EXPECT_EQ(out.newValue, 5000);
    EXPECT_EQ(out.type, 1);
}

TEST_F(ResizeSelectionExport, EveryOtherWayOutReturnsMinusOneAndWritesNothing)
{
    // Each way out runs in a fresh pass with its own guarded buffers, after a percentage has been
    // typed. It must return -1 and leave every out-parameter as it was.
    for (const Step& leave : {ClickButton("Cancel"), Escape, CloseButton}) {
        GuardedBuffer<float> value(1);
        GuardedBuffer<int32_t> ints(3);
        Watchdog watchdog;
        RunSteps(ResizeSelection,
                 std::make_shared<std::vector<Step>>(std::vector<Step>{TypeIn("percentRow", "50"), leave}));
        EXPECT_EQ(show(value.data(), &ints[0], &ints[1], &ints[2], 144, 72), -1);
        EXPECT_TRUE(value.untouched());
        EXPECT_TRUE(ints.untouched());
        EXPECT_TRUE(value.guardIntact() && ints.guardIntact());
        EXPECT_EQ(ResizeSelection(), nullptr);
    }
}

TEST_F(ResizeSelectionExport, ANullOutParameterOpensNothing)
{
    GuardedBuffer<float> value(1);
    GuardedBuffer<int32_t> ints(3);
    // A null value pointer or a null int pointer is rejected before any window opens.
    EXPECT_EQ(show(nullptr, &ints[0], &ints[1], &ints[2], 144, 72), -1);
    EXPECT_EQ(show(value.data(), &ints[0], nullptr, &ints[2], 144, 72), -1);
    EXPECT_TRUE(value.untouched());
    EXPECT_TRUE(ints.untouched());
    EXPECT_EQ(ResizeSelection(), nullptr);
}

// ---------------------------------------------------------------- Change Slide Size

using Call = std::tuple<int32_t, double, double, int32_t, int32_t>;
// Holds each callback's arguments in order. SetUp clears it.
std::vector<Call> calls;
// What happened, in order: "callback", "box", "returned".
std::vector<std::string> events;
bool windowOpenAtCallback = false;

void Applied(int32_t type, double width, double height, int32_t aspect, int32_t colors)
{
    calls.emplace_back(type, width, height, aspect, colors);
    events.emplace_back("callback");
    // Records whether the slide-size window was still open when the callback ran.
    windowOpenAtCallback = SlideSize() != nullptr;
}

class SlideSizeExport : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(ZUVO_EXPORT_FN(InitializeAddin)(), 0); }
    // The loops in later tests call this directly between opens, so each pass starts with empty
    // records.
    void SetUp() override
    {
        calls.clear();
        events.clear();
        windowOpenAtCallback = false;
    }
    void TearDown() override
    {
        ZUVO_EXPORT_FN(closeAllWindows)();
        Pump();
    }

    void Open(int32_t type, double width, double height, std::vector<Step> steps)
    {
        Watchdog watchdog;
        // A refusal box, whenever it comes, is noted and answered.
        auto boxSeen = std::make_shared<bool>(false);
        // The box handler is registered before anything else. It records whether the slide-size
        // window was still open when the box came, then presses OK.
        WhenReady([] { return RefusalBox() != nullptr; },
                  [boxSeen] {
                      events.emplace_back(SlideSize() == nullptr ? "box" : "box over the window");
                      *boxSeen = true;
                      for (QPushButton* button : RefusalBox()->findChildren<QPushButton*>()) {
                          if (button->text() == QStringLiteral("OK"))
                              Click(button);
                      }
                  },
                  3s);
        RunSteps(SlideSize, std::make_shared<std::vector<Step>>(std::move(steps)));
        // Blocks until the window and any box are gone, so "returned" is always recorded after the
        // events it follows.
        show(type, width, height, Applied);
        events.emplace_back("returned");
        EXPECT_EQ(SlideSize(), nullptr);
        EXPECT_EQ(RefusalBox(), nullptr);
    }

    // The "box" entry in Refused means the box came after the slide-size window had closed, not
    // over it.
    const std::vector<std::string> Refused{"box", "returned"};
    const std::vector<std::string> Accepted{"callback", "returned"};
    decltype(&showResizeSlides) show = ZUVO_EXPORT_FN(showResizeSlides);
};

const Step Apply = ClickButton("Apply");

TEST_F(SlideSizeExport, TheSameStandardSizeIsRefusedAfterTheWindowCloses)
{
    // Type 3 with 8.27 × 11.69 opens on A4 with the custom row hidden. Applying A4 again is
    // refused with no callback.
    Open(3, 8.27, 11.69,
         {[](QWidget* w) { EXPECT_EQ(Child<QComboBox>(w, "sizePicker")->currentText(),
                                     QStringLiteral("A4 Paper (210x297 mm)")); },
          [](QWidget* w) { EXPECT_FALSE(Child<QWidget>(w, "customRow")->isVisible()); },
          Pick("sizePicker", "A4 Paper (210x297 mm)"), Apply});
    EXPECT_EQ(events, Refused);
    EXPECT_TRUE(calls.empty());
}

TEST_F(SlideSizeExport, AnotherStandardSizeCallsBackWhileTheWindowIsOpen)
{
    Open(3, 8.27, 11.69, {Pick("sizePicker", "Letter Paper (8.5x11 in)"), Apply});
    EXPECT_EQ(events, Accepted);
    EXPECT_TRUE(windowOpenAtCallback);
    // The callback gets the new size's type, 2, together with the width and height passed in, and
    // runs while the window is still open.
    EXPECT_EQ(calls, (std::vector<Call>{{2, 8.27, 11.69, 1, 1}}));
}

struct CustomCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<Call> expected;
};

class CustomSizes : public SlideSizeExport, public ::testing::WithParamInterface<CustomCase> {};

TEST_P(CustomSizes, HalfAPointDecides)
{
    std::vector<Step> steps = GetParam().steps;
    steps.push_back(Apply);
    // Sizes are compared in points: 13.34 − 13.333 is 0.007 in, about 0.50 pt, and it calls back.
    // 13.339 is 0.006 in, about 0.43 pt, and is refused. 8.5 − 7.5 is 1 in, 72 pt.
    Open(7, 13.333, 7.5, steps);
    EXPECT_EQ(calls, GetParam().expected);
    EXPECT_EQ(events, GetParam().expected.empty() ? Refused : Accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CustomSizes,
    ::testing::Values(CustomCase{"Unchanged", {}, {}},
                      CustomCase{"Width1334", {TypeIn("widthField", "13.34")}, {{7, 13.34, 7.5, 1, 1}}},
                      CustomCase{"Width13339", {TypeIn("widthField", "13.339")}, {}},
                      CustomCase{"HeightAloneByAnInch", {TypeIn("heightField", "8.5")}, {{7, 13.333, 8.5, 1, 1}}},
                      CustomCase{"ClampedAndKeptForAnotherSize",
                                 {TypeIn("widthField", "200"), TypeIn("heightField", "0"), Pick("sizePicker", "Banner")},
                                 {{6, 150, 1, 1, 1}}},
                      CustomCase{"UntickedOptions",
                                 {TypeIn("widthField", "14"), ClickButton("Don't preserve aspect ratios in masters and layouts")},
                                 {{7, 14, 7.5, 0, 1}}},
                      CustomCase{"UntickedColours",
                                 {TypeIn("widthField", "14"), ClickButton("Preserve Presentation colors and design")},
                                 {{7, 14, 7.5, 1, 0}}}),
    [](const ::testing::TestParamInfo<CustomCase>& info) { return info.param.name; });

TEST_F(SlideSizeExport, SwitchingToCustomWithoutEditingIsRefused)
{
    // Showing the custom row without changing either number still counts as the same size.
    Open(2, 11, 8.5,
         {Pick("sizePicker", "Custom"), [](QWidget* w) { EXPECT_TRUE(Child<QWidget>(w, "customRow")->isVisible()); },
          Apply});
    EXPECT_EQ(events, Refused);
}

TEST_F(SlideSizeExport, AnUnknownTypeOpensOn35MM)
{
    // For each unknown type, the window opens on 35MM and applying it unchanged is refused.
    // Picking Overhead then calls back with type 5 and the given size.
    for (int32_t type : {0, 15, -1}) {
        SetUp();
        Open(type, 10, 7.5,
             {[](QWidget* w) { EXPECT_EQ(Child<QComboBox>(w, "sizePicker")->currentText(), QStringLiteral("35MM")); },
              Apply});
        EXPECT_EQ(events, Refused) << type;
        SetUp();
        Open(type, 10, 7.5, {Pick("sizePicker", "Overhead"), Apply});
        EXPECT_EQ(calls, (std::vector<Call>{{5, 10, 7.5, 1, 1}})) << type;
    }
}

TEST_F(SlideSizeExport, CancelEscapeAndTheCloseButtonCallNothing)
{
    // Escape pressed on a tick box, since Escape right after typing would reach the size field
    // instead.
    const Step escapeOnABox = [](QWidget* w) {
        auto* box = Child<QCheckBox>(w, "aspectBox");
        box->setFocus(Qt::MouseFocusReason);
        PressKey(box, Qt::Key_Escape);
    };
    // Escape right after typing is Escape in the size field.
    for (const Step& leave : {ClickButton("Cancel"), Escape, escapeOnABox, CloseButton}) {
        SetUp();
        Open(3, 8.27, 11.69, {Pick("sizePicker", "Custom"), TypeIn("widthField", "20"), leave});
        EXPECT_TRUE(calls.empty());
        // With no box and no callback, only "returned" is recorded.
        EXPECT_EQ(events, std::vector<std::string>{"returned"});
    }
}

TEST_F(SlideSizeExport, ANullCallbackOpensNothing)
{
    // No steps are scheduled, so this call can only return because no window opened.
    show(3, 8.27, 11.69, nullptr);
    EXPECT_EQ(SlideSize(), nullptr);
}

} // namespace
