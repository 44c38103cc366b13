// The font exports through the built library: the installed families in two
// steps, the Edit Fonts window run from inside its modal loop and its result
// fetched as the macro code fetches it, and Edit Margins reporting each
// change to the host's handler.
#include "E2E.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

using namespace zuvo::test;

namespace {

QWidget* Content(const char* objectName)
{
    // Returns the first visible window, in VisibleWindows order, that has a child with this object
    // name, or null if none has.
    for (QWidget* window : VisibleWindows()) {
        if (auto* content = window->findChild<QWidget*>(QString::fromLatin1(objectName)))
            return content;
    }
    return nullptr;
}

QWidget* FontsWindow()
{
    return Content("EditFontsView");
}

QAbstractButton* Button(QWidget* content, const QString& text)
{
    // The text must match exactly. A miss is a non-fatal failure and returns null.
    for (QAbstractButton* button : content->findChildren<QAbstractButton*>()) {
        if (button->text() == text)
            return button;
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

// The row check box of a family, whatever its count.
QCheckBox* Row(QWidget* content, const QString& font)
{
    for (QCheckBox* box : content->findChildren<QCheckBox*>()) {
        // Hidden boxes are skipped. The prefix "name (" lets "Deck One" match "Deck One (3)" but
        // not a family such as "Deck Ones".
        if (box->isVisible() && box->text().startsWith(font + QStringLiteral(" (")))
            return box;
    }
    ADD_FAILURE() << "no row " << font.toStdString();
    return nullptr;
}

// One font use as the macro code sends it; the names live in the fixture.
struct Deck {
    std::vector<std::u16string> names;
    std::vector<EditFontsFontVBAStruct> fonts;
    std::vector<SlideMasterLayoutVBATuple> slides;

    void use(const QString& font, int32_t slide, bool chart = false)
    {
        // The name is stored here, and its pointer is set later by bind. isChart follows the
        // host's boolean convention, with -1 for true and 0 for false.
        names.push_back(Utf16(font));
        EditFontsFontVBAStruct record{};
        record.slideIndex = slide;
        record.isChart = chart ? -1 : 0;
        record.fontNameCount = 999; // never read
        fonts.push_back(record);
    }
    void bind()
    {
        // Pointers are taken only after every name is pushed, because a later push_back can move
        // the strings. Call bind after the last use.
        names.reserve(names.size());
        for (std::size_t i = 0; i < fonts.size(); ++i)
            fonts[i].fontNamePtr = reinterpret_cast<const ZuvoChar*>(names[i].c_str());
    }
};

// "Deck One" on slides 1 to 3, a family outside the BMP on slide 2, "Deck
// Two" in a chart on slide 3; three slides on master 1.
Deck ThreeSlides()
{
    Deck deck;
    // Five records in this order: Deck One on slides 1, 2 and 3, then the wide family on slide 2,
    // then Deck Two as a chart on slide 3.
    for (int32_t slide : {1, 2, 3})
        deck.use(QStringLiteral("Deck One"), slide);
    deck.use(QStringLiteral("Wide \U0001F600 Font"), 2);
    deck.use(QStringLiteral("Deck Two"), 3, true);
    for (int32_t slide : {1, 2, 3})
        deck.slides.push_back({slide, 1, 1, -1});
    deck.bind();
    return deck;
}

class FontExports : public ::testing::Test {
protected:
    // Runs InitializeAddin once for each suite that uses this fixture.
    static void SetUpTestSuite() { ASSERT_EQ(ZUVO_EXPORT_FN(InitializeAddin)(), 0); }

    void SetUp() override
    {
        // A QTimer fires only while events are processed, such as inside the modal loop of
        // ShowEditFonts. Closing all windows then makes that loop return, so a stuck test fails
        // instead of hanging.
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            ADD_FAILURE() << "a window was still open after 10 s";
            ZUVO_EXPORT_FN(closeAllWindows)();
        });
        watchdog.start(10000);
    }
    void TearDown() override
    {
        // The timer stops before windows are closed, so it cannot fire between tests. Pump then
        // lets the closes finish before the next test.
        watchdog.stop();
        ZUVO_EXPORT_FN(closeAllWindows)();
        Pump();
    }

    // Runs ShowEditFonts with the actions scheduled inside its window.
    int32_t Show(const Deck& deck, std::function<void(QWidget*)> actions, int32_t curSlide = 2)
    {
        // ShowEditFonts blocks in its modal loop, so the actions must be scheduled before the
        // call. They run once the window exists. The slide count is passed both as the second and
        // as the last argument.
        WhenReady([] { return FontsWindow() != nullptr; }, [actions] { actions(FontsWindow()); });
        return showEditFonts(curSlide, int32_t(deck.slides.size()), deck.fonts.data(), int32_t(deck.fonts.size()),
                             deck.slides.data(), int32_t(deck.slides.size()));
    }

    // These are resolved when the fixture is built. A missing export records a failure and leaves
    // the pointer null.
    decltype(&ShowEditFonts) showEditFonts = ZUVO_EXPORT_FN(ShowEditFonts);
    decltype(&EditFontsGetResult) getResult = ZUVO_EXPORT_FN(EditFontsGetResult);
    QTimer watchdog;
};

// The host's variables and buffers for a fetch, all sentinel-filled.
struct Fetch {
    // Each name buffer holds units char16_t (32 by default). pointers is the array of buffer
    // addresses that the host passes.
    explicit Fetch(std::size_t names, std::size_t units = 32) : newFont(units)
    {
        for (std::size_t i = 0; i < names; ++i)
            buffers.emplace_back(units);
        for (auto& buffer : buffers)
            pointers.push_back(buffer.data());
    }
    int32_t run(decltype(&EditFontsGetResult) fetch, int32_t count)
    {
        // Each one-element guarded buffer stands in for one host variable, passed by the address
        // of its element.
        return fetch(&from[0], &to[0], &prefs[0], newFont.data(), pointers.data(), count);
    }
    // Reads exactly units code units, because the export writes no terminator.
    QString name(std::size_t i, int units) { return QString::fromUtf16(buffers[i].data(), units); }
    bool untouched()
    {
        bool all = from.untouched() && to.untouched() && prefs.untouched() && newFont.untouched();
        for (auto& buffer : buffers)
            all = all && buffer.untouched();
        return all;
    }

