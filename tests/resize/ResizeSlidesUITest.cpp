// The Change Slide Size window, shown offscreen as a tool window: its look,
// the picker, the custom fields, Apply with a new or the current size, and
// the ways out that call nothing.
#include "resize/ui/ResizeSlidesUI.h"
#include "widgets/StepperWithTextFieldView.h"
#include "widgets/ZuvoMsgBoxUI.h"
#include "TestSupport.h"
#include "platform/View.h"
#include "platform/WindowManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

using namespace zuvo;
using namespace zuvo::test;

namespace {

using Call = std::tuple<int32_t, double, double, int32_t, int32_t>;
// Log of callback calls, cleared by the fixture in SetUp before each test.
std::vector<Call> calls;

void Record(int32_t type, double width, double height, int32_t aspect, int32_t colors)
{
    calls.emplace_back(type, width, height, aspect, colors);
}

// Searches every visible window for a message box and returns the first one found, or null when
// none is up; tests use null to show that no refusal appeared.
ZuvoMsgBoxUI* RefusalBox()
{
    for (QWidget* window : VisibleWindows()) {
        if (auto* box = window->findChild<ZuvoMsgBoxUI*>())
            return box;
    }
    return nullptr;
}

class SlidesView : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    // Closing every window and pumping events after each test keeps windows and boxes from leaking
    // into the next test, where RefusalBox would otherwise find a stale box.
    void TearDown() override
    {
        WindowManager::shared().closeAllWindows();
        Pump();
    }

    // Builds a fresh model from the host's raw type and size, wired to Record, and shows it in a
    // window of the dialog's style. It then waits for activation so that keys and clicks reach the
    // window; the view and window members are replaced on each call.
    ResizeSlidesUI* Show(int32_t type, double width, double height)
    {
        view = new ResizeSlidesUI(std::make_shared<ResizeSlidesModel>(type, width, height, Record));
        window = View::ShowWindow(view, ResizeSlidesUI::WindowStyle);
        EXPECT_TRUE(PumpUntil([&] { return window->isActiveWindow(); }));
        return view;
    }

    void Pick(const QString& caption)
    {
        QComboBox* picker = view->picker();
        const int index = picker->findText(caption);
        ASSERT_GE(index, 0) << caption.toStdString();
        // As the user's choice from the list.
        picker->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt sends only for picks the user makes,
        // so the signal is raised by hand for the view to react.
        emit picker->activated(index);
    }

    void TypeInto(StepperWithTextFieldView* field, const QString& text)
    {
        // Focus arrives through the event loop, so the helper waits for it before selecting all;
        // the typed text then replaces the old value instead of adding to it.
        field->textField()->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(PumpUntil([&] { return field->textField()->hasFocus(); }));
        field->textField()->selectAll();
        TypeText(field->textField(), text);
    }

    // Answers the next refusal box from inside its modal loop.
    static std::shared_ptr<bool> AnswerRefusal()
    {
        // The flag is shared because the answer runs later, inside the box's modal loop, after
        // this helper has returned; the test reads it through the returned pointer.
        auto answered = std::make_shared<bool>(false);
        WhenReady([] { return RefusalBox() != nullptr; },
                  [answered] {
                      Click(RefusalBox()->primaryButton());
                      *answered = true;
                  });
        return answered;
    }

    ResizeSlidesUI* view = nullptr;
    // Both members refer to the latest Show; tests that reopen the window replace them.
    WindowRef window;
};

