// The agenda functions panel through the built library, as the macro code
// opens it: the panel's buttons pressed inside the export's modal loop.
#include "E2E.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QPushButton>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace zuvo::test;

namespace {

// Registered during static initialisation, so gtest sets up the add-in in developer mode before
// the first test; the last test reads the local log this mode writes to.
const auto* environment = ::testing::AddGlobalTestEnvironment(new AddinEnvironment({.devMode = true}));

// Tests compare this list with exact expected sequences, so each helper pushes exactly one entry.
// SetUp clears it, but it is not cleared between two RunPanel calls in the same test.
std::vector<std::string> events;
// Declared ahead because AddChapter, defined before it, calls it.
bool PanelShown();
// Passed to AgendaFunctions as the host callback; only the settings test expects it, once, after
// Save.
void Callback() { events.push_back("callback"); }
// The suffix records whether the panel was still visible when the bound command ran; the chapter
// test expects the plain entry, so the panel must already be closed.
void AddChapter() { events.push_back(PanelShown() ? "add chapter, panel shown" : "add chapter"); }

// Returns the first visible top-level window whose title matches exactly, or nullptr; tests use
// the null result to show that a window is gone.
QWidget* Window(const QString& title)
{
    for (QWidget* window : VisibleWindows()) {
        if (window->windowTitle() == title)
            return window;
    }
    return nullptr;
}

bool PanelShown()
{
    // The match is exact, so the "Agenda Settings" window does not count as the panel.
    return Window(QStringLiteral("Agenda")) != nullptr;
}

// Returns the first descendant button whose text matches exactly, or nullptr. Callers dereference
// the result at once, so the label must match what the panel shows.
QAbstractButton* Button(QWidget* window, const QString& text)
{
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

QString LocalLog()
{
    // The path is Home's Logs folder plus today's date as yyyy-MM-dd plus ".log". The whole file
    // is read on every call, so a PumpUntil that polls this sees lines appended later.
    return QString::fromUtf8(ReadFile(Home().file(QStringLiteral("/Logs/"))
                                      + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))
                                      + QStringLiteral(".log")));
}