    GuardedBuffer<int32_t> from{1}, to{1}, prefs{1};
    GuardedBuffer<char16_t> newFont;
    std::vector<GuardedBuffer<char16_t>> buffers;
    std::vector<ZuvoChar*> pointers;
};

TEST_F(FontExports, ApplyParksTheResultForTwoFetchesWithNoTerminatorWritten)
{
    const Deck deck = ThreeSlides();
    const int32_t count = Show(deck, [](QWidget* w) {
        Click(Row(w, QStringLiteral("Wide \U0001F600 Font")));
        Click(Row(w, QStringLiteral("Deck One")));
        Click(Button(w, QStringLiteral("Apply")));
    });
    // Two rows were ticked, so two entries are expected. The loop then checks that the parked
    // result survives a first fetch and reads the same the second time.
    ASSERT_EQ(count, 2);
    for (int attempt = 0; attempt < 2; ++attempt) {
        Fetch fetch(2);
        ASSERT_EQ(fetch.run(getResult, 2), 0) << "fetch " << attempt;
        EXPECT_EQ(fetch.from[0], 1);
        EXPECT_EQ(fetch.to[0], 3);
        EXPECT_EQ(fetch.prefs[0], 3);
        // Deck One comes first although it was clicked second.
        EXPECT_EQ(fetch.name(0, 8), QStringLiteral("Deck One"));
        EXPECT_TRUE(fetch.buffers[0].elementUntouched(8)) << "no terminator after the name";
        const QString wide = QStringLiteral("Wide \U0001F600 Font");
        // "Wide " (5) plus the surrogate pair (2) plus " Font" (5) is 12 UTF-16 units.
        EXPECT_EQ(wide.size(), 12);
        EXPECT_EQ(fetch.name(1, 12), wide);
        EXPECT_TRUE(fetch.buffers[1].elementUntouched(12));
        // The new family is the first one not installed: Deck One.
        EXPECT_EQ(QString::fromUtf16(fetch.newFont.data(), 8), QStringLiteral("Deck One"));
        EXPECT_TRUE(fetch.newFont.elementUntouched(8));
    }
}

TEST_F(FontExports, ACountBelowTheNamesIsRefusedAndZeroIsNotRead)
{
    const Deck deck = ThreeSlides();
    ASSERT_EQ(Show(deck,
                   [](QWidget* w) {
                       // Select All ticks all three families, so the result has three entries.
                       Click(Button(w, QStringLiteral("Select All")));
                       Click(Button(w, QStringLiteral("Apply")));
                   }),
              3);
    Fetch tooFew(3);
    // A count of 2 for 3 entries is refused with -1, and no buffer is written.
    EXPECT_EQ(tooFew.run(getResult, 2), -1);
    EXPECT_TRUE(tooFew.untouched());
    Fetch unread(3);
    // A count of 0 is accepted, the names are still written, and the parked result is not
    // discarded.
    EXPECT_EQ(unread.run(getResult, 0), 0) << "the entry was kept";
    EXPECT_EQ(unread.name(0, 8), QStringLiteral("Deck One"));
    Fetch more(3);
    // A count above the number of entries, here 7 for 3, is accepted.
    EXPECT_EQ(more.run(getResult, 7), 0);
}

TEST_F(FontExports, EscapeThenFetchGivesNothingEvenAfterAnEarlierApply)
{
    const Deck deck = ThreeSlides();
    ASSERT_EQ(Show(deck,
                   [](QWidget* w) {
                       Click(Row(w, QStringLiteral("Deck One")));
                       Click(Button(w, QStringLiteral("Apply")));
                   }),
              1);
    // The second run is cancelled with Escape and returns 0. The fetch below then finds nothing,
    // so cancelling also drops the result the first run had parked.
    EXPECT_EQ(Show(deck,
                   [](QWidget* w) {
                       Click(Row(w, QStringLiteral("Deck One")));
                       PressKey(w->window(), Qt::Key_Escape);
                   }),
              0);
    Fetch fetch(1);
    EXPECT_EQ(fetch.run(getResult, 1), -1);
    EXPECT_TRUE(fetch.untouched());
}

TEST_F(FontExports, RefusedCallsOpenNoWindowAndWriteNothing)
{
    const Deck deck = ThreeSlides();
    bool opened = false;
    // This flips only if the Edit Fonts window appears within 300 ms. The 350 ms pump below gives
    // it that long.
    WhenReady([] { return FontsWindow() != nullptr; }, [&] { opened = true; }, std::chrono::milliseconds(300));
    const auto* fonts = deck.fonts.data();
    const auto* slides = deck.slides.data();
    // Each call breaks one input: no font records, no slides, a negative font count, null fonts,
    // null slides, and then a record whose name pointer is null.
    EXPECT_EQ(showEditFonts(1, 3, fonts, 0, slides, 3), -1);
    EXPECT_EQ(showEditFonts(1, 3, fonts, 5, slides, 0), -1);
    EXPECT_EQ(showEditFonts(1, 3, fonts, -1, slides, 3), -1);
    EXPECT_EQ(showEditFonts(1, 3, nullptr, 5, slides, 3), -1);
    EXPECT_EQ(showEditFonts(1, 3, fonts, 5, nullptr, 3), -1);
    Deck unnamed = ThreeSlides();
    unnamed.fonts[1].fontNamePtr = nullptr;
    EXPECT_EQ(showEditFonts(1, 3, unnamed.fonts.data(), 5, slides, 3), -1);
    Pump(std::chrono::milliseconds(350));
    EXPECT_FALSE(opened);

    Fetch fetch(1);
    EXPECT_EQ(fetch.run(getResult, 1), -1) << "nothing parked";
    // A null first variable and a null buffer array are each refused.
    EXPECT_EQ(getResult(nullptr, &fetch.to[0], &fetch.prefs[0], fetch.newFont.data(), fetch.pointers.data(), 1), -1);
    EXPECT_EQ(getResult(&fetch.from[0], &fetch.to[0], &fetch.prefs[0], fetch.newFont.data(), nullptr, 1), -1);
    EXPECT_TRUE(fetch.untouched());
}

TEST_F(FontExports, NullBuffersAreRefusedAndTheResultKept)
{
    const Deck deck = ThreeSlides();
    ASSERT_EQ(Show(deck,
                   [](QWidget* w) {
                       Click(Row(w, QStringLiteral("Deck One")));
                       Click(Button(w, QStringLiteral("Apply")));
                   }),
              1);
    Fetch fetch(1);
    // A null new-font buffer, and an array holding a null buffer, are each refused. The last fetch
    // returning 0 shows the result was kept through both refusals.
    EXPECT_EQ(getResult(&fetch.from[0], &fetch.to[0], &fetch.prefs[0], nullptr, fetch.pointers.data(), 1), -1);
    ZuvoChar* none[1] = {nullptr};
    EXPECT_EQ(getResult(&fetch.from[0], &fetch.to[0], &fetch.prefs[0], fetch.newFont.data(), none, 1), -1);
    EXPECT_TRUE(fetch.untouched());
    EXPECT_EQ(fetch.run(getResult, 1), 0);
}

TEST_F(FontExports, TheFamilyPairHonoursTheCapacity)
{
    auto length = ZUVO_EXPORT_FN(GetFontFamiliesLength);
    auto families = ZUVO_EXPORT_FN(GetFontFamilies);
    GuardedBuffer<int32_t> probe(1);
    // With capacity 0 the export returns the family count without writing. Capacity n-1 also
    // returns n and writes nothing.
    const int32_t n = length(&probe[0], 0);
    ASSERT_GT(n, 0) << "the machine has fonts";
    EXPECT_TRUE(probe.untouched());

    GuardedBuffer<int32_t> shortLengths(std::size_t(n - 1));
    EXPECT_EQ(length(shortLengths.data(), n - 1), n);
    EXPECT_TRUE(shortLengths.untouched());

    GuardedBuffer<int32_t> lengths(std::size_t(n) + 1);
    EXPECT_EQ(length(lengths.data(), n + 1), n);
    // With room for n+1 entries, n values are written and the extra slot stays untouched.
    EXPECT_TRUE(lengths.elementUntouched(std::size_t(n)));
    ASSERT_EQ(length(lengths.data(), n), n);

    std::vector<GuardedBuffer<char16_t>> buffers;
    std::vector<ZuvoChar*> pointers;
    for (int32_t i = 0; i < n; ++i)
        buffers.emplace_back(std::size_t(lengths[std::size_t(i)]));
    for (auto& buffer : buffers)
        pointers.push_back(buffer.data());
    // The same capacity rule applies to the names: too few buffers return n and write nothing.
    EXPECT_EQ(families(pointers.data(), n - 1), n);
    for (auto& buffer : buffers)
        EXPECT_TRUE(buffer.untouched());
    ASSERT_EQ(families(pointers.data(), n), n);
    QStringList names;
    for (int32_t i = 0; i < n; ++i) {
        EXPECT_TRUE(buffers[std::size_t(i)].guardIntact());
        EXPECT_FALSE(buffers[std::size_t(i)].untouched());
        names << QString::fromUtf16(buffers[std::size_t(i)].data(), lengths[std::size_t(i)]);
    }
    EXPECT_TRUE(names.contains(QStringLiteral("DejaVu Sans")));
    for (const QString& name : names)
        EXPECT_FALSE(name.contains(QLatin1Char('['))) << "no foundry: " << name.toStdString();

    EXPECT_EQ(length(nullptr, n), -1);
    // A negative capacity behaves like 0: it returns n and writes nothing.
    EXPECT_EQ(length(&probe[0], -1), n);
    EXPECT_TRUE(probe.untouched());
    EXPECT_EQ(families(nullptr, n), -1);
    std::vector<ZuvoChar*> withHole = pointers;
    withHole[0] = nullptr;
    GuardedBuffer<char16_t> last{std::size_t(lengths[std::size_t(n - 1)])};
    withHole[std::size_t(n - 1)] = last.data();
    // The first pointer is null and the last one is a fresh buffer. Expecting that buffer
    // untouched shows the pointers are checked before any name is copied.
    EXPECT_EQ(families(withHole.data(), n), -1);
    EXPECT_TRUE(last.untouched());
}

// A copy of an installed face under a family name of the same length.
QByteArray RenamedFont()
{
    QFile file(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray data = file.readAll();
    const QString from = QStringLiteral("DejaVu Serif");
    const QString to = QStringLiteral("Grown Family");
    // Both names are 12 characters, so every replacement keeps the byte offsets and table lengths
    // the same. The names are replaced both as Latin-1 bytes and as big-endian UTF-16 (a zero
    // byte, then the character).
    data.replace(from.toLatin1(), to.toLatin1());
    QByteArray fromWide, toWide;
    for (QChar c : from)
        fromWide.append(char(0)).append(char(c.unicode()));
    for (QChar c : to)
        toWide.append(char(0)).append(char(c.unicode()));
    data.replace(fromWide, toWide);
    return data;
}

TEST_F(FontExports, AFamilyInstalledBetweenTheTwoCallsCannotOverrunTheBuffers)
{
    auto length = ZUVO_EXPORT_FN(GetFontFamiliesLength);
    auto families = ZUVO_EXPORT_FN(GetFontFamilies);
    const QByteArray font = RenamedFont();
    // An empty result means the face file could not be read.
    if (font.isEmpty())
        GTEST_SKIP() << "no DejaVu Serif on this machine";
    GuardedBuffer<int32_t> probe(1);
    const int32_t n = length(&probe[0], 0);
    std::vector<int32_t> lengths(static_cast<std::size_t>(n));
    ASSERT_EQ(length(lengths.data(), n), n);

    // The family is added after the lengths were measured, so the copy below still receives only
    // the n measured buffers.
    const int id = QFontDatabase::addApplicationFontFromData(font);
    ASSERT_GE(id, 0);
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("Grown Family")));

