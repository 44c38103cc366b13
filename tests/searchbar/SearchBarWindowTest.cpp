// The search bar on the offscreen platform: opening over the program's main
// window, typing, the highlight, running a command, the no-match paths and
// closing, with the window's state read back.
#include "commands/SelectionContext.h"
#include "CommandsTestSupport.h"
#include "searchbar/CustomTextFieldStruct.h"
#include "platform/CustomZuvoWindow.h"
#include "commands/EnabledShortcutsModel.h"
#include "platform/HostWindows.h"
#include "searchbar/MultiSelectionState.h"
#include "searchbar/SearchBarItemUINew.h"
#include "searchbar/SearchBarItemsObservable.h"
#include "searchbar/SearchBarUIWithSearch.h"
#include "searchbar/SearchbarHelper.h"
#include "commands/ShortcutManager.h"
#include "platform/WindowManager.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

using namespace zuvo;
using namespace zuvo::test;

namespace {

::VbaBool Yes() { return -1; }

// One run of a registered action: its id, and whether the bar window still existed then. That
// tells whether the command ran before or after the bar closed.
struct Ran {
    QString id;
    bool barWasOpen = false;
};
// Shared by all tests and cleared in SearchBar::SetUp.
std::vector<Ran> ran;

void Record(const char* id)
{
    // The bar counts as open exactly when SearchbarWindow returns non-null at the moment the
    // action runs.
    ran.push_back({QString::fromLatin1(id), SearchbarHelper::SearchbarWindow() != nullptr});
}
void AlignInMatrix() { Record("btnAlignInMatrix"); }
void AlignAsCircle() { Record("btnAlignAsCircle"); }
void CustomPrompt() { Record("btnCustomPrompt"); }

// Written by RecommendMatrix. They hold how often the bar asked for recommendations, and whether
// its list was already filled when it asked.
int recommendationCalls = 0;
bool listBuiltBeforeCallback = false;
// Installed as vbaSetRecommendationsFunc in each SetUp. It records the call, then sets kind 2 to 0
// and kind 13 to 1 in EnabledShortcutsModel, which decides what the bar lists.
void RecommendMatrix()
{
    ++recommendationCalls;
    listBuiltBeforeCallback = !SearchbarHelper::LocalSearchBarItems().isEmpty();
    EnabledShortcutsModel::setEnabled(2, 0);
    EnabledShortcutsModel::setEnabled(13, 1);
}

// Runs once for the whole program. It registers the search bar hooks and ties three ids to the
// Record functions, so a run command shows up in ran.
class BarEnvironment : public CommandsEnvironment {
public:
    void SetUp() override
    {
        CommandsEnvironment::SetUp();
        SearchbarHelper::RegisterHooks();
        ShortcutManager::Initialize(Yes, Yes);
        ShortcutManager::SetShortcutAction(QStringLiteral("btnAlignInMatrix"), QStringLiteral("AlignMatrix"),
                                           AlignInMatrix);
        ShortcutManager::SetShortcutAction(QStringLiteral("btnAlignAsCircle"), QStringLiteral("missing"),
                                           AlignAsCircle);
        ShortcutManager::SetShortcutAction(QStringLiteral("btnCustomPrompt"), QString(), CustomPrompt);
    }
};
// gtest owns the environment. The pointer is kept only so the registration runs during static
// initialisation.
const auto* environment = ::testing::AddGlobalTestEnvironment(new BarEnvironment);

// The event log the tests read back. SearchBar and SearchField delete it in SetUp, so each test
// sees only its own lines.
QString EventsFile()
{
    return StaticHelper::UserDataPath() + QStringLiteral("/events.txt");
}

QStringList EventLines()
{
    QFile file(EventsFile());
    // A file that does not exist yet reads as no lines.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Empty lines are dropped, so counting lines counts logged events.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The presentation program's main window, active.
struct Program {
    QMainWindow window;
    // Owned by the window once set as its central widget. The formatting test focuses it to see
    // where keys go back after the bar.
    QWidget* slide = new QWidget;

    Program()
    {
        window.setWindowTitle(QStringLiteral("Presentation1"));
        slide->setFocusPolicy(Qt::StrongFocus);
        window.setCentralWidget(slide);
        // A fixed frame that the bar's centre is compared against.
        window.setGeometry(120, 90, 800, 600);
        window.show();
        window.activateWindow();
        // The bar tests assume the program holds focus before the bar opens.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

class SearchBar : public ::testing::Test {
protected:
    // Runs after the fixture's Program is constructed, so the main window is already active here.
    void SetUp() override
    {
        ran.clear();
        recommendationCalls = 0;
        // Each test gets the recording callback unless it replaces it before Open.
        SearchbarHelper::vbaSetRecommendationsFunc = RecommendMatrix;
        QFile::remove(EventsFile());
    }

    void TearDown() override
    {
        // Closes any bar a test left open and turns these enabled kinds back off, so the next
        // test's list starts from the same kinds.
        SearchbarHelper::CloseSearchBar();
        SearchbarHelper::vbaSetRecommendationsFunc = nullptr;
        for (qint32 kind : {0, 1, 2, 3, 4, 18})
            EnabledShortcutsModel::setEnabled(kind, 0);
        // Lets queued events, such as a command run after the bar closed, finish before the next
        // test.
        Pump(10ms);
    }

    // Opens the bar and waits until it is the key window.
    void Open()
    {
        // Typing is only sent once the bar is the focus window and its field has focus; until then
        // keys would reach the program's slide.
        SearchbarHelper::ShowSearchBar();
        ASSERT_NE(Bar(), nullptr);
        ASSERT_TRUE(PumpUntil([this] { return QGuiApplication::focusWindow() == Bar()->windowHandle(); }));
        ASSERT_TRUE(PumpUntil([this] { return Field()->hasFocus(); }));
    }

    // Null while no bar is open, so View and Field may only be used after Open.
    CustomZuvoWindow* Bar() const { return SearchbarHelper::SearchbarWindow(); }
    SearchBarUIWithSearch* View() const { return Bar()->findChild<SearchBarUIWithSearch*>(); }
    QPlainTextEdit* Field() const { return View()->textField()->theTextView(); }

    // The ids of the shown items in their shown order, read from the observable rather than from
    // the widget.
    QStringList Rows() const
    {
        QStringList ids;
        for (const RibbonItemRef& item : SearchbarHelper::searchBarItemsObservable().SearchBarItems())
            ids.append(item->ID);
        return ids;
    }
    // Empty while nothing is highlighted.
    QString Hovered() const { return View()->hoveredItem() ? View()->hoveredItem()->ID : QString(); }
    // The row the view draws highlighted.
    int SelectedRow() const
    {
        const QModelIndexList selected = View()->listView()->selectionModel()->selectedIndexes();
        // Gives -1 when no row, or more than one row, is selected.
        return selected.size() == 1 ? selected.first().row() : -1;
    }

    void Type(const QString& text) { QTest::keyClicks(Field(), text); }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(Field(), key, modifiers); }

    Program program;
};

TEST_F(SearchBar, OpensCentredOnTheMainWindowWithTheListOfTheReportedContext)
{
    Open();
    // The callback ran once, before the list was built, so the list reflects the kinds it set.
    EXPECT_EQ(recommendationCalls, 1);
    EXPECT_FALSE(listBuiltBeforeCallback);
    EXPECT_TRUE(Bar()->isVisible());
    EXPECT_EQ(Bar()->size(), QSize(500, 300));
    EXPECT_TRUE(Bar()->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(WindowManager::shared().windowCount(), 0) << "the bar is no tool window";
    // The bar's centre may be a pixel off the window's, as frame centres are whole pixels.
    const QPoint centre = program.window.frameGeometry().center();
    const QPoint barCentre = Bar()->frameGeometry().center();
    EXPECT_LE(std::abs(centre.x() - barCentre.x()), 1);
    EXPECT_LE(std::abs(centre.y() - barCentre.y()), 1);

    // The shown list is the built list, the index one entry per command.
    const QList<RibbonItemRef>& built = SearchbarHelper::LocalSearchBarItems();
    // With no text typed, the shown items are the built list. The index holds one entry per built
    // item in the same order, each entry's value being that item.
    EXPECT_EQ(SearchbarHelper::searchBarItemsObservable().SearchBarItems(), built);
    ASSERT_EQ(SearchbarHelper::indexItems().size(), static_cast<std::size_t>(built.size()));
    for (qsizetype i = 0; i < built.size(); ++i)
        EXPECT_EQ(SearchbarHelper::indexItems()[static_cast<std::size_t>(i)].value, built[i]);
    // With the kinds RecommendMatrix sets, these two commands lead the list.
    EXPECT_EQ(Rows().mid(0, 2), (QStringList{"btnAlignInMatrix", "btnAlignAsCircle"}));
    // Nothing highlighted yet.
    EXPECT_EQ(Hovered(), QString());
    EXPECT_EQ(SelectedRow(), -1);
}

TEST_F(SearchBar, OpeningAgainClosesTheOpenBarFirst)
{
    Open();
    // QPointer turns null if the first window is deleted, so the check accepts either deleting or
    // hiding it.
    QPointer<CustomZuvoWindow> first = Bar();
    const qsizetype rows = Rows().size();
    Open();
    EXPECT_NE(Bar(), first.data());
    EXPECT_TRUE(first.isNull() || !first->isVisible());
    EXPECT_EQ(Rows().size(), rows);
    EXPECT_EQ(SearchbarHelper::indexItems().size(), static_cast<std::size_t>(rows));
    // Counts the visible top-level widgets named zuvoSearchBar, which must come to exactly one.
    int bars = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        bars += widget->objectName() == QLatin1String("zuvoSearchBar") && widget->isVisible();
    EXPECT_EQ(bars, 1);
    // Each Open asks for recommendations again.
    EXPECT_EQ(recommendationCalls, 2);
}

TEST_F(SearchBar, WithoutARequestItOpensWithTheContextReportedLast)
{
    // No callback: the list follows the kinds as they were last set, here kind 15 set to 1.
    SearchbarHelper::vbaSetRecommendationsFunc = nullptr;
    EnabledShortcutsModel::setEnabled(15, 1); // nothing selected
    Open();
    EXPECT_EQ(Rows().first(), QStringLiteral("btnReferAFriend"));
    EXPECT_FALSE(Rows().contains(QStringLiteral("btnCopyPaste")));
}

TEST_F(SearchBar, MultiSelectionModeOfTheMainWindowsPresentation)
{
    // Multi-selection is looked up by MainWindowTitle, and Presentation1 is the Program window's
    // title.
    ShortcutManager::MainWindowTitle = QStringLiteral("Presentation1");
    MultiSelectionState::isMultiSelectEnabledDictionary.insert(QStringLiteral("Presentation1"), true);
    Open();
    EXPECT_TRUE(SearchbarHelper::isEnabled);
    EXPECT_EQ(Rows().size(), 19);
    EXPECT_TRUE(Rows().contains(QStringLiteral("btnDeactivateMultiSelection")));
    SearchbarHelper::CloseSearchBar();

    // Another presentation's window: mode off.
    ShortcutManager::MainWindowTitle = QStringLiteral("Presentation2");
    Open();
    EXPECT_FALSE(SearchbarHelper::isEnabled);
    EXPECT_GT(Rows().size(), 19);
    // Cleared so the entry does not carry over to later tests.
    MultiSelectionState::isMultiSelectEnabledDictionary.clear();
}

TEST_F(SearchBar, ReturnClosesTheBarThenRunsTheFirstCommand)
{
    Open();
    // Return closes the bar at once, which empties the shown list and the index.
    Press(Qt::Key_Return);
    EXPECT_EQ(Bar(), nullptr);
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_TRUE(SearchbarHelper::indexItems().empty());
    EXPECT_TRUE(ran.empty()) << "the command runs on a later pass";
    // The command runs on a later event-loop pass, after the bar is gone, so it sees no bar.
    ASSERT_TRUE(PumpUntil([] { return !ran.empty(); }));
    EXPECT_EQ(ran.front().id, QStringLiteral("btnAlignInMatrix"));
    EXPECT_FALSE(ran.front().barWasOpen);
    // Running a command makes its id SelectionContext's last used one.
    EXPECT_EQ(SelectionContext::lastUsed(), QStringLiteral("btnAlignInMatrix"));
    EXPECT_TRUE(EventLines().contains(QStringLiteral("from searchbar ui: 36")));
    EXPECT_TRUE(EventLines().contains(QStringLiteral("Text field struct error: 36")));
}

TEST_F(SearchBar, ReturnOnAnEmptyListRunsNothingAndKeepsTheBarOpen)
{
    Open();
    // Empties the shown list without typing, so the view stays in list mode with no rows.
    SearchbarHelper::searchBarItemsObservable().setSearchBarItems({});
    ASSERT_FALSE(View()->isError()) << "still in list mode";
    Press(Qt::Key_Return);
    EXPECT_EQ(View()->textObservable()->text(), QString()) << "the key was consumed";
    // Return is logged exactly once, and even after the pump no command runs and the bar stays.
    EXPECT_EQ(EventLines().count(QStringLiteral("from searchbar ui: 36")), 1);
    Pump(20ms);
    EXPECT_TRUE(ran.empty());
    ASSERT_NE(Bar(), nullptr);
    EXPECT_TRUE(Bar()->isVisible());
}

TEST_F(SearchBar, AFormattingCommandPickedInTheBarTypesItsShortcutIntoTheProgram)
{
    int bold = 0;
    // The program window's Ctrl+B action counts how often the program receives that shortcut.
    auto* action = new QAction(&program.window);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    program.window.addAction(action);
    QObject::connect(action, &QAction::triggered, [&bold] { ++bold; });
    program.slide->setFocus();
    // Text selected: the formatting commands are offered.
    SearchbarHelper::vbaSetRecommendationsFunc = [] { EnabledShortcutsModel::setEnabled(2, 1); };
    Open();
    Type(QStringLiteral("bold"));
    ASSERT_EQ(Hovered(), QStringLiteral("btnBold"));
    // Picking btnBold makes the program receive Ctrl+B after the bar closes. The extra pump lets a
    // second delivery show up, and the count must stay 1.
    Press(Qt::Key_Return);
    EXPECT_TRUE(PumpUntil([&bold] { return bold > 0; }));
    Pump(20ms);
    EXPECT_EQ(bold, 1);
    // The program has the keys back.
    EXPECT_EQ(QApplication::activeWindow(), &program.window);
    EXPECT_EQ(QApplication::focusWidget(), program.slide);
}

TEST_F(SearchBar, TypedWordsRankTheCommandsAndHighlightTheBest)
{
    Open();
    // Each key re-runs the search. After "align", every shown name contains align, and row 0 is
    // both hovered and selected.
    Type(QStringLiteral("align"));
    EXPECT_EQ(View()->textObservable()->text(), QStringLiteral("align"));
    ASSERT_GE(Rows().size(), 3);
    EXPECT_EQ(Rows().first(), QStringLiteral("btnAlignInMatrix"));
    for (const RibbonItemRef& item : SearchbarHelper::searchBarItemsObservable().SearchBarItems())
        EXPECT_TRUE(item->Name.toLower().contains(QStringLiteral("align"))) << item->ID.toStdString();
    EXPECT_EQ(Hovered(), QStringLiteral("btnAlignInMatrix"));
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_TRUE(EventLines().contains(QStringLiteral("Text field struct super.keydown: 0")));

    // "a x" ranks the shortcut A X first.
    Field()->clear();
    Type(QStringLiteral("ax"));
    EXPECT_EQ(Rows().first(), QStringLiteral("btnAlignInMatrix"));

    // Down, then Return runs the second.
    Field()->clear();
    Type(QStringLiteral("align"));
    Press(Qt::Key_Down);
    // Down moves the highlight from row 0 to row 1, and Return then runs that row's command.
    EXPECT_EQ(Hovered(), Rows().at(1));
    Press(Qt::Key_Return);
    ASSERT_TRUE(PumpUntil([] { return !ran.empty(); }));
    EXPECT_EQ(ran.front().id, QStringLiteral("btnAlignAsCircle"));
}

TEST_F(SearchBar, ArrowsMoveTheHighlightWithoutWrappingAround)
{
    Open();
    // Before any move nothing is highlighted, so the first Down lands on row 0 rather than row 1.
    Press(Qt::Key_Down);
    EXPECT_EQ(Hovered(), Rows().first()) << "the first Down highlights the first row";
    SearchbarHelper::CloseSearchBar();
    // Reopened so that nothing is highlighted again before testing Up.
    Open();
    Press(Qt::Key_Up);
    EXPECT_EQ(Hovered(), Rows().first()) << "so does the first Up";
    // Up on row 0 stays there and does not wrap to the last row.
    Press(Qt::Key_Up);
    EXPECT_EQ(Hovered(), Rows().first());

    Type(QStringLiteral("matrix"));
    const QStringList rows = Rows();
    ASSERT_GE(rows.size(), 2);
    // Two more Downs than there are rows: the highlight stops on the last row.
    for (int i = 0; i < rows.size() + 2; ++i)
        Press(Qt::Key_Down);
    EXPECT_EQ(Hovered(), rows.last());
    EXPECT_EQ(SelectedRow(), rows.size() - 1);
    Press(Qt::Key_Up);
    EXPECT_EQ(Hovered(), rows.at(rows.size() - 2));
    // The ui: 125 lines count the Down presses: one at the start plus rows + 2 here. The ui: 126
    // lines count the three Up presses.
    EXPECT_EQ(EventLines().count(QStringLiteral("from searchbar ui: 125")), 1 + rows.size() + 2);
    EXPECT_EQ(EventLines().count(QStringLiteral("from searchbar ui: 126")), 3);
}

TEST_F(SearchBar, AKeyboardMoveBringsTheRowToTheTopATextChangeToTheStart)
{
    Open();
    QScrollBar* scroll = View()->listView()->verticalScrollBar();
    // Twenty Downs highlight row 19. A keyboard move sets scrollToView and scrolls that row to the
    // top of the viewport.
    for (int i = 0; i < 20; ++i)
        Press(Qt::Key_Down);
    Pump(10ms);
    EXPECT_TRUE(View()->scrollToView());
    EXPECT_GT(scroll->value(), 0);
    const QRect highlighted = View()->listView()->visualRect(View()->listView()->model()->index(20 - 1, 0));
    EXPECT_EQ(highlighted.top(), 0);

    // A text change scrolls back to the start, replaces the scroll view id and highlights row 0.
    const QUuid before = View()->scrollViewId();
    Type(QStringLiteral("a"));
    EXPECT_EQ(scroll->value(), 0);
    EXPECT_NE(View()->scrollViewId(), before);
    EXPECT_EQ(SelectedRow(), 0);
}

TEST_F(SearchBar, ThePointerHighlightsARowOnlyWhenItReallyMoves)
{
    Open();
    QListView* list = View()->listView();
    QWidget* viewport = list->viewport();
    auto moveTo = [&](int row, QPoint nudge = {}) {
        const QPoint at = list->visualRect(list->model()->index(row, 0)).center() + nudge;
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    };
    // The first report only records where the pointer is.
    SearchBarItemUINew::lastMouseLocation.reset();
    moveTo(2);
    EXPECT_EQ(Hovered(), QString());
    moveTo(3);
    EXPECT_EQ(Hovered(), Rows().at(3));
    EXPECT_EQ(SelectedRow(), 3);

    // A keyboard move, then the pointer: the highlight follows it, nothing scrolls.
    for (int i = 0; i < 15; ++i)
        Press(Qt::Key_Down);
    const int scrolled = list->verticalScrollBar()->value();
    EXPECT_TRUE(View()->scrollToView());
    // A pointer move after the keyboard move clears scrollToView, so the list keeps its scroll
    // position.
    moveTo(15, QPoint(1, 0));
    EXPECT_EQ(Hovered(), Rows().at(15));
    EXPECT_FALSE(View()->scrollToView());
    EXPECT_EQ(list->verticalScrollBar()->value(), scrolled);

    // Leaving every row keeps the highlight.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(viewport, &leave);
    EXPECT_EQ(Hovered(), Rows().at(15));
}

TEST_F(SearchBar, AClickedRowClosesTheBarThenRunsItsCommand)
{
    Open();
    QListView* list = View()->listView();
    // Found by id, because its position depends on the recommended kinds.
    const int row = static_cast<int>(Rows().indexOf(QStringLiteral("btnAlignAsCircle")));
    ASSERT_GE(row, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(list->model()->index(row, 0)).center());
    // Like Return, a click closes the bar at once, and the command runs on a later pass.
    EXPECT_EQ(Bar(), nullptr);
    ASSERT_TRUE(PumpUntil([] { return !ran.empty(); }));
    EXPECT_EQ(ran.front().id, QStringLiteral("btnAlignAsCircle"));
    EXPECT_FALSE(ran.front().barWasOpen);
}

TEST_F(SearchBar, EscapeAndAnotherKeyWindowCloseIt)
{
    Open();
    // Escape closes the bar without running anything.
    Press(Qt::Key_Escape);
    EXPECT_EQ(Bar(), nullptr);
    EXPECT_TRUE(EventLines().contains(QStringLiteral("from searchbar ui: 53")));
    EXPECT_TRUE(ran.empty());

    Open();
    QPointer<CustomZuvoWindow> bar = Bar();
    // Activating the program window takes the keys from the bar. The bar then closes on a later
    // pass, hence PumpUntil.
    program.window.activateWindow();
    EXPECT_TRUE(PumpUntil([] { return SearchbarHelper::SearchbarWindow() == nullptr; }));
    EXPECT_TRUE(bar.isNull() || !bar->isVisible());
    EXPECT_TRUE(Rows().isEmpty());

    // Closing again is harmless.
    SearchbarHelper::CloseSearchBar();
    EXPECT_EQ(Bar(), nullptr);
}

TEST_F(SearchBar, TabAndKeypadEnterRunNothing)
{
    Open();
    // The owner takes Tab: nothing is typed, and only the field's error line is logged, not the ui
    // line.
    Press(Qt::Key_Tab);
    EXPECT_NE(Bar(), nullptr);
    EXPECT_EQ(View()->textObservable()->text(), QString());
    EXPECT_TRUE(EventLines().contains(QStringLiteral("Text field struct error: 48")));
    EXPECT_FALSE(EventLines().contains(QStringLiteral("from searchbar ui: 48")));

    // Keypad Enter goes on to the text view's own key handling and, unlike Return, runs no
    // command.
    Press(Qt::Key_Enter, Qt::KeypadModifier);
    Pump(20ms);
    EXPECT_NE(Bar(), nullptr);
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(EventLines().contains(QStringLiteral("Text field struct super.keydown: 76")));
}

TEST_F(SearchBar, ModifiersAreNamedInTheTextAndOtherwiseIgnored)
{
    Open();
    // Command held with Down: its name is typed first, which searches.
    Press(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(View()->textObservable()->text(), QStringLiteral("⌘+"));
    ASSERT_GE(Rows().size(), 2);
    for (const RibbonItemRef& item : SearchbarHelper::searchBarItemsObservable().SearchBarItems())
        EXPECT_TRUE(item->UserReadableString.contains(QStringLiteral("⌘"))) << item->ID.toStdString();
    // Every row's shortcut text contains ⌘. The Down held with Command moved the highlight from
    // row 0 to row 1.
    EXPECT_EQ(Hovered(), Rows().at(1));
}

TEST_F(SearchBar, TextThatMatchesNothingIsLoggedAsARequest)
{
    Open();
    // No row matches, so the view shows its message list with errorItem in place of the rows.
    Type(QStringLiteral("zqzq"));
    EXPECT_TRUE(View()->isError());
    EXPECT_FALSE(View()->isGenAI());
    auto* message = View()->findChild<QListWidget*>();
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->item(0)->text(), SearchBarUIWithSearch::errorItem);
    EXPECT_FALSE(View()->listView()->isVisible());

    // Return in error mode closes the bar and logs the text as a requested feature. No list-mode
    // Return line is written and no command runs.
    Press(Qt::Key_Return);
    EXPECT_EQ(Bar(), nullptr);
    EXPECT_TRUE(LogSoFar().contains(
        QStringLiteral("[]: \n\tSearchBar:\r\n\tRequested Feature: zqzq\r\n\tSelected Item: Item Not Found!")));
    EXPECT_FALSE(EventLines().contains(QStringLiteral("from searchbar ui: 36")));
    Pump(20ms);
    EXPECT_TRUE(ran.empty());
}

TEST_F(SearchBar, WithTextSelectedAnUnmatchedTextBecomesAPrompt)
{
    // With kind 2 set, an unmatched text enters Gen AI mode instead of the error message.
    SearchbarHelper::vbaSetRecommendationsFunc = [] { EnabledShortcutsModel::setEnabled(2, 1); };
    Open();
    Type(QStringLiteral("qzq"));
    EXPECT_TRUE(View()->isGenAI());
    auto* message = View()->findChild<QListWidget*>();
    EXPECT_EQ(message->item(0)->text(), QStringLiteral("Gen AI Mode"));
    // The mode stays once entered.
    EnabledShortcutsModel::setEnabled(2, 0);
    Type(QStringLiteral("z"));
    EXPECT_TRUE(View()->isGenAI());

    Type(QStringLiteral(" make it shorter"));
    // Return sends the whole field text as the prompt. Unlike list commands, btnCustomPrompt runs
    // at once, while the bar is still open.
    Press(Qt::Key_Return);
    EXPECT_EQ(Bar(), nullptr);
    EXPECT_EQ(SearchbarHelper::gptPrompt(), QStringLiteral("qzqz make it shorter"));
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran.front().id, QStringLiteral("btnCustomPrompt"));
    EXPECT_TRUE(ran.front().barWasOpen) << "the prompt's command runs before the bar closes";
    EXPECT_TRUE(LogSoFar().contains(
        QStringLiteral("[]: \n\tSearchBar:\r\n\tRequested Feature : GEN AI\r\n\tPrompt: qzqz make it shorter")));
}

// Only a plain space separates the words of a query: a no-break space (as
// pasted from a document) is part of the word, and the search, the request
// log and the prompt all get the text as it is in the field.
TEST_F(SearchBar, ANoBreakSpaceReachesTheSearchTheLogAndThePromptAsTyped)
{
    // The same words joined by a plain space and by U+00A0. Only the first finds rows.
    const QString plain = QStringLiteral("insert textbox");
    const QString typed = QStringLiteral("insert") + QChar(0x00A0) + QStringLiteral("textbox");
    Open();
    Field()->insertPlainText(plain);
    EXPECT_FALSE(Rows().isEmpty()) << "the words with a plain space find commands";
    Field()->clear();
    Field()->insertPlainText(typed);
    EXPECT_EQ(View()->textObservable()->text(), typed);
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_TRUE(View()->isError());
    Press(Qt::Key_Return);
    EXPECT_EQ(Bar(), nullptr);
    EXPECT_TRUE(LogSoFar().contains(QStringLiteral("Requested Feature: ") + typed + QStringLiteral("\r\n")));

    // Second round with kind 2 set: the prompt and its log line get the no-break-space text
    // unchanged.
    SearchbarHelper::vbaSetRecommendationsFunc = [] { EnabledShortcutsModel::setEnabled(2, 1); };
    Open();
    Field()->insertPlainText(typed);
    EXPECT_TRUE(View()->isGenAI());
    Press(Qt::Key_Return);
    EXPECT_EQ(SearchbarHelper::gptPrompt(), typed);
    EXPECT_TRUE(LogSoFar().contains(QStringLiteral("Prompt: ") + typed));
}

TEST_F(SearchBar, EditingBackToAMatchBringsTheListBack)
{
    Open();
    const qsizetype all = Rows().size();
    Type(QStringLiteral("zq"));
    EXPECT_TRUE(View()->isError());
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Backspace);
    EXPECT_FALSE(View()->isError());
    EXPECT_EQ(Rows().size(), all) << "a blank text shows the whole list";
    EXPECT_EQ(Rows().first(), QStringLiteral("btnAlignInMatrix"));
    EXPECT_EQ(Hovered(), Rows().first());
    EXPECT_TRUE(View()->listView()->isVisible());
}

TEST_F(SearchBar, RowsShowNameShortcutAndPictureWhenItLoads)
{
    Open();
    // Each row's display role holds the command name and its accessible description the shortcut
    // text.
    QAbstractItemModel* model = View()->listView()->model();
    const int circle = static_cast<int>(Rows().indexOf(QStringLiteral("btnAlignAsCircle")));
    ASSERT_GE(circle, 0);
    EXPECT_EQ(model->data(model->index(circle, 0), Qt::DisplayRole).toString(), QStringLiteral("Align Central"));
    EXPECT_EQ(model->data(model->index(circle, 0), Qt::AccessibleDescriptionRole).toString(), QStringLiteral("AZ"));
    // Its image name names no file: no picture.
    EXPECT_FALSE(model->data(model->index(circle, 0), Qt::DecorationRole).isValid());
    auto* rows = qobject_cast<SearchBarItemsModel*>(model);
    ASSERT_NE(rows, nullptr);
    // A name with parent-directory parts gives a null picture.
    EXPECT_TRUE(rows->picture(QStringLiteral("../../../etc/passwd")).isNull());
}

TEST(SearchBarPlacement, WithoutAMainWindowItIsCentredOnTheScreen)
{
    // Runs without Program, so once pending closes are pumped there is no main window. The bar
    // then centres on the primary screen's available area.
    Pump(10ms);
    ASSERT_EQ(HostWindows::MainWindow(), nullptr);
    SearchbarHelper::ShowSearchBar();
    ASSERT_NE(SearchbarHelper::SearchbarWindow(), nullptr);
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    const QPoint barCentre = SearchbarHelper::SearchbarWindow()->frameGeometry().center();
    EXPECT_LE(std::abs(centre.x() - barCentre.x()), 1);
    EXPECT_LE(std::abs(centre.y() - barCentre.y()), 1);
    SearchbarHelper::CloseSearchBar();
}

// The search field on its own.
class SearchField : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::remove(EventsFile());
        // The callback decides for each key event whether the owner takes it. A taken key never
        // reaches the text.
        field = new CustomTextFieldStruct(&text, [this](const QKeyEvent& event) { return consume(event); });
        window.resize(300, 40);
        field->setParent(&window);
        field->setGeometry(0, 0, 300, 20);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Events are sent to this inner text view, so it gets the focus.
        view()->setFocus();
    }

