// The shape-tool windows through the built library, called as the macro code
// calls them: what each reports to its callback, and the calls that open
// nothing.
#include "E2E.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QScreen>
#include <QSlider>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace zuvo::test;

namespace {

using Pair = std::pair<int32_t, int32_t>;
// Records each (first, last) pair the Duplicate window reports.
std::vector<Pair> slideCalls;
void SlideHandler(int32_t first, int32_t last)
{
    slideCalls.emplace_back(first, last);
}

// The shown windows whose accessible name (the windows without a title) is
// name, in creation order.
std::vector<QWidget*> WindowsNamed(const QString& name)
{
    // Windows without a title are matched by accessible name; the others by title.
    std::vector<QWidget*> found;
    for (QWidget* window : VisibleWindows()) {
        if (window->accessibleName() == name || window->windowTitle() == name)
            found.push_back(window);
    }
    return found;
}

template <class T>
T* Child(QWidget* window, const QString& text)
{
    // Returns the first child of type T whose text or accessible name matches, or null. T must
    // have a text() method.
    for (T* child : window->findChildren<T*>()) {
        if (child->text() == text || child->accessibleName() == text)
            return child;
    }
    return nullptr;
}

using Insert = std::pair<int32_t, int32_t>;
// Each (percentage, colour) pair the insert window reports.
std::vector<Insert> inserted;
void Inserted(int32_t percentage, int32_t color)
{
    inserted.emplace_back(percentage, color);
}

using Edit = std::pair<double, int32_t>;
// Each (percentage, colour) pair the edit window reports; the percentage may be fractional.
std::vector<Edit> edited;
void Edited(double percentage, int32_t color)
{
    edited.emplace_back(percentage, color);
}

// Passed as the theme colour array to both Harvey Ball exports.
const int32_t Theme[10] = {0x000000, 0xFFFFFF, 0x44546A, 0xE7E6E6, 0x4472C4,
                           0xED7D31, 0xA5A5A5, 0xFFC000, 0x5B9BD5, 0x70AD47};
// Two colour records. HarveyExportsRefuseBadRecords pairs them with wrong counts or null pointers.
const EditColorsColorStruct Records[2] = {{0xFF0000, 1, 1}, {0x00FF00, 2, 4}};

// The colour the window's swatch shows, as its script line tells it.
QString Swatch(QWidget* window)
{
    // Reads the text the swatch keeps in its zuvoState property. An empty string means no child is
    // named Color.
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (child->accessibleName() == QStringLiteral("Color"))
            return child->property("zuvoState").toString();
    }
    return {};
}

class ShapeToolExports : public ::testing::Test {
protected:
    // The add-in is initialised once for the whole suite, not once per test.
    static void SetUpTestSuite() { ASSERT_EQ(ZUVO_EXPORT_FN(InitializeAddin)(), 0); }
    void SetUp() override
    {
        // transparencies is not cleared here; its first test clears it.
        slideCalls.clear();
        inserted.clear();
        edited.clear();
    }
    void TearDown() override
    {
        ZUVO_EXPORT_FN(closeAllWindows)();
        Pump();
    }
};

const QString Duplicate = QStringLiteral("Duplicate to Slides");

TEST_F(ShapeToolExports, CopyPasteReturnsBeforeAnyChoiceAndReportsOnce)
{
    auto copyPaste = ZUVO_EXPORT_FN(CopyPaste);
    // Returns 0 at once and reports nothing until a choice is applied. The window appears only
    // once events are pumped.
    EXPECT_EQ(copyPaste(3, 8, 4, SlideHandler), 0);
    EXPECT_TRUE(slideCalls.empty());
    ASSERT_TRUE(PumpUntil([] { return WindowsNamed(Duplicate).size() == 1; }));
    QWidget* window = WindowsNamed(Duplicate).front();
    // "All Slides" starts at 1 whatever the first slide offered.
    Click(Child<QAbstractButton>(window, QStringLiteral("Apply")));
    Pump();
    // The values 3, 8 and 4 give (1, 8): the first argument does not set the start of All Slides.
    EXPECT_EQ(slideCalls, std::vector<Pair>{Pair(1, 8)});
    EXPECT_TRUE(WindowsNamed(Duplicate).empty());
}