    std::vector<GuardedBuffer<char16_t>> buffers;
    std::vector<ZuvoChar*> pointers;
    for (int32_t size : lengths)
        buffers.emplace_back(std::size_t(size));
    for (auto& buffer : buffers)
        pointers.push_back(buffer.data());
    // The export copies the list it measured, not the grown one. Each buffer's guard must stay
    // intact.
    EXPECT_EQ(families(pointers.data(), n), n) << "the measured list is copied";
    for (auto& buffer : buffers)
        EXPECT_TRUE(buffer.guardIntact());
    EXPECT_EQ(length(&probe[0], 0), n + 1) << "measured again, the new family counts";
    QFontDatabase::removeApplicationFont(id);
}

// Edit Margins: the handler's calls, in order.
using Call = std::array<double, 6>;
// The handler is a plain function pointer with no context, so its calls go into globals that SetUp
// clears.
std::vector<Call> calls;
std::vector<Call> otherCalls;

void Margins(double l, double r, double t, double b, double line, double chr)
{
    calls.push_back({l, r, t, b, line, chr});
}
void OtherMargins(double l, double r, double t, double b, double line, double chr)
{
    otherCalls.push_back({l, r, t, b, line, chr});
}

// A value field, found by its accessible name (the row's label).
QLineEdit* MarginsField(QWidget* content, const char* label)
{
    // Only line edits named "textField" are searched, and the row label is taken from the
    // accessible name.
    for (QLineEdit* field : content->findChildren<QLineEdit*>(QStringLiteral("textField"))) {
        if (field->accessibleName() == QString::fromLatin1(label))
            return field;
    }
    ADD_FAILURE() << "no field " << label;
    return nullptr;
}

