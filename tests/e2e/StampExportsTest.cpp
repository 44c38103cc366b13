// The stamp exports through the built library: the modal form and its
// result, the modeless picker, the pop-up's removal codes, and the calls that
// show nothing.
#include "E2E.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zuvo::test;

namespace {

// Each text the Apply callback receives, copied out of the host's buffer into its own UTF-16
// string, since the buffer is only known to live for the call; SetUp empties it, so each test sees
// only its own applications.
std::vector<std::u16string> applied;
void Apply(const ZuvoChar* text, int32_t length, int32_t, int32_t, int32_t, int32_t, int32_t)
{
    // The length is taken as a count of 16-bit code units and used as given, so the text need not
    // end in a null.
    applied.emplace_back(reinterpret_cast<const char16_t*>(text), static_cast<std::size_t>(length));
}

// Each code Remove is given, in call order; PopUpRemoval expects exactly one per click.
std::vector<int32_t> removals;
void Remove(int32_t code)
{
    removals.push_back(code);
}

// The content widget named so among the visible windows.
QWidget* Content(const QString& objectName)
{
    // Only visible top-level windows are searched, so a window that was closed but not yet deleted
    // already counts as gone, which the picker and pop-up checks rely on.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        if (QWidget* content = window->findChild<QWidget*>(objectName))
            return content;
    }
    return nullptr;
}

// Matches the exact button text, first match wins; returns nullptr when none matches, which
// PopUpRemoval asserts against before clicking.
QPushButton* Button(QWidget* content, const QString& text)
{
    for (QPushButton* button : content->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

std::vector<std::string> StoredNames()
{
    // With exceptions off, a missing or unreadable settings file parses to a value that is not an
    // object, so the result is empty instead of a throw.
    const auto j = nlohmann::json::parse(ReadFile(Home().file("/UserSettings.json")).toStdString(), nullptr, false);
    std::vector<std::string> names;
    if (j.is_object() && j.contains("savedStampsModel"))
        for (const auto& stamp : j["savedStampsModel"]["stampsList"])
            names.push_back(stamp["name"].get<std::string>());
    return names;
}

// Each test gets a fresh fixture, so records and themes hold exactly what SetUp puts in them.
class StampExports : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(Home().isValid());
        // Start-up runs once for the suite; every test then opens its windows on the same started
        // library and the same settings folder.
        ASSERT_EQ(ZUVO_EXPORT_FN(InitializeAddin)(), 0);
    }
    void SetUp() override
    {
        applied.clear();
        removals.clear();
        // Two colours on slide 1: fill twice, text once.
        records = {{0x112233, 1, 1}, {0x112233, 1, 1}, {0x445566, 1, 4}};
        // Ten theme values, 0, 0x101010, up to 0x909090.
        for (int i = 0; i < 10; ++i)
            themes.push_back(0x101010 * i);
    }
    void TearDown() override
    {
        ZUVO_EXPORT_FN(closeAllWindows)();
        Pump();
    }

    // nameText keeps the UTF-16 name alive in the fixture for the whole modal call, since the
    // record holds only a pointer to it.
    int32_t Form(const char16_t* name)
    {
        nameText = name;
        const vbaStampModel record{Apply, reinterpret_cast<const ZuvoChar*>(nameText.c_str())};
        return ZUVO_EXPORT_FN(showStampForm_func)(1, 3, 0, records.data(), static_cast<int32_t>(records.size()),
                                                  themes.data(), &record);
    }

    std::vector<EditColorsColorStruct> records;
    std::vector<int32_t> themes;
    std::u16string nameText;
};

} // namespace

// Form blocks in the window's own loop, so the user's actions are scheduled before it is called
// and run inside it.
TEST_F(StampExports, TheFormEditsTheSavedStampAndHandsItOverWithTheOldName)
{
    WhenReady([] { return Content("StampForm") != nullptr; }, [] {
        QWidget* form = Content("StampForm");
        auto* name = form->findChild<QLineEdit*>();
        EXPECT_EQ(name->text(), "review");
        Click(name);
        name->selectAll();
        TypeText(name, "Final");
        Click(Button(form, "Save"));
    });
    // The two fill records share 0x112233, so one fill colour is counted although fill appears
    // twice.
    EXPECT_EQ(Form(u"review"), 1) << "colours shown for fill: one";
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0], u"Final**Review");
    const auto names = StoredNames();
    // The edited stamp is stored last among the seven names.
    ASSERT_EQ(names.size(), 7u);
    EXPECT_EQ(names.back(), "Final");
}