TEST_F(ShapeToolExports, CopyPasteOpensAWindowPerCall)
{
    auto copyPaste = ZUVO_EXPORT_FN(CopyPaste);
    // Each call opens its own window with its own handler state.
    EXPECT_EQ(copyPaste(1, 10, 4, SlideHandler), 0);
    EXPECT_EQ(copyPaste(1, 10, 4, SlideHandler), 0);
    ASSERT_TRUE(PumpUntil([] { return WindowsNamed(Duplicate).size() == 2; }));
    QWidget* second = WindowsNamed(Duplicate).back();
    Click(Child<QRadioButton>(second, QStringLiteral("Specific Slides")));
    Click(Child<QToolButton>(second, QStringLiteral("From Slide up")));
    Click(Child<QAbstractButton>(second, QStringLiteral("Apply")));
    Pump();
    // Specific Slides starts at 1 for these bounds, and one From-up click makes it 2, giving (2,
    // 10).
    EXPECT_EQ(slideCalls, std::vector<Pair>{Pair(2, 10)});
    // The first window stays open on its own choice.
    ASSERT_EQ(WindowsNamed(Duplicate).size(), 1u);
    Click(Child<QRadioButton>(WindowsNamed(Duplicate).front(), QStringLiteral("Current Slide")));
    Click(Child<QAbstractButton>(WindowsNamed(Duplicate).front(), QStringLiteral("Apply")));
    Pump();
    // Current Slide reports the third argument, 4, as both first and last.
    EXPECT_EQ(slideCalls, (std::vector<Pair>{Pair(2, 10), Pair(4, 4)}));
}

TEST_F(ShapeToolExports, CopyPasteWithSwappedBoundsOffersTheRange)
{
    // Bounds of 10 and 1 come back ordered as (1, 10).
    EXPECT_EQ(ZUVO_EXPORT_FN(CopyPaste)(10, 1, 4, SlideHandler), 0);
    ASSERT_TRUE(PumpUntil([] { return WindowsNamed(Duplicate).size() == 1; }));
    QWidget* window = WindowsNamed(Duplicate).front();
    Click(Child<QRadioButton>(window, QStringLiteral("Specific Slides")));
    Click(Child<QAbstractButton>(window, QStringLiteral("Apply")));
    Pump();
    EXPECT_EQ(slideCalls, std::vector<Pair>{Pair(1, 10)});
}

TEST_F(ShapeToolExports, CopyPasteWithoutAHandlerOpensNothing)
{
    // A null handler is refused with -1, and no window opens.
    EXPECT_EQ(ZUVO_EXPORT_FN(CopyPaste)(1, 10, 4, nullptr), -1);
    Pump(20ms);
    EXPECT_TRUE(WindowsNamed(Duplicate).empty());
}

using Transparency = std::pair<double, int32_t>;
std::vector<Transparency> transparencies;
void TransparencyChanged(double value, int32_t isPercentage)
{
    transparencies.emplace_back(value, isPercentage);
}

const QString TransparencyTitle = QStringLiteral("Transparency");

TEST_F(ShapeToolExports, TransparencyReturnsAtOnceAndReportsASettledEdit)
{
    transparencies.clear();
    // The field shows 100 minus the value as a percentage: 0.3 shows "70". The window is already
    // open when the call returns.
    EXPECT_EQ(ZUVO_EXPORT_FN(showTransparency)(0.3, TransparencyChanged), 0);
    ASSERT_EQ(WindowsNamed(TransparencyTitle).size(), 1u);
    QWidget* window = WindowsNamed(TransparencyTitle).front();
    EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("textField"))->text(), QStringLiteral("70"));
    Pump(10ms);
    EXPECT_TRUE(transparencies.empty());
    // A key on the slider is an edit of its own: one report, on a later pass.
    QSlider* slider = window->findChild<QSlider*>();
    ASSERT_NE(slider, nullptr);
    slider->setFocus();
    PressKey(slider, Qt::Key_PageUp);
    EXPECT_TRUE(transparencies.empty());
    ASSERT_TRUE(PumpUntil([] { return !transparencies.empty(); }));
    EXPECT_EQ(transparencies.size(), 1u);
    // PageUp moves the field from 70 to 80, which is reported as 0.2 with a second value of 0.
    EXPECT_NEAR(transparencies[0].first, 0.2, 1e-9);
    EXPECT_EQ(transparencies[0].second, 0);
}

