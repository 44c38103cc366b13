// The colour exports as the macro code calls them.
#include "E2E.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

using namespace zuvo::test;

namespace {

// One case of the parameterised colour test. The three channels and the amount are passed through
// unchanged.
struct Shade {
    bool lighten;
    int32_t red, green, blue;
    float amount;
    int32_t expected; // 0x00BBGGRR
};

class LightenDarken : public ::testing::TestWithParam<Shade> {};

TEST_P(LightenDarken, AnswersInTheHostsOrder)
{
    const Shade s = GetParam();
    // Both exports share one signature, so a single pointer can hold either one.
    auto fn = s.lighten ? ZUVO_EXPORT_FN(LightenBGRColor) : ZUVO_EXPORT_FN(DarkenBGRColor);
    ASSERT_NE(fn, nullptr);
    // Examples from the table: black lightened by 1 gives 0x7F7F7F and by 0.5 gives 0x3F3F3F,
    // while white darkened by 0 still gives 0xAAAAAA.
    EXPECT_EQ(fn(s.red, s.green, s.blue, s.amount), s.expected);
}

// Traced: (255, 0, 0) lightened by 0.5 gives 0x4040FF. Red's 0xFF ends up in the low byte, and
// green and blue both become 0x40.
INSTANTIATE_TEST_SUITE_P(ColorExports, LightenDarken,
                         ::testing::Values(Shade{true, 0, 0, 0, 1, 0x7F7F7F}, Shade{true, 0, 0, 0, 0.5f, 0x3F3F3F},
                                           Shade{true, 255, 255, 255, 0, 0xFFFFFF},
                                           Shade{true, 255, 255, 255, 0.37f, 0xFFFFFF},
                                           Shade{true, 255, 255, 255, 1, 0xFFFFFF},
                                           Shade{false, 255, 255, 255, 0, 0xAAAAAA},
                                           Shade{false, 255, 255, 255, 1, 0},
                                           Shade{false, 0, 112, 192, 1, 0},
                                           // red: 255 in the low byte
                                           Shade{true, 255, 0, 0, 0.5f, 0x4040FF},
                                           Shade{false, 255, 0, 0, 0.5f, 0x000055},
                                           Shade{false, 255, 0, 0, 0, 0x0000AA},
                                           Shade{true, 192, 0, 0, 0, 0x0000BF}));

// Feeds out-of-range channels together with negative, huge, NaN and infinite amounts. Every result
// must still lie in 0..0xFFFFFF.
TEST(ColorExports, EveryInputGivesAColour)
{
    auto lighten = ZUVO_EXPORT_FN(LightenBGRColor);
    auto darken = ZUVO_EXPORT_FN(DarkenBGRColor);
    ASSERT_TRUE(lighten && darken);
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int32_t channel : {-5, 300, -1}) {
        for (float amount : {-5.0f, 300.0f, nan, inf, -inf, 2.5f, -1.0f}) {
            for (int32_t v : {lighten(channel, 128, 0, amount), darken(channel, 128, 0, amount)}) {
                EXPECT_GE(v, 0) << channel << " " << amount;
                EXPECT_LE(v, 0xFFFFFF) << channel << " " << amount;
            }
        }
    }
    // Red 300 comes back as 0xFF in the low byte and green -5 as 0, so the channels are clamped.
    EXPECT_EQ(lighten(300, -5, 0, 0), 0x0000FF);
    // A NaN amount gives black, and the next line shows that +infinity gives white.
    EXPECT_EQ(lighten(0, 0, 0, nan), 0);
    EXPECT_EQ(lighten(0, 0, 0, inf), 0xFFFFFF);
}


// --- The colour picker ---------------------------------------------------

QWidget* PickerWindow()
{
    // The picker is recognised by a descendant named "CustomColorPicker". After the picker closes
    // this returns nullptr, which the tests check.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->findChild<QWidget*>(QStringLiteral("CustomColorPicker")) != nullptr)
            return top;
    }
    return nullptr;
}

QLineEdit* HtmlField(QWidget* window)
{
    // The dialog's HTML field is taken to be the line edit whose text starts with '#'. findChild
    // is dereferenced unchecked, so the window must contain a QColorDialog.
    for (QLineEdit* edit : window->findChild<QColorDialog*>()->findChildren<QLineEdit*>()) {
        if (edit->text().startsWith(QLatin1Char('#')))
            return edit;
    }
    return nullptr;
}

template <class W>
W* ByText(QWidget* window, const QString& text)
{
    // Visible only: Qt's colour widget keeps hidden buttons of its own.
    for (W* widget : window->findChildren<W*>()) {
        // Only the first visible match is returned.
        if (widget->text() == text && widget->isVisible())
            return widget;
    }
    return nullptr;
}