QWidget* MarginsStepper(QWidget* content, const char* label)
{
    // The stepper is the field's parent and holds its "upArrow" and "downArrow" buttons.
    return MarginsField(content, label)->parentWidget();
}

class EditMarginsWindow : public FontExports {
protected:
    void SetUp() override
    {
        FontExports::SetUp();
        calls.clear();
        otherCalls.clear();
    }
    // Opens a window and waits until it holds the shared key monitor.
    QWidget* Open(double left, double right, double top, double bottom, double line, double chr,
                  ZuvoEditMarginsHandler handler = Margins)
    {
        // The window list taken before the call lets a second Open find the new window, not one
        // already open.
        const auto before = VisibleWindows();
        editMargins(left, right, top, bottom, line, chr, handler);
        QWidget* opened = nullptr;
        PumpUntil([&] {
            for (QWidget* window : VisibleWindows()) {
                if (std::find(before.begin(), before.end(), window) == before.end()
                    && window->findChild<QWidget*>(QStringLiteral("EditMarginsUI")) != nullptr)
                    opened = window;
            }
            return opened != nullptr;
        });
        // The extra 20 ms is there so the window can take the shared key monitor before the test
        // types.
        Pump(std::chrono::milliseconds(20));
        return opened;
    }

    decltype(&EditMargins) editMargins = ZUVO_EXPORT_FN(EditMargins);
};