TEST_F(ShapeToolExports, TransparencyOfNoNumberStartsOpaque)
{
    // NaN is treated as 0, so the field shows "100".
    EXPECT_EQ(ZUVO_EXPORT_FN(showTransparency)(std::numeric_limits<double>::quiet_NaN(), TransparencyChanged), 0);
    ASSERT_EQ(WindowsNamed(TransparencyTitle).size(), 1u);
    EXPECT_EQ(WindowsNamed(TransparencyTitle).front()->findChild<QLineEdit*>(QStringLiteral("textField"))->text(),
              QStringLiteral("100"));
}

TEST_F(ShapeToolExports, TransparencyWithoutACallbackOpensNothing)
{
    // A null callback returns -1 and opens no window.
    EXPECT_EQ(ZUVO_EXPORT_FN(showTransparency)(0.5, nullptr), -1);
    Pump(20ms);
    EXPECT_TRUE(WindowsNamed(TransparencyTitle).empty());
}

const QString InsertBall = QStringLiteral("Insert Harvey Ball");
const QString EditBall = QStringLiteral("Edit Harvey Ball");

TEST_F(ShapeToolExports, HarveyInsertReadsTheColourAsRgbAndSavesItInTheProgramsOrder)
{
    // Shown before the call returns. The 0x0000FF passed in is shown as #0000FF and reported on
    // Save as 0xFF0000, with the first and last bytes swapped.
    ZUVO_EXPORT_FN(showHarveyBallForm)(1, 3, 0x0000FF, Records, 2, Theme, Inserted);
    ASSERT_EQ(WindowsNamed(InsertBall).size(), 1u) << "shown before the call returns";
    QWidget* window = WindowsNamed(InsertBall).front();
    EXPECT_EQ(Swatch(window), QStringLiteral("colour swatch #0000FF"));
    EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("textField"))->text(), QStringLiteral("25"));
    EXPECT_TRUE(inserted.empty());
    Click(Child<QAbstractButton>(window, QStringLiteral("Save")));
    Pump();
    EXPECT_EQ(inserted, std::vector<Insert>{Insert(25, 0xFF0000)});
    EXPECT_TRUE(WindowsNamed(InsertBall).empty());
}

TEST_F(ShapeToolExports, HarveyInsertWithoutColourRecordsStillOpens)
{
    // Null records with a count of 0 still open the window.
    ZUVO_EXPORT_FN(showHarveyBallForm)(1, 3, 0x123456, nullptr, 0, Theme, Inserted);
    ASSERT_EQ(WindowsNamed(InsertBall).size(), 1u);
    QWidget* window = WindowsNamed(InsertBall).front();
    QLineEdit* field = window->findChild<QLineEdit*>(QStringLiteral("textField"));
    field->setFocus();
    field->selectAll();
    TypeText(field, QStringLiteral("150"));
    Click(Child<QAbstractButton>(window, QStringLiteral("Save")));
    // Typed 150 is capped at 100, and 0x123456 comes back byte-swapped as 0x563412. The report is
    // already there without a pump, so it arrives during the Save click.
    EXPECT_EQ(inserted, std::vector<Insert>{Insert(100, 0x563412)});
}

TEST_F(ShapeToolExports, HarveyExportsRefuseBadRecords)
{
    auto insert = ZUVO_EXPORT_FN(showHarveyBallForm);
    auto edit = ZUVO_EXPORT_FN(showEditHarveyBallForm);
    // Each call has one bad argument: a null callback, a null theme, a negative count, or null
    // records with a count above 0. The edit export runs modally, so a window opened here would
    // keep its call from returning.
    insert(1, 3, 0, Records, 2, Theme, nullptr);
    insert(1, 3, 0, Records, 2, nullptr, Inserted);
    insert(1, 3, 0, Records, -1, Theme, Inserted);
    insert(1, 3, 0, nullptr, 2, Theme, Inserted);
    edit(1, 3, 0, Records, 2, Theme, 40, nullptr);
    edit(1, 3, 0, Records, 2, nullptr, 40, Edited);
    edit(1, 3, 0, nullptr, 1, Theme, 40, Edited);
    Pump(20ms);
    EXPECT_TRUE(WindowsNamed(InsertBall).empty());
    EXPECT_TRUE(WindowsNamed(EditBall).empty());
}