class ColorWindowExports : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(ZUVO_EXPORT_FN(InitializeAddin)(), 0); }
    void SetUp() override
    {
        // A window that nothing closes would hang the suite; close it and
        // let the test fail instead.
        watchdog.setSingleShot(true);
        // Closes the picker first and then every add-in window, so a call blocked in its loop
        // returns and the test reaches its failing checks.
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            ADD_FAILURE() << "a window was still open after 10 s";
            if (QWidget* picker = PickerWindow())
                picker->close();
            ZUVO_EXPORT_FN(closeAllWindows)();
        });
        // Single shot of 10 000 ms, started anew for each test. TearDown stops it so it cannot
        // fire in the next test.
        watchdog.start(10000);
    }
    void TearDown() override
    {
        watchdog.stop();
        ZUVO_EXPORT_FN(closeAllWindows)();
        Pump();
    }

    // A member, so each test gets its own timer, destroyed with the fixture.
    QTimer watchdog;
};

struct PickerCase {
    const char* name;
    std::function<void(QWidget*)> close;
    int32_t expected;
};

TEST_F(ColorWindowExports, ShowColorPickerAnswersWhatTheUserDid)
{
    auto show = ZUVO_EXPORT_FN(ShowColorPicker);
    ASSERT_NE(show, nullptr);
    // Typing #ff8000 (RRGGBB) and accepting returns 0x0080FF, with the bytes reversed. Every way
    // of dismissing the picker returns -1.
    const std::vector<PickerCase> cases{
        {"OK", [](QWidget* w) { Click(ByText<QPushButton>(w, "OK")); }, 0x0080FF},
        {"Return", [](QWidget* w) { PressKey(HtmlField(w), Qt::Key_Return); }, 0x0080FF},
        {"Cancel", [](QWidget* w) { Click(ByText<QPushButton>(w, "Cancel")); }, -1},
        {"Escape", [](QWidget* w) { PressKey(HtmlField(w), Qt::Key_Escape); }, -1},
        {"close box", [](QWidget* w) { w->close(); }, -1},
    };
    for (const PickerCase& c : cases) {
        // The hook runs inside show()'s loop once the picker is visible. Capturing c by reference
        // is fine because c outlives the show() call that follows.
        WhenReady([] { return PickerWindow() != nullptr; },
                  [&c] {
                      QWidget* window = PickerWindow();
                      QLineEdit* field = HtmlField(window);
                      // Focus and select-all make the typed text replace the field's current
                      // value.
                      field->setFocus();
                      field->selectAll();
                      TypeText(field, QStringLiteral("#ff8000"));
                      c.close(window);
                  });
        // show() returns only after c.close has ended the picker.
        EXPECT_EQ(show(), c.expected) << c.name;
        EXPECT_EQ(PickerWindow(), nullptr) << c.name;
    }
}

// --- Edit Colors -----------------------------------------------------------

const QString EditColorsTitle = QStringLiteral("Edit Colors");
// Passed as the ten theme colours to every ShowEditColor call.
const int32_t Themes[10] = {0, 0xFFFFFF, 0x44546A, 0xE7E6E6, 0x4472C4, 0xED7D31, 0xA5A5A5, 0xFFC000, 0x5B9BD5,
                            0x70AD47};

// Cells are identified by their accessible name, six uppercase hex digits such as "00FF00". Hidden
// cells are skipped.
QAbstractButton* Cell(QWidget* window, const char* hex)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->accessibleName() == QLatin1String(hex) && button->isVisible())
            return button;
    }
    return nullptr;
}

struct Fetched {
    // The fields start at 0, and colors holds only the entries the fetch wrote.
    int32_t result = 0, from = 0, to = 0, prefs = 0, newColor = 0;
    std::vector<int32_t> colors;
};

class EditColorExports : public ColorWindowExports {
protected:
    // Opens the window over records with the steps played inside its loop.
    int32_t Open(const std::vector<EditColorsColorStruct>& records, std::function<void(QWidget*)> steps,
                 int32_t cur = 2, int32_t max = 4, int32_t selected = 0xFF0000)
    {
        // The steps run inside ShowEditColor's loop once the "Edit Colors" window shows; they must
        // end it, or show does not return.
        WhenWindowShown(EditColorsTitle, std::move(steps));
        // Returns show's result, which in these tests equals the number of ticked colours: 2, 1 or
        // 0.
        return show(cur, max, selected, records.data(), int32_t(records.size()), Themes);
    }

