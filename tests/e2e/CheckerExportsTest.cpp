// The presentation checker through the built library, as the macro code
// opens it.
#include "E2E.h"
#include "TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <vector>

using namespace zuvo::test;

namespace {

std::vector<int32_t> deletes; // the flags the notes' delete callback saw
// Set as the record's notesDelete. It stores each flag it receives and writes 1 and 0 through the
// two pointers.
void NotesDelete(int32_t* current, int32_t* max, VbaBool flag)
{
    deletes.push_back(flag);
    *current = 1;
    *max = 0;
    (void)current;
}

// Each call to ShowChecker or ShowMultiSelect opens its own window, so more than one window can
// carry this title. They are returned in VisibleWindows order.
std::vector<QWidget*> CheckerWindows()
{
    std::vector<QWidget*> windows;
    for (QWidget* window : VisibleWindows()) {
        if (window->windowTitle() == QStringLiteral("Checker"))
            windows.push_back(window);
    }
    return windows;
}

CheckerVBAModel Record()
{
    // Value-initialised, so every field not set below is zero.
    CheckerVBAModel r{};
    r.doubleWordsCount = 2;
    // The 3 and the 12 below show up in the labels "Remove Notes (3)" and "Delete Unused
    // Layouts(12)" that the first test checks.
    r.notesCount = 3;
    r.notesDelete = NotesDelete;
    r.unusedLayoutsCount = 12;
    r.minFontSize = 12.9f;
    r.maxFontSize = 40.2f;
    r.footerSize = 8;
    return r;
}

class CheckerExports : public ::testing::Test {
protected:
    // Starts the add-in once for the whole suite, before any test.
    static void SetUpTestSuite() { ASSERT_EQ(ZUVO_EXPORT_FN(InitializeAddin)(), 0); }
    void SetUp() override { deletes.clear(); }
    void TearDown() override
    {
        ZUVO_EXPORT_FN(closeAllWindows)();
        Pump(20ms);
    }
};

TEST_F(CheckerExports, EachCallOpensAFurtherWindowAndReturnsAtOnce)
{
    const CheckerVBAModel record = Record();
    // Both calls return 0 before any window exists, because the windows appear only once the event
    // loop runs; hence the PumpUntil.
    EXPECT_EQ(ZUVO_EXPORT_FN(ShowChecker)(&record), 0);
    EXPECT_EQ(ZUVO_EXPORT_FN(ShowMultiSelect)(&record), 0);
    ASSERT_TRUE(PumpUntil([] { return CheckerWindows().size() == 2; }));
    QStringList labels;
    for (QLabel* label : CheckerWindows().front()->findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("Remove Notes (3)")));
    EXPECT_TRUE(labels.contains(QStringLiteral("Delete Unused Layouts(12)")));
    EXPECT_TRUE(labels.contains(QStringLiteral("1/2")));

    ZUVO_EXPORT_FN(closeAllWindows)();
    EXPECT_TRUE(PumpUntil([] { return CheckerWindows().empty(); }));
}

TEST_F(CheckerExports, NullRecordShowsNothing)
{
    // A null record is refused with -1, and nothing is queued.
    EXPECT_EQ(ZUVO_EXPORT_FN(ShowChecker)(nullptr), -1);
    EXPECT_EQ(ZUVO_EXPORT_FN(ShowMultiSelect)(nullptr), -1);
    Pump(20ms);
    EXPECT_TRUE(CheckerWindows().empty());
}

TEST_F(CheckerExports, ReadsExactly244BytesAndNeverAgain)
{
    // The record ends where an unreadable page begins: a read past its 244
    // bytes faults.
    const long page = sysconf(_SC_PAGESIZE);
    // Maps two pages and makes the second unreadable, then places the record in the last 244 bytes
    // of the first.
    auto* pages = static_cast<unsigned char*>(
        mmap(nullptr, static_cast<std::size_t>(page) * 2, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(pages, MAP_FAILED);
    ASSERT_EQ(mprotect(pages + page, static_cast<std::size_t>(page), PROT_NONE), 0);
    unsigned char* at = pages + page - 244;
    const CheckerVBAModel record = Record();
    // Only 244 bytes of the record are copied into the guarded area.
    std::memcpy(at, &record, 244);

    EXPECT_EQ(ZUVO_EXPORT_FN(ShowChecker)(reinterpret_cast<const CheckerVBAModel*>(at)), 0);
    // The macro code reuses its memory at once: the window keeps its copy.
    std::memset(at, 0, 244);
    ASSERT_TRUE(PumpUntil([] { return CheckerWindows().size() == 1; }));
    QWidget* window = CheckerWindows().front();
    QToolButton* notesDeleteAll = nullptr;
    for (auto* button : window->findChildren<QToolButton*>()) {
        // The button is found by its accessible name; if several match, the last one wins.
        if (button->accessibleName() == QStringLiteral("Delete All: Remove Notes (3)"))
            notesDeleteAll = button;
    }
    ASSERT_NE(notesDeleteAll, nullptr);
    Click(notesDeleteAll);
    ASSERT_TRUE(PumpUntil([] { return deletes.size() == 1; }));
    // -1 is VBA's True, the value the delete-all button passes.
    EXPECT_EQ(deletes.front(), -1);
    // The window is still open here and reads only its own copy. The mapping is released at the
    // end of the test.
    munmap(pages, static_cast<std::size_t>(page) * 2);
}

} // namespace