TEST_F(EditMarginsWindow, OpeningCallsNothingAndOneClickReportsOneValue)
{
    QWidget* window = Open(72, 36, 72, 0, 1.2, 0);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(calls.empty());
    // Margins arrive in points and are shown in inches: 72 gives 1 and 36 gives 0.5.
    EXPECT_EQ(MarginsField(window, "Left Margin:")->text(), QStringLiteral("1")) << "72 points is an inch";
    EXPECT_EQ(MarginsField(window, "Right Margin:")->text(), QStringLiteral("0.5"));
    EXPECT_EQ(MarginsField(window, "Line Spacing:")->text(), QStringLiteral("1.2")) << "spacing comes as it is";
    Click(MarginsStepper(window, "Top Margin:")->findChild<QToolButton*>(QStringLiteral("upArrow")));
    // One step adds 0.1, so Top goes from 1 to 1.1. Every other slot of the call is -1, so only
    // the changed value is reported.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0][0], -1);
    EXPECT_EQ(calls[0][1], -1);
    EXPECT_DOUBLE_EQ(calls[0][2], 1.1);
    EXPECT_EQ(calls[0][3], -1);
    EXPECT_EQ(calls[0][4], -1);
    EXPECT_EQ(calls[0][5], -1);
}

TEST_F(EditMarginsWindow, TypingReportsEachNumberAndStopsAtTheBounds)
{
    QWidget* window = Open(36, 0, 0, 7200, 0, 0);
    ASSERT_NE(window, nullptr);
    QLineEdit* left = MarginsField(window, "Left Margin:");
    left->setFocus(Qt::MouseFocusReason);
    left->selectAll();
    PressKey(left, Qt::Key_Backspace);
    EXPECT_TRUE(calls.empty()) << "an empty field is no number";
    for (const char* digit : {"1", "5", "0"})
        TypeText(left, QString::fromLatin1(digit));
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0][0], 1);
    EXPECT_EQ(calls[1][0], 15);
    EXPECT_EQ(calls[2][0], 100);
    EXPECT_EQ(left->text(), QStringLiteral("100"));
    Click(MarginsStepper(window, "Left Margin:")->findChild<QToolButton*>(QStringLiteral("upArrow")));
    Click(MarginsStepper(window, "Right Margin:")->findChild<QToolButton*>(QStringLiteral("downArrow")));
    // Left is already at 100 and Right at 0, so neither step reports anything.
    EXPECT_EQ(calls.size(), 3u) << "nothing at the bounds";
    // 7200 points is 100 inches.
    EXPECT_EQ(MarginsField(window, "Bottom Margin:")->text(), QStringLiteral("100"))
        << "a host value past the range is shown as it came";
}