    Fetched Fetch(std::size_t capacity)
    {
        Fetched f;
        // The buffer has exactly capacity elements, so each test states how many colours it
        // expects.
        GuardedBuffer<int32_t> colors(capacity);
        f.result = fetch(&f.from, &f.to, &f.prefs, &f.newColor, colors.data());
        EXPECT_TRUE(colors.guardIntact());
        // Keeps, in index order, each element that elementUntouched does not report, so unwritten
        // slots are left out of colors.
        for (std::size_t i = 0; i < capacity; ++i) {
            if (!colors.elementUntouched(i))
                f.colors.push_back(colors[i]);
        }
        return f;
    }

    // decltype of the declared exports gives the pointers the exact signatures from the header.
    decltype(&ShowEditColor) show = ZUVO_EXPORT_FN(ShowEditColor);
    decltype(&EditColorGetResult) fetch = ZUVO_EXPORT_FN(EditColorGetResult);
};

// Six records. The first two differ only in the top byte, 0x01 against 0x00, and 0x00FF0000 and
// 0xFF0000 are the same value.
const std::vector<EditColorsColorStruct> Deck{{0x01FF0000, 1, 1}, {0x00FF0000, 2, 1}, {0x00FF00, 2, 1},
                                              {0x0000FF, 3, 2}, {0x0000FF, 2, 4}, {0xFF0000, 4, 4}};

TEST_F(EditColorExports, TickedColoursComeBackAsSentWithTheNewColourInTheHostsOrder)
{
    EXPECT_EQ(Open(Deck,
                   [](QWidget* w) {
                       Click(Cell(w, "00FF00"));
                       Click(Cell(w, "FF0000"));
                       Click(ByText<QPushButton>(w, "Apply"));
                   }),
              2);
    const Fetched f = Fetch(2);
    EXPECT_EQ(f.result, 0);
    // from and to are 1 and max (4 by default). The selected 0xFF0000 comes back as newColor
    // 0x0000FF, with its bytes reversed.
    EXPECT_EQ(f.from, 1);
    EXPECT_EQ(f.to, 4);
    EXPECT_EQ(f.prefs, 1);
    EXPECT_EQ(f.newColor, 0x0000FF);
    // By count; red as its first record came, top byte and all.
    EXPECT_EQ(f.colors, (std::vector<int32_t>{0x01FF0000, 0x00FF00}));
    // The result stays for another fetch.
    EXPECT_EQ(Fetch(2).colors, f.colors);
}

TEST_F(EditColorExports, ApplyPerRange)
{
    struct RangeCase {
        const char* option;
        int32_t from, to;
    };
    // "All Slides" yields 1..max (1..4), "Current Slides" yields cur..cur (2..2).
    for (const RangeCase& c : {RangeCase{"All Slides", 1, 4}, RangeCase{"Current Slides", 2, 2}}) {
        EXPECT_EQ(Open(Deck,
                       [&c](QWidget* w) {
                           Click(ByText<QRadioButton>(w, QString::fromLatin1(c.option)));
                           Click(ByText<QCheckBox>(w, "Font Colors"));
                           Click(Cell(w, "0000FF"));
                           Click(ByText<QPushButton>(w, "Apply"));
                       },
                       2, 4),
                  1)
            << c.option;
        const Fetched f = Fetch(1);
        EXPECT_EQ(f.from, c.from);
        EXPECT_EQ(f.to, c.to);
        // With "Font Colors" clicked, prefs is 5 instead of the 1 seen in the test above.
        EXPECT_EQ(f.prefs, 5);
        EXPECT_EQ(f.colors, std::vector<int32_t>{0x0000FF});
    }
}

