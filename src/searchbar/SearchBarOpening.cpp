// Opening and closing the search bar, and its window.
#include "searchbar/CustomTextFieldStruct.h"
#include "platform/CustomZuvoWindow.h"
#include "platform/HostWindows.h"
#include "searchbar/MultiSelectionState.h"
#include "searchbar/SearchBarItemsObservable.h"
#include "searchbar/SearchBarUIWithSearch.h"
#include "searchbar/SearchbarHelper.h"
#include "commands/SearchBarHooks.h"
#include "commands/ShortcutManager.h"
#include "core/Check.h"
#include "platform/WindowManager.h"
#include "platform/WindowPlacement.h"
#include "platform/WindowStyle.h"

#include <QGuiApplication>
#include <QPointer>
#include <QVBoxLayout>
#include <QWindow>

namespace zuvo {

namespace {

// The open bar, main thread only.
struct BarState {
    // The open bar's window, and the observer that closes the bar when that
    // window stops being the key window.
    WindowRef barWindow;
    QMetaObject::Connection resignObserver;
    bool barWasKey = false;
    // The window that had the keys when the bar opened. A bar closed while
    // it still has them hands them back, as a panel does: the command picked
    // in the bar acts on that window, and the program's shortcuts answer the
    // keys that the formatting commands send it.
    QPointer<QWindow> keyBeforeBar;
};

BarState& Bar()
{
    ZUVO_ASSERT_MAIN_THREAD();
    static BarState state;
    return state;
}

void SearchBar_DidResignMain()
{
    SearchbarHelper::CloseSearchBar();
}

void GiveKeysBack(QWindow* window)
{
    if (window == nullptr || !window->isVisible())
        window = HostWindows::MainWindow();
    if (window == nullptr)
        return;
    if (QWidget* widget = HostWindows::WidgetOf(window))
        widget->activateWindow();
    else
        window->requestActivate();
}

} // namespace

CustomZuvoWindow* SearchbarHelper::SearchbarWindow()
{
    return Bar().barWindow.data();
}

void SearchbarHelper::RegisterHooks()
{
    SearchBarHooks::Set([] { ShowSearchBar(); }, [] { CloseSearchBar(); });
}

void SearchbarHelper::ShowSearchBar()
{
    // A command picked in this bar closes it through the registry's hook.
    RegisterHooks();

    // A bar opened over an open bar gives the keys back to the window the
    // first one took them from; neither closing below hands them over.
    QWindow* key = HostWindows::KeyWindow();
    const QPointer<QWindow> giveBackTo =
        (Bar().barWindow && Bar().barWindow->windowHandle() == key) ? Bar().keyBeforeBar : QPointer<QWindow>(key);
    Bar().keyBeforeBar = nullptr;

    // One bar at a time: its rows are never listed twice and no window is
    // left behind.
    CloseSearchBar();

    // The macro code reports the selection through setEnabled inside this
    // call; without a request the context reported last stands.
    if (vbaSetRecommendationsFunc != nullptr)
        vbaSetRecommendationsFunc();
    // The request may have opened a bar itself.
    Bar().keyBeforeBar = nullptr;
    CloseSearchBar();

    isEnabled = MultiSelectionState::IsEnabled(ShortcutManager::MainWindowTitle);
    localSearchBarItems = BuildSearchBarList(StaticHelper::SearchBarItems, CurrentContext(isEnabled));
    createIndex(localSearchBarItems);
    searchBarItemsObservable().setSearchBarItems(localSearchBarItems);

    // A borderless window, drawn by its content, never in the window list.
    WindowRef window = MakeWindowRef(new CustomZuvoWindow(fullSizeContentView));
    window->setObjectName(QStringLiteral("zuvoSearchBar"));
    window->setAccessibleName(QStringLiteral("Search bar"));
    window->setAttribute(Qt::WA_TranslucentBackground);
    window->setMovableByWindowBackground(false);
    auto* content = new SearchBarUIWithSearch(&searchBarItemsObservable());
    auto* layout = new QVBoxLayout(window.data());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(content);
    window->adjustSize();

    WindowPlacement::CenterInWindow(window.data(), HostWindows::MainWindow());
    window->show();
    window->raise();
    window->activateWindow();
    content->textField()->setFocus();
    Bar().barWindow = window;
    Bar().keyBeforeBar = giveBackTo;

    Bar().barWasKey = QGuiApplication::focusWindow() != nullptr && QGuiApplication::focusWindow() == window->windowHandle();
    Bar().resignObserver = QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, window.data(),
                                      [bar = window.data()](QWindow* focus) {
                                          if (focus != nullptr && focus == bar->windowHandle()) {
                                              Bar().barWasKey = true;
                                              return;
                                          }
                                          if (Bar().barWasKey)
                                              SearchBar_DidResignMain();
                                      });
}

void SearchbarHelper::CloseSearchBar()
{
    if (Bar().resignObserver) {
        QObject::disconnect(Bar().resignObserver);
        Bar().resignObserver = {};
    }
    Bar().barWasKey = false;
    localSearchBarItems.clear();
    searchBarItemsObservable().setSearchBarItems({});
    index.clear();
    // Our reference goes; the window is deleted later, from the event loop,
    // so that a key handler of its own that closed it can still return.
    const WindowRef window = std::exchange(Bar().barWindow, {});
    const QPointer<QWindow> giveBackTo = std::exchange(Bar().keyBeforeBar, nullptr);
    if (!window)
        return;
    const bool hadKeys = window->windowHandle() != nullptr && QGuiApplication::focusWindow() == window->windowHandle();
    window->close();
    if (hadKeys)
        GiveKeysBack(giveBackTo.data());
}

} // namespace zuvo