    QPlainTextEdit* view() const { return field->theTextView(); }
    void send(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& chars = {})
    {
        QKeyEvent event(type, key, modifiers, chars);
        QApplication::sendEvent(view(), &event);
    }

    bool consume(const QKeyEvent& event)
    {
        ++offered;
        return consumeModifiers ? true : event.key() == Qt::Key_Up;
    }

    TextObservable text;
    QWidget window;
    CustomTextFieldStruct* field = nullptr;
    int offered = 0;
    bool consumeModifiers = false;
};

TEST_F(SearchField, TypesUsLettersAndFollowsTheTextIntoTheObservable)
{
    // A plain letter goes through the base key handling and is copied into text. The owner is
    // offered it once.
    send(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_EQ(view()->toPlainText(), QStringLiteral("a"));
    EXPECT_EQ(text.text(), QStringLiteral("a"));
    EXPECT_EQ(EventLines(), QStringList{"Text field struct super.keydown: 0"});
    EXPECT_EQ(offered, 1);
}

TEST_F(SearchField, ALetterKeyOfAnotherLayoutTypesItsUsLetterAtTheEnd)
{
    // The cursor is at the start, yet the letter still lands at the end.
    view()->setPlainText(QStringLiteral("xy"));
    view()->moveCursor(QTextCursor::Start);
    // Key A with the text ф types the US letter a, through the change-text path rather than the
    // base handling.
    send(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("ф"));
    EXPECT_EQ(view()->toPlainText(), QStringLiteral("xya"));
    EXPECT_EQ(text.text(), QStringLiteral("xya"));
    EXPECT_EQ(EventLines(), QStringList{"Text field struct change text: 0"});

    // A key without a table entry types its character.
    send(QEvent::KeyPress, Qt::Key_2, Qt::NoModifier, QStringLiteral("é"));
    EXPECT_EQ(text.text(), QStringLiteral("xyaé"));
    // Each change-text line carries a number after the colon; there are two lines in all.
    EXPECT_EQ(EventLines().last(), QStringLiteral("Text field struct change text: 19"));
    EXPECT_EQ(EventLines().size(), 2);
}

TEST_F(SearchField, OptionAndALetterTypeTheShortcutText)
{
    // Alt is named Option, and S held with it types its US letter s instead of ß.
    send(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    send(QEvent::KeyPress, Qt::Key_S, Qt::AltModifier, QStringLiteral("ß"));
    send(QEvent::KeyRelease, Qt::Key_S, Qt::AltModifier, QStringLiteral("ß"));
    send(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(text.text(), QStringLiteral("Option+s"));
}

TEST_F(SearchField, OnlyANewlyPressedModifierAddsItsName)
{
    // Control is named ⌘, Shift Shft and Meta CTRL, each followed by +.
    send(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(text.text(), QStringLiteral("⌘+"));
    send(QEvent::KeyPress, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(text.text(), QStringLiteral("⌘+Shft+"));
    // Held down (auto-repeat), then released: nothing more.
    send(QEvent::KeyPress, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
    send(QEvent::KeyRelease, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
    send(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(text.text(), QStringLiteral("⌘+Shft+"));
    // Pressed anew, it counts again; Caps Lock names nothing.
    send(QEvent::KeyPress, Qt::Key_Meta, Qt::MetaModifier);
    send(QEvent::KeyPress, Qt::Key_CapsLock, Qt::MetaModifier);
    EXPECT_EQ(text.text(), QStringLiteral("⌘+Shft+CTRL+"));
    EXPECT_TRUE(EventLines().isEmpty()) << "modifier changes write no line";
}

TEST_F(SearchField, KeysTheOwnerTakesNeverReachTheText)
{
    view()->setPlainText(QStringLiteral("abc"));
    // The owner takes Up, so the text stays as it was and only the error line is logged.
    send(QEvent::KeyPress, Qt::Key_Up);
    EXPECT_EQ(view()->toPlainText(), QStringLiteral("abc"));
    EXPECT_EQ(EventLines(), QStringList{"Text field struct error: 126"});

    // With every key taken, a newly pressed Shift adds no name either.
    consumeModifiers = true;
    send(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(view()->toPlainText(), QStringLiteral("abc"));
}

TEST_F(SearchField, TheObservableDoesNotWriteBackIntoTheField)
{
    // Text flows only from field to observable: setting the observable leaves the field empty.
    text.setText(QStringLiteral("from outside"));
    EXPECT_EQ(view()->toPlainText(), QString());
}

} // namespace