TEST_F(EditColorExports, TheHexFieldAndUseColor)
{
    EXPECT_EQ(Open(Deck,
                   [](QWidget* w) {
                       // The window's own hex field, found by its object name rather than by its
                       // text.
                       auto* field = w->findChild<QLineEdit*>(QStringLiteral("hexField"));
                       field->setFocus();
                       field->selectAll();
                       TypeText(field, QStringLiteral("#ff8000"));
                       Click(Cell(w, "FF0000"));
                       Click(ByText<QPushButton>(w, "Apply"));
                   }),
              1);
    // #ff8000 comes back as 0x0080FF.
    EXPECT_EQ(Fetch(1).newColor, 0x0080FF);

    EXPECT_EQ(Open(Deck,
                   [](QWidget* w) {
                       auto* field = w->findChild<QLineEdit*>(QStringLiteral("hexField"));
                       field->setFocus();
                       field->selectAll();
                       TypeText(field, QStringLiteral("GG12345678"));
                       // Non-hex characters are dropped and only six digits are kept, so the field
                       // shows "123456".
                       EXPECT_EQ(field->text(), "123456");
                       field->backspace(); // five digits: the colour stays
                       QAbstractButton* green = Cell(w, "00FF00");
                       // The context menu event is sent straight to the green cell. Its menu is
                       // then found as a child of the cell, but here it is not used.
                       QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), green->mapToGlobal(QPoint(5, 5)));
                       QCoreApplication::sendEvent(green, &menuEvent);
                       QMenu* menu = green->findChild<QMenu*>();
                       ASSERT_NE(menu, nullptr);
                       Click(Cell(w, "FF0000"));
                       Click(ByText<QPushButton>(w, "Apply"));
                   }),
              1);
    // 0x563412 is the typed 123456 read in reverse byte order, kept after the backspace.
    EXPECT_EQ(Fetch(1).newColor, 0x563412);

    EXPECT_EQ(Open(Deck,
                   [](QWidget* w) {
                       QAbstractButton* green = Cell(w, "00FF00");
                       QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), green->mapToGlobal(QPoint(5, 5)));
                       QCoreApplication::sendEvent(green, &menuEvent);
                       QMenu* menu = green->findChild<QMenu*>();
                       ASSERT_NE(menu, nullptr);
                       // Triggering the menu's first action makes the green cell's colour the new
                       // colour.
                       menu->actions().at(0)->trigger();
                       Click(Cell(w, "FF0000"));
                       Click(ByText<QPushButton>(w, "Apply"));
                   }),
              1);
    EXPECT_EQ(Fetch(1).newColor, 0x00FF00);
}

TEST_F(EditColorExports, ClosingWithoutApplyLeavesNothingToFetch)
{
    EXPECT_EQ(Open(Deck,
                   [](QWidget* w) {
                       Click(Cell(w, "FF0000"));
                       Click(ByText<QPushButton>(w, "Apply"));
                   }),
              1);
    // Fetch reports 0 as its result after an applied window.
    EXPECT_EQ(Fetch(1).result, 0);
    // Escape: 0, and the earlier result is gone.
    EXPECT_EQ(Open(Deck,
                   [](QWidget* w) {
                       Click(Cell(w, "FF0000"));
                       PressKey(w->findChild<QLineEdit*>(QStringLiteral("hexField")), Qt::Key_Escape);
                   }),
              0);
    GuardedBuffer<int32_t> out(4);
    int32_t from = 7, to = 7, prefs = 7, color = 7;
    // After Escape the fetch returns -1 and writes neither from nor the buffer.
    EXPECT_EQ(fetch(&from, &to, &prefs, &color, out.data()), -1);
    EXPECT_EQ(from, 7);
    EXPECT_TRUE(out.untouched());
    // The close box, and Apply with nothing ticked.
    EXPECT_EQ(Open(Deck, [](QWidget* w) { w->close(); }), 0);
    // Apply with nothing ticked also returns 0.
    EXPECT_EQ(Open(Deck, [](QWidget* w) { Click(ByText<QPushButton>(w, "Apply")); }), 0);
}

TEST_F(EditColorExports, RejectedCallsShowAndWriteNothing)
{
    const std::vector<EditColorsColorStruct> one{{0x123456, 1, 1}};
    // A zero count, a negative count and null records are each refused with -1, and no window
    // opens.
    EXPECT_EQ(show(1, 1, 0, one.data(), 0, Themes), -1);
    EXPECT_EQ(show(1, 1, 0, one.data(), -3, Themes), -1);
    EXPECT_EQ(show(1, 1, 0, nullptr, 1, Themes), -1);
    EXPECT_EQ(FindWindow(EditColorsTitle), nullptr);
    int32_t value = 7;
    GuardedBuffer<int32_t> out(1);
    // A null pointer in either the scalar outputs or the colour output is refused, and value stays
    // 7.
    EXPECT_EQ(fetch(nullptr, &value, &value, &value, out.data()), -1);
    EXPECT_EQ(fetch(&value, &value, &value, &value, nullptr), -1);
    EXPECT_EQ(value, 7);
}

// --- Colour fixing -----------------------------------------------------------