TEST_F(SlidesView, LooksAsDesigned)
{
    Show(3, 8.27, 11.69);
    // The window carries no title; the heading label shows the name instead.
    EXPECT_TRUE(window->windowTitle().isEmpty());
    EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("heading"))->text(), QStringLiteral("Change Slide Size"));
    EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("subtitle"))->text(),
              QStringLiteral("Resize your slides to the following dimensions"));
    EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("pickerLabel"))->text(),
              QStringLiteral("Choose your new slide size"));
    QComboBox* picker = view->picker();
    // Fourteen entries, one per size; index 8 is Custom, and raw 3 preselects A4.
    ASSERT_EQ(picker->count(), 14);
    EXPECT_EQ(picker->itemText(0), QStringLiteral("35MM"));
    EXPECT_EQ(picker->itemText(8), QStringLiteral("Custom"));
    EXPECT_EQ(picker->itemText(13), QStringLiteral("Overhead"));
    EXPECT_EQ(picker->currentText(), QStringLiteral("A4 Paper (210x297 mm)"));
    EXPECT_FALSE(view->customRow()->isVisible());
    EXPECT_TRUE(view->aspectBox()->isChecked());
    EXPECT_TRUE(view->colorsBox()->isChecked());
    EXPECT_EQ(view->aspectBox()->text(), QStringLiteral("Don't preserve aspect ratios in masters and layouts"));
    EXPECT_EQ(view->colorsBox()->text(), QStringLiteral("Preserve Presentation colors and design"));
    // Dark.
    EXPECT_LT(view->palette().color(QPalette::Window).lightness(), 60);
    EXPECT_EQ(view->palette().color(QPalette::WindowText), QColor(Qt::white));
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));

    // Custom shows the fields in the space kept for them.
    const QRect boxesBefore = view->aspectBox()->geometry();
    Pick(QStringLiteral("Custom"));
    EXPECT_TRUE(view->customRow()->isVisible());
    EXPECT_EQ(view->aspectBox()->geometry(), boxesBefore);
    // Although the dialog opened on A4, the fields hold the host's own 8.27 by 11.69, so Custom
    // starts from the current dimensions.
    EXPECT_EQ(view->widthField()->textField()->text(), QStringLiteral("8.27"));
    EXPECT_EQ(view->heightField()->textField()->text(), QStringLiteral("11.69"));
    // The width field clamps to 1 to 150 and steps by 1; the clamping and stepping tests below
    // rely on these values.
    EXPECT_EQ(view->widthField()->minimum(), 1);
    EXPECT_EQ(view->widthField()->maximum(), 150);
    EXPECT_EQ(view->widthField()->step(), 1);
    EXPECT_EQ(view->widthField()->width(), 120);
}

TEST_F(SlidesView, AnotherSizeCallsBackThenCloses)
{
    Show(3, 8.27, 11.69);
    Pick(QStringLiteral("Letter Paper (8.5x11 in)"));
    // Letter goes out as raw 2 with the fields unchanged and both boxes ticked as 1, and the
    // window then closes.
    Click(view->applyButton());
    EXPECT_EQ(calls, (std::vector<Call>{{2, 8.27, 11.69, 1, 1}}));
    EXPECT_TRUE(PumpUntil([&] { return !window->isVisible(); }));
    // The extra wait gives a late refusal time to appear before the test checks that none did.
    Pump(20ms);
    EXPECT_EQ(RefusalBox(), nullptr);
}

TEST_F(SlidesView, TheCurrentSizeClosesThenShowsTheRefusal)
{
    Show(3, 8.27, 11.69);
    Pick(QStringLiteral("A4 Paper (210x297 mm)"));
    // The box runs a modal loop of its own: it is read and answered from
    // inside it.
    bool answered = false;
    // Set inside the box's loop: true only if the window was already hidden when the refusal
    // appeared.
    bool windowClosedFirst = false;
    WhenReady([] { return RefusalBox() != nullptr; },
              [&] {
                  windowClosedFirst = !window->isVisible();
                  ZuvoMsgBoxUI* box = RefusalBox();
                  EXPECT_EQ(box->title(), QStringLiteral("Resize Slides"));
                  EXPECT_EQ(box->message(), QStringLiteral("Can't resize. Please choose a size other than the "
                                                           "current presentation's size."));
                  EXPECT_EQ(box->alertType(), 0);
                  EXPECT_EQ(box->primaryButtonTitle(), QStringLiteral("OK"));
                  EXPECT_EQ(box->secondaryButton(), nullptr);
                  Click(box->primaryButton());
                  answered = true;
              });
    // This click blocks in the box's modal loop until the answer above runs, so when it returns
    // the window must already be hidden.
    Click(view->applyButton());
    EXPECT_FALSE(window->isVisible());
    ASSERT_TRUE(PumpUntil([&] { return answered && RefusalBox() == nullptr; }));
    EXPECT_TRUE(windowClosedFirst);
    EXPECT_TRUE(calls.empty());
    // Once the box is answered, the view no longer holds a refusal pending.
    EXPECT_FALSE(*view->pendingRefusal());
}