TEST_F(StampExports, ANewStampIsStoredAndNotApplied)
{
    WhenReady([] { return Content("StampForm") != nullptr; }, [] {
        QWidget* form = Content("StampForm");
        auto* name = form->findChild<QLineEdit*>();
        Click(name);
        TypeText(name, "Urgent");
        PressKey(name, Qt::Key_Return);
    });
    // An empty name opens the form for a new stamp: it is saved but never handed to Apply.
    EXPECT_EQ(Form(u""), 1);
    EXPECT_TRUE(applied.empty());
    const auto names = StoredNames();
    EXPECT_EQ(names.back(), "Urgent");
}

TEST_F(StampExports, EscapeLeavesTheFormWithoutStoring)
{
    // The stored names before the form opens, so Escape can be shown to change nothing.
    const auto before = StoredNames();
    WhenReady([] { return Content("StampForm") != nullptr; },
              [] { PressKey(Content("StampForm")->findChild<QLineEdit*>(), Qt::Key_Escape); });
    // Escape returns the same 1 as saving does.
    EXPECT_EQ(Form(u"Draft"), 1);
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(StoredNames(), before);
}

TEST_F(StampExports, ThePickerOpensModelessAndOneAtATime)
{
    // A null name is accepted by the picker, unlike the form (see the noName call below).
    const vbaStampModel record{Apply, nullptr};
    auto show = ZUVO_EXPORT_FN(showInsertStamp_func);
    // The picker is modeless: the call returns 1 at once and the window appears only as events are
    // pumped.
    EXPECT_EQ(show(1, 3, 0, records.data(), 3, themes.data(), &record), 1);
    ASSERT_TRUE(PumpUntil([] { return Content("InsertStampUI") != nullptr; }));
    QWidget* first = Content("InsertStampUI");
    EXPECT_EQ(show(1, 3, 0, records.data(), 3, themes.data(), &record), 1);
    // The first picker is either hidden or replaced; either satisfies the wait.
    ASSERT_TRUE(PumpUntil([&] { return !first->window()->isVisible() || first != Content("InsertStampUI"); }));
    EXPECT_NE(Content("InsertStampUI"), nullptr);
    // A call that fails still closes the open picker.
    EXPECT_EQ(show(1, 3, 0, records.data(), 0, themes.data(), &record), -1);
    Pump(20ms);
    EXPECT_EQ(Content("InsertStampUI"), nullptr);
}

// Both exports are tried with a null record, a null callback, null records, null themes, and
// counts of 0 and -5, each expected to return -1.
TEST_F(StampExports, BadInputsShowNothing)
{
    const vbaStampModel good{Apply, reinterpret_cast<const ZuvoChar*>(u"")};
    const vbaStampModel noCallback{nullptr, reinterpret_cast<const ZuvoChar*>(u"")};
    const vbaStampModel noName{Apply, nullptr};
    auto picker = ZUVO_EXPORT_FN(showInsertStamp_func);
    auto form = ZUVO_EXPORT_FN(showStampForm_func);
    for (auto fn : {picker, form}) {
        EXPECT_EQ(fn(1, 3, 0, records.data(), 3, themes.data(), nullptr), -1);
        EXPECT_EQ(fn(1, 3, 0, records.data(), 3, themes.data(), &noCallback), -1);
        EXPECT_EQ(fn(1, 3, 0, nullptr, 3, themes.data(), &good), -1);
        EXPECT_EQ(fn(1, 3, 0, records.data(), 3, nullptr, &good), -1);
        EXPECT_EQ(fn(1, 3, 0, records.data(), 0, themes.data(), &good), -1);
        EXPECT_EQ(fn(1, 3, 0, records.data(), -5, themes.data(), &good), -1);
    }
    EXPECT_EQ(form(1, 3, 0, records.data(), 3, themes.data(), &noName), -1);
    // This export returns nothing, so a null name or a null Remove is checked only by no window
    // opening and no callback running.
    ZUVO_EXPORT_FN(showStampsEditionUIView)(1, nullptr, Apply, Remove);
    ZUVO_EXPORT_FN(showStampsEditionUIView)(1, reinterpret_cast<const ZuvoChar*>(u"Review"), Apply, nullptr);
    Pump(20ms);
    EXPECT_EQ(Content("InsertStampUI"), nullptr);
    EXPECT_EQ(Content("StampForm"), nullptr);
    EXPECT_EQ(Content("stampsEditionUIView"), nullptr);
    EXPECT_TRUE(applied.empty());
    EXPECT_TRUE(removals.empty());
}