class FixColorsExports : public ::testing::Test {
protected:
    // 40 x 40 white with a red top-left quarter, saved in the given format.
    QString Picture(const char* name, QImage::Format format, const char* type = nullptr)
    {
        // The image is 40 x 40. The loop paints the 20 x 20 top-left quarter pure red, and save
        // uses quality 95, which matters for the JPEG case.
        QImage image(40, 40, format);
        image.fill(Qt::white);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                image.setPixelColor(x, y, QColor(255, 0, 0));
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path, type, 95));
        return path;
    }

    int32_t Run(const QString& path, std::vector<FixColorsModelStruct>& colors, float l, float t, float w, float h)
    {
        const std::u16string utf16 = Utf16(path);
        // Three theme pairs, which end in 11, 12 and 13.
        const std::vector<ThemeColorPair> themes{{0x000000, 11}, {0xFFFF00, 12}, {0x00FFFF, 13}};
        // utf16 outlives the call, so the reinterpreted ZuvoChar pointer stays valid while fix
        // runs.
        return fix(colors.data(), int32_t(colors.size()), reinterpret_cast<const ZuvoChar*>(utf16.c_str()), l, t, w,
                   h, themes.data(), int32_t(themes.size()));
    }

    QTemporaryDir dir;
    decltype(&FixColorsOfShape) fix = ZUVO_EXPORT_FN(FixColorsOfShape);
};

TEST_F(FixColorsExports, ProposesThemeColoursForTheDominantColours)
{
    struct FormatCase {
        const char* name;
        QImage::Format format;
        const char* type;
    };
    for (const FormatCase& c : {FormatCase{"plain.png", QImage::Format_RGB32, "PNG"},
                                FormatCase{"rgb.jpg", QImage::Format_RGB888, "JPEG"},
                                FormatCase{"deep.png", QImage::Format_RGBA64, "PNG"}}) {
        const QString path = Picture(c.name, c.format, c.type);
        // The red record carries a top byte (0x7F). The later checks show it cleared to 0xFF0000,
        // and the last field (9) left as it was.
        std::vector<FixColorsModelStruct> colors{{0x7FFF0000, -5, 3, 9}, {0xFFFFFF, -5, 3, 9}};
        EXPECT_EQ(Run(path, colors, 0.25f, 0.25f, 0.5f, 0.5f), 0) << c.name;
        EXPECT_EQ(colors[0].oldColor, 0xFF0000) << c.name;
        EXPECT_EQ(colors[0].newColorIndex, 0) << c.name;
        EXPECT_EQ(colors[0].outerCondition, 0) << c.name;
        EXPECT_EQ(colors[1].oldColor, 0xFFFFFF) << c.name;
        EXPECT_EQ(colors[1].newColorIndex, 11) << c.name;
        EXPECT_EQ(colors[1].outerCondition, -1) << c.name;
        EXPECT_EQ(colors[1].Padding, 9) << c.name;

        // With the top-left region (0, 0, 0.5, 0.5) the red record gets index 13 instead of 0.
        std::vector<FixColorsModelStruct> corner{{0xFF0000, 0, 0, 0}};
        EXPECT_EQ(Run(path, corner, 0, 0, 0.5f, 0.5f), 0);
        EXPECT_EQ(corner[0].newColorIndex, 13) << c.name;
    }
}

TEST_F(FixColorsExports, RefusesWhatItCannotRead)
{
    const QString path = Picture("p.png", QImage::Format_RGB32, "PNG");
    std::vector<FixColorsModelStruct> colors{{0xFF0000, 5, 0, 0}};
    // A missing file returns -1, as does a null path.
    EXPECT_EQ(Run(dir.filePath("missing.png"), colors, 0, 0, 1, 1), -1);
    const std::vector<ThemeColorPair> themes{{0, 1}};
    EXPECT_EQ(fix(colors.data(), 1, nullptr, 0, 0, 1, 1, themes.data(), 1), -1);
    const std::u16string utf16 = Utf16(path);
    const auto* p = reinterpret_cast<const ZuvoChar*>(utf16.c_str());
    // A zero count, zero themes and null arrays each return -2, and newColorIndex stays 5 through
    // all of these refusals.
    EXPECT_EQ(fix(colors.data(), 0, p, 0, 0, 1, 1, themes.data(), 1), -2);
    EXPECT_EQ(fix(colors.data(), 1, p, 0, 0, 1, 1, themes.data(), 0), -2);
    EXPECT_EQ(fix(nullptr, 1, p, 0, 0, 1, 1, themes.data(), 1), -2);
    EXPECT_EQ(fix(colors.data(), 1, p, 0, 0, 1, 1, nullptr, 1), -2);
    EXPECT_EQ(colors[0].newColorIndex, 5);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A NaN left edge is not refused: the call returns 0 and writes index 0.
    EXPECT_EQ(fix(colors.data(), 1, p, nan, 0, 1, 1, themes.data(), 1), 0);
    EXPECT_EQ(colors[0].newColorIndex, 0);
}

} // namespace