TEST_F(EditMarginsWindow, TwoWindowsKeepTheirHandlers)
{
    QWidget* first = Open(72, 72, 72, 72, 1, 0);
    QWidget* second = Open(0, 0, 0, 0, 1, 0, OtherMargins);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    // Char Spacing on the first window goes from 0 to 0.1, and Bottom on the second from 0 to 0.1.
    // Each change reaches only the handler its own window was opened with.
    Click(MarginsStepper(first, "Char Spacing:")->findChild<QToolButton*>(QStringLiteral("upArrow")));
    Click(MarginsStepper(second, "Bottom Margin:")->findChild<QToolButton*>(QStringLiteral("upArrow")));
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(otherCalls.size(), 1u);
    EXPECT_DOUBLE_EQ(calls[0][5], 0.1);
    EXPECT_DOUBLE_EQ(otherCalls[0][3], 0.1);
}

TEST_F(EditMarginsWindow, ReturnInAFieldClosesTheWindow)
{
    QWidget* window = Open(72, 72, 72, 72, 1, 0);
    ASSERT_NE(window, nullptr);
    QLineEdit* field = MarginsField(window, "Left Margin:");
    field->setFocus(Qt::MouseFocusReason);
    // Return closes the window and reports nothing.
    PressKey(field, Qt::Key_Return);
    EXPECT_TRUE(PumpUntil([&] { return !window->isVisible(); }));
    EXPECT_TRUE(calls.empty());
}