TEST_F(ShapeToolExports, HarveyEditReadsTheProgramsOrderAndReportsBeforeItReturns)
{
    bool sawRed = false;
    // The edit window is modal, so its actions must be scheduled before the call that opens it.
    WhenReady([] { return WindowsNamed(EditBall).size() == 1; },
              [&] {
                  QWidget* window = WindowsNamed(EditBall).front();
                  sawRed = Swatch(window) == QStringLiteral("colour swatch #FF0000");
                  Click(window->findChild<QAbstractButton*>(QStringLiteral("upArrow")));
                  // Closed before the loop turns: the report is still queued.
                  window->close();
              });
    ZUVO_EXPORT_FN(showEditHarveyBallForm)(1, 3, 0x0000FF, Records, 2, Theme, 40, Edited);
    EXPECT_TRUE(sawRed);
    // The up arrow moves 40 to 41. The colour comes back as passed in, 0x0000FF, while the swatch
    // showed #FF0000. The queued report still arrived before the call returned.
    EXPECT_EQ(edited, std::vector<Edit>{Edit(41.0, 0x0000FF)});
    Pump(20ms);
    EXPECT_EQ(edited.size(), 1u) << "nothing after the call returned";
}

TEST_F(ShapeToolExports, HarveyEditReportsTypedFractionsAndClosesOnReturn)
{
    // Waiting for the window to become active makes sure the typed keys reach its field.
    WhenReady([] { return WindowsNamed(EditBall).size() == 1 && WindowsNamed(EditBall).front()->isActiveWindow(); },
              [&] {
                  QLineEdit* field = WindowsNamed(EditBall).front()->findChild<QLineEdit*>(QStringLiteral("textField"));
                  field->setFocus();
                  field->selectAll();
                  TypeText(field, QStringLiteral("12.5"));
                  PressKey(field, Qt::Key_Return);
              });
    ZUVO_EXPORT_FN(showEditHarveyBallForm)(1, 3, 0x0000FF, Records, 2, Theme, 40, Edited);
    ASSERT_FALSE(edited.empty());
    // The fraction 12.5 is reported as typed, and Return closes the window.
    EXPECT_EQ(edited.back(), Edit(12.5, 0x0000FF));
    EXPECT_TRUE(WindowsNamed(EditBall).empty());
}

struct MouseCase {
    QPoint mouse;  // upwards from the primary screen's lower-left corner
    QPoint origin; // the window's lower-left corner, the same way
};

class HarveyEditPlacement : public ShapeToolExports, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(HarveyEditPlacement, OpensAHundredPointsFromTheMouse)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Converts between bottom-up coordinates and Qt's top-down ones using the primary screen's
    // height.
    const auto up = [&](QPoint p) { return QPoint(p.x(), screen.height() - p.y()); };
    QCursor::setPos(up(GetParam().mouse));
    QPoint origin(-1, -1);
    WhenReady([] { return WindowsNamed(EditBall).size() == 1; },
              [&] {
                  QWidget* window = WindowsNamed(EditBall).front();
                  const QRect frame = window->frameGeometry();
                  // The frame's lower-left corner, measured up from the screen's bottom.
                  origin = QPoint(frame.left(), screen.height() - (frame.top() + frame.height()));
                  window->close();
              });
    ZUVO_EXPORT_FN(showEditHarveyBallForm)(1, 3, 0, Records, 2, Theme, 40, Edited);
    EXPECT_EQ(origin, GetParam().origin);
}

// Case 1: mouse (300, 500) opens at (400, 400), 100 right and 100 down. Case 2: mouse (700, 100)
// opens at (600, 200), 100 left and 100 up.
INSTANTIATE_TEST_SUITE_P(Mouse, HarveyEditPlacement,
                         ::testing::Values(MouseCase{{300, 500}, {400, 400}}, MouseCase{{700, 100}, {600, 200}}));

} // namespace