// Each parameter pairs a button's text with the removal code it must report.
class PopUpRemoval : public StampExports, public ::testing::WithParamInterface<std::pair<const char*, int32_t>> {};

TEST_P(PopUpRemoval, ReportsTheCodeAfterClosingAndBeforeReturning)
{
    // Captured by reference: the scheduled lambda runs inside the export's call below, while this
    // frame is still alive.
    bool closedFirst = false;
    WhenReady([] { return Content("stampsEditionUIView") != nullptr; }, [&] {
        QWidget* view = Content("stampsEditionUIView");
        QPushButton* button = Button(view, GetParam().first);
        ASSERT_NE(button, nullptr);
        QWidget* window = view->window();
        Click(button);
        // Read right after the click, before the export returns, so the window must already be
        // hidden when the code is reported.
        closedFirst = !window->isVisible();
    });
    ZUVO_EXPORT_FN(showStampsEditionUIView)(1, reinterpret_cast<const ZuvoChar*>(u"Review"), Apply, Remove);
    EXPECT_EQ(removals, std::vector<int32_t>{GetParam().second});
    EXPECT_TRUE(closedFirst);
    EXPECT_TRUE(applied.empty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, PopUpRemoval,
                         ::testing::Values(std::pair{"Delete from slide", 2}, std::pair{"Delete from deck", 3},
                                           std::pair{"Delete all stamps from deck", 4}));

// Edit and Remove open beside the mouse, lower-left corner 100 points towards
// the screen's middle (upward coordinates); the three deletions are centred.
TEST_F(StampExports, PopUpPlacement)
{
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    // Qt's y grows downward, so bottom is one past the screen's last row and the cursor sits 100
    // rows above it.
    const int bottom = primary.top() + primary.height();
    QCursor::setPos(700, bottom - 100);
    ASSERT_EQ(QCursor::pos(), QPoint(700, bottom - 100));
    for (const int32_t edit : {0, 1}) {
        QRect frame;
        WhenReady([] { return Content("stampsEditionUIView") != nullptr; }, [&] {
            QWidget* window = Content("stampsEditionUIView")->window();
            frame = window->frameGeometry();
            window->close();
        });
        ZUVO_EXPORT_FN(showStampsEditionUIView)(edit, reinterpret_cast<const ZuvoChar*>(u"Review"), Apply, Remove);
        if (edit == 0) {
            // Edit 0: left 600 is the cursor's 700 less 100; the frame's bottom edge is the
            // cursor's 100 above the screen bottom plus 100 more, hence 200.
            EXPECT_EQ(frame.left(), 600);
            EXPECT_EQ(bottom - (frame.top() + frame.height()), 200);
        } else {
            EXPECT_NEAR(frame.center().x(), primary.center().x(), 1) << "edit 1";
            EXPECT_NE(frame.left(), 600) << "edit 1";
        }
    }
    EXPECT_TRUE(removals.empty());
}

TEST_F(StampExports, PopUpEscapeAndReturn)
{
    int escapes = 0;
    // Waiting also for an active window lets the key presses reach a focused window.
    WhenReady([] { return Content("stampsEditionUIView") != nullptr && QApplication::activeWindow() != nullptr; }, [&] {
        QWidget* view = Content("stampsEditionUIView");
        // Return does nothing; Escape closes.
        QTimer::singleShot(50, [view] { PressKey(view, Qt::Key_Return); });
        QTimer::singleShot(150, [view, &escapes] {
            EXPECT_TRUE(view->window()->isVisible());
            ++escapes;
            PressKey(view, Qt::Key_Escape);
        });
    });
    ZUVO_EXPORT_FN(showStampsEditionUIView)(0, reinterpret_cast<const ZuvoChar*>(u"Review"), Apply, Remove);
    // One escape counted means the Escape timer ran before the export returned, and the window
    // closed through it.
    EXPECT_EQ(escapes, 1);
    EXPECT_TRUE(removals.empty());
}