// Ten theme colours ending where an unreadable page begins: reading an
// eleventh faults.
const int32_t* GuardedThemeColors()
{
    // Built once on first use and shared by all tests. Two pages are mapped and the second is made
    // unreadable. If mmap or mprotect fails the result is nullptr, which the Escape test asserts
    // against.
    static const int32_t* colors = [] {
        const long page = sysconf(_SC_PAGESIZE);
        auto* pages = static_cast<unsigned char*>(mmap(nullptr, static_cast<std::size_t>(page) * 2,
                                                       PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        if (pages == MAP_FAILED || mprotect(pages + page, static_cast<std::size_t>(page), PROT_NONE) != 0)
            return static_cast<const int32_t*>(nullptr);
        // The ten values fill the last 40 bytes of the readable page, so index 10 would be the
        // first byte of the protected page.
        auto* at = reinterpret_cast<int32_t*>(pages + page - 10 * sizeof(int32_t));
        for (int i = 0; i < 10; ++i)
            at[i] = 0x102030 * i;
        return static_cast<const int32_t*>(at);
    }();
    return colors;
}

class AgendaExports : public ::testing::Test {
protected:
    // events is global, so clearing it here keeps entries from an earlier test out of this test's
    // comparisons.
    void SetUp() override { events.clear(); }
    void TearDown() override
    {
        // Closes anything a failed test left open, then pumps 20 ms so the close is processed
        // before the next test looks for windows.
        ZUVO_EXPORT_FN(closeAllWindows)();
        Pump(20ms);
    }

    // Runs the export; action runs on the panel once it is shown.
    void RunPanel(std::function<void(QWidget*)> action, const EditColorsColorStruct* colors = nullptr,
                  int32_t count = 0)
    {
        // The hook is armed before the call because the expected order, "panel" before "returned",
        // shows that the action runs while AgendaFunctions is still on the stack. The action must
        // close or leave the panel, or the call does not return.
        WhenWindowShown(QStringLiteral("Agenda"), [action](QWidget* panel) {
            events.push_back("panel");
            action(panel);
        });
        // The records and count are passed through as given. The theme array is the guarded one,
        // so a read past ten entries faults.
        ZUVO_EXPORT_FN(AgendaFunctions)(colors, count, GuardedThemeColors(), Callback);
        // Pushed only once the export has returned, so its position in events shows which steps
        // happened inside the call.
        events.push_back("returned");
    }
};

TEST_F(AgendaExports, StartUpWritesTheDefaults)
{
    // The nullptr callback and the false argument parse without exceptions. A malformed file gives
    // a discarded value, so is_object fails instead of the parse throwing.
    const nlohmann::json file = nlohmann::json::parse(ReadFile(Home().file(QStringLiteral("/savedPreferences.json"))).toStdString(),
                                                      nullptr, false);
    ASSERT_TRUE(file.is_object());
    EXPECT_EQ(file["name"], "Agenda Settings 1");
    EXPECT_EQ(file["shapeHeight"], 40);
    EXPECT_EQ(file["childrenChapters"]["customSettings"], false);
}

TEST_F(AgendaExports, WithNoColoursReadsExactlyTenThemeColoursAndEscapeCloses)
{
    ASSERT_NE(GuardedThemeColors(), nullptr);
    // With no records (nullptr, 0 by default), the only step is Escape. The expected list then
    // holds no "callback".
    RunPanel([](QWidget* panel) { PressKey(panel, Qt::Key_Escape); });
    EXPECT_EQ(events, (std::vector<std::string>{"panel", "returned"}));
    EXPECT_FALSE(PanelShown());
}

TEST_F(AgendaExports, BadArgumentsShowNothing)
{
    // One valid record. Each call below breaks exactly one argument: null theme colours, a
    // negative count, and null records with a positive count.
    const EditColorsColorStruct one{0xFF0000, 1, 1};
    auto fn = ZUVO_EXPORT_FN(AgendaFunctions);
    fn(&one, 1, nullptr, Callback);
    fn(&one, -1, GuardedThemeColors(), Callback);
    fn(nullptr, 2, GuardedThemeColors(), Callback);
    // Pumps so that a show the library had queued would appear before the check.
    Pump(20ms);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(events.empty());
}

TEST_F(AgendaExports, SettingsOpensTheWindowAndTheExportReturns)
{
    // Three records, and two of them share 0x83B446.
    const std::vector<EditColorsColorStruct> colors{{0x83B446, 1, 1}, {0xFFFFFF, 2, 4}, {0x83B446, 3, 2}};
    RunPanel([](QWidget* panel) { Button(panel, QStringLiteral("Settings"))->click(); }, colors.data(),
             static_cast<int32_t>(colors.size()));
    EXPECT_EQ(events, (std::vector<std::string>{"panel", "returned"}));
    // Settings closes the panel and lets the export return, while the settings window stays open
    // after it.
    EXPECT_FALSE(PanelShown());
    QWidget* settings = Window(QStringLiteral("Agenda Settings"));
    ASSERT_NE(settings, nullptr);
    // Save calls the host back, once.
    Button(settings, QStringLiteral("Save"))->click();
    // Processes the Save click, which closes the window and calls back.
    Pump();
    EXPECT_EQ(events, (std::vector<std::string>{"panel", "returned", "callback"}));
    EXPECT_EQ(Window(QStringLiteral("Agenda Settings")), nullptr);
}

TEST_F(AgendaExports, ClosingAllWindowsEndsThePanelAndTheSettingsWindowWithoutACallback)
{
    // Calling closeAllWindows from inside the modal loop ends the panel, and the export returns
    // without a callback.
    RunPanel([](QWidget*) { ZUVO_EXPORT_FN(closeAllWindows)(); });
    EXPECT_EQ(events, (std::vector<std::string>{"panel", "returned"}));
    // The second run leaves the settings window open after the export returns; the next line
    // checks this before closing everything.
    RunPanel([](QWidget* panel) { Button(panel, QStringLiteral("Settings"))->click(); });
    ASSERT_NE(Window(QStringLiteral("Agenda Settings")), nullptr);
    ZUVO_EXPORT_FN(closeAllWindows)();
    Pump();
    EXPECT_EQ(Window(QStringLiteral("Agenda Settings")), nullptr);
    // Counts across both runs: neither way of closing produced a callback.
    EXPECT_EQ(std::count(events.begin(), events.end(), "callback"), 0);
}

TEST_F(AgendaExports, ChapterButtonsRunTheBoundCommandOnceAfterClosing)
{
    // Both UTF-16 strings stay alive as locals while the library receives their c_str pointers.
    const std::u16string id = Utf16(QStringLiteral("btnAddAgendaChapter"));
    const std::u16string image = Utf16(QStringLiteral("AddChapter"));
    // 0 means the binding was accepted.
    ASSERT_EQ(ZUVO_EXPORT_FN(SetzuvoShortcutAction)(id.c_str(), AddChapter, image.c_str()), 0);
    RunPanel([](QWidget* panel) { Button(panel, QStringLiteral("Add Chapter"))->click(); });
    // "add chapter" lies between "panel" and "returned": the bound command ran inside the export's
    // call, after the panel had closed.
    EXPECT_EQ(events, (std::vector<std::string>{"panel", "add chapter", "returned"}));

    // Never bound: the panel closes, the missing action is logged.
    RunPanel([](QWidget* panel) { Button(panel, QStringLiteral("Demote"))->click(); });
    // Only the last entry is checked, because events still holds the first run's entries.
    EXPECT_EQ(events.back(), "returned");
    EXPECT_FALSE(PanelShown());
    // Writing to the log can lag behind the return, so the check is polled. "Demote" is never
    // bound in this process.
    EXPECT_TRUE(PumpUntil([] { return LocalLog().contains(QStringLiteral("Function NotFound : Demote")); }));
}

} // namespace