TEST_F(SlidesView, CustomFieldsClampAndHalfAPointDecides)
{
    Show(7, 13.333, 7.5);
    EXPECT_TRUE(view->customRow()->isVisible());
    // 13.339 against 13.333 is 0.432 pt, under half a point, so Apply refuses and the helper
    // answers the box.
    TypeInto(view->widthField(), QStringLiteral("13.339"));
    const std::shared_ptr<bool> refused = AnswerRefusal();
    Click(view->applyButton());
    EXPECT_TRUE(PumpUntil([&] { return *refused; }));
    EXPECT_TRUE(calls.empty());
    // Closed before reopening, so the second Show starts from a fresh model and window.
    WindowManager::shared().closeAllWindows();
    Pump();

    Show(7, 13.333, 7.5);
    // Typed values are clamped into the model at once: 200 becomes the maximum of 150, and 0
    // becomes the minimum of 1.
    TypeInto(view->widthField(), QStringLiteral("200"));
    EXPECT_EQ(view->model().width, 150);
    TypeInto(view->heightField(), QStringLiteral("0"));
    EXPECT_EQ(view->model().height, 1);
    // Another size keeps the fields, and Apply passes them.
    Pick(QStringLiteral("Banner"));
    // The aspect box starts ticked, so this click makes Apply pass 0 for it.
    Click(view->aspectBox());
    Click(view->applyButton());
    // Banner goes out as raw 6 and carries the clamped 150 by 1 from the fields.
    EXPECT_EQ(calls, (std::vector<Call>{{6, 150, 1, 0, 1}}));
}

TEST_F(SlidesView, UpAndDownStepAFocusedFieldByOne)
{
    Show(7, 10, 7.5);
    view->heightField()->textField()->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(PumpUntil([&] { return view->heightField()->textField()->hasFocus(); }));
    // One Up step adds the field's step of 1, taking 7.5 to 8.5; the colors click then clears the
    // second flag, which is passed as 0.
    PressKey(view->heightField()->textField(), Qt::Key_Up);
    EXPECT_EQ(view->model().height, 8.5);
    Click(view->colorsBox());
    Click(view->applyButton());
    EXPECT_EQ(calls, (std::vector<Call>{{7, 10, 8.5, 1, 0}}));
}

TEST_F(SlidesView, CancelEscapeAndTheCloseButtonCallNothing)
{
    // Each pass edits the width to 20, a size Apply would accept, then leaves in one of four ways:
    // Cancel, Escape in a size field, Escape on a checkbox, or the window's own close.
    for (int way = 0; way < 4; ++way) {
        Show(7, 13.333, 7.5);
        TypeInto(view->widthField(), QStringLiteral("20"));
        switch (way) {
        case 0:
            Click(view->cancelButton());
            break;
        case 1:
            // In a size field: leaves the window.
            PressKey(view->widthField()->textField(), Qt::Key_Escape);
            break;
        case 2:
            view->aspectBox()->setFocus();
            PressKey(view->aspectBox(), Qt::Key_Escape);
            break;
        default:
            window->close();
            break;
        }
        EXPECT_TRUE(PumpUntil([&] { return !window->isVisible(); })) << way;
        // A short wait, so that a late callback or refusal would still be caught.
        Pump(20ms);
        EXPECT_TRUE(calls.empty()) << way;
        EXPECT_EQ(RefusalBox(), nullptr);
        WindowManager::shared().closeAllWindows();
        Pump();
    }
}

} // namespace