TEST_F(EditMarginsWindow, AfterItsCloseButtonReturnReachesTheProgramAgain)
{
    // The program's own window, with a field that counts Returns.
    QWidget program;
    // The program's own window is a plain top-level widget with a line edit whose returnPressed
    // increments returns.
    auto* field = new QLineEdit(&program);
    int returns = 0;
    QObject::connect(field, &QLineEdit::returnPressed, [&] { ++returns; });
    program.show();

    QWidget* window = Open(72, 72, 72, 72, 1, 0);
    ASSERT_NE(window, nullptr);
    program.activateWindow();
    ASSERT_TRUE(PumpUntil([&] { return program.isActiveWindow(); }));
    field->setFocus();
    PressKey(field, Qt::Key_Return);
    EXPECT_EQ(returns, 0) << "while the window is open, its registration swallows Return";

    // Closing this way rather than with Return must still release the Return registration.
    window->close(); // what the title bar's close button does
    Pump();
    program.activateWindow();
    ASSERT_TRUE(PumpUntil([&] { return program.isActiveWindow(); }));
    field->setFocus();
    PressKey(field, Qt::Key_Return);
    EXPECT_EQ(returns, 1);
}

TEST_F(EditMarginsWindow, ANullHandlerOpensNothing)
{
    const auto before = VisibleWindows().size();
    // A null handler opens nothing. The visible-window count after a 50 ms pump must match the
    // count before.
    editMargins(72, 72, 72, 72, 1, 0, nullptr);
    Pump(std::chrono::milliseconds(50));
    EXPECT_EQ(VisibleWindows().size(), before);
}

} // namespace

namespace {

TEST_F(EditMarginsWindow, TheUpKeyInAFieldStepsItOnce)
{
    QWidget* window = Open(72, 72, 72, 72, 1, 0);
    ASSERT_NE(window, nullptr);
    QLineEdit* top = MarginsField(window, "Top Margin:");
    top->setFocus(Qt::MouseFocusReason);
    // The Up key steps the focused field once: Top goes from 1 to 1.1 with exactly one call to the
    // handler.
    PressKey(top, Qt::Key_Up);
    Pump(std::chrono::milliseconds(20));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_DOUBLE_EQ(calls[0][2], 1.1);
    EXPECT_EQ(top->text(), QStringLiteral("1.1"));
}

} // namespace
