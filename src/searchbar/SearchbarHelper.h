#pragma once

#include "searchbar/IndexItem.h"
#include "commands/RibbonItem.h"

#include <zuvo/addin.h>

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <vector>

namespace zuvo {

class CustomZuvoWindow;
class SearchBarItemsObservable;

// The command search bar: what it orders its list by (the selection context
// the macro code reports and the command used last), the list it builds from
// the registry's search-bar commands, the keyword index and ranked search
// over that list, and the bar's window. Static members only, all on the main
// thread.
class SearchbarHelper {
public:
    SearchbarHelper() = delete;

    // --- Opening and closing ---------------------------------------------

    // The macro code's request to report the selection context (through
    // setEnabled) before the bar builds its list.
    using RecommendationsFunction = void (*)();
    static inline RecommendationsFunction vbaSetRecommendationsFunc = nullptr;
    // Whether multi-selection mode was on at the last opening.
    static inline bool isEnabled = false;
    // The text last handed over from the bar as a generative-text prompt; the
    // custom-prompt request reads it from its own thread, so it sits behind
    // a lock. Nothing clears it.
    static QString gptPrompt();
    static void setGptPrompt(const QString& prompt);

    // Asks the macro code for the context (the context reported last stands
    // when it registered no request), builds the list and its index and shows
    // the bar centred on the program's main window, as the key window. A bar
    // that is open already is closed first. Returns once the bar is shown.
    static void ShowSearchBar();
    // Stops watching the bar's window, empties the bar's list, the shown list
    // and the index and closes the window. Harmless with no bar open.
    static void CloseSearchBar();

    // The open bar's window, or nullptr.
    static CustomZuvoWindow* SearchbarWindow();
    // The open bar's list, as built at opening.
    static const QList<RibbonItemRef>& LocalSearchBarItems() { return localSearchBarItems; }

    // Registers opening and closing the bar as the registry's search-bar
    // hooks (SearchBarHooks). Done by the shortcut table's export and by
    // every opening; harmless to repeat.
    static void RegisterHooks();

    // --- The context -------------------------------------------------------

    // The context keys and the command used last are the registry's
    // (SelectionContext).
    // Last used command id -> the ids brought to the top after it; context
    // key -> the ids recommended for it. Fixed; within an entry the ids are
    // placed in the order listed.
    static const QHash<QString, QStringList>& searchFollowUpTable();
    static const QHash<QString, QStringList>& recommendations();

    // --- The list ----------------------------------------------------------

    // What the list is built from, besides the commands themselves.
    struct ListContext {
        bool multiSelection = false;
        bool changeIcons = false;
        bool gpt = false;
        bool resize = false;
        bool editStamp = false;
        bool connectors = false;
        QStringList selectedType;
        QString lastUsed;
    };
    // The context as it stands: the selection flags, the context keys and
    // the command used last, with the given multi-selection mode.
    static ListContext CurrentContext(bool multiSelection);

    // The bar's list: the commands sorted by name (Unicode scalar order of
    // the composed names, case-sensitive, stable), those the context does not
    // offer left out, the follow-ups of the command used last moved to the
    // top (not in multi-selection mode), then the commands recommended for
    // the context keys moved above them. A move whose target lies past the
    // end of the list puts the command at the end.
    static QList<RibbonItemRef> BuildSearchBarList(const QList<RibbonItemRef>& items, const ListContext& context);

    // Whether the context offers the command at all.
    static bool IsListed(const QString& id, const ListContext& context);

    // --- The index and the search -------------------------------------------

    using SearchIndex = std::vector<IndexItem<RibbonItemRef>>;

    // The one shared list of shown commands that the window renders.
    static SearchBarItemsObservable& searchBarItemsObservable();
    // The open bar's index, in the order of its list.
    static const SearchIndex& indexItems() { return index; }

    // Appends one entry per command to the index (which opening finds empty).
    static void createIndex(const QList<RibbonItemRef>& items);
    // Replaces the shown list with the ranked result of the text.
    static void search(const QString& searchString);

    // The index entry of one command: its name's words lower-cased, and its
    // shortcut text's parts of more than one character followed by its
    // one-character parts joined together ("" when there are none).
    static IndexItem<RibbonItemRef> MakeIndexItem(const RibbonItemRef& item);
    // The commands whose entries the words of the text hit often enough,
    // most shortcut-text hits first, then most name hits, ties in index
    // order. A text that is blank after trimming gives the whole index in its
    // order.
    static QList<RibbonItemRef> Rank(const SearchIndex& index, const QString& searchString);

    // --- The macro code's copy of the commands --------------------------------

    // One record per search-bar command, in registration order: the lengths
    // of its id, name and shortcut text in UTF-16 units.
    static std::vector<SearchbarItemsAllocationStruct> AllocationSizes();

    // --- Scalar order ----------------------------------------------------------

    // a before b in Unicode scalar order (UTF-16 code unit order, corrected
    // for the characters beyond the Basic Multilingual Plane).
    static bool ScalarLess(const QString& a, const QString& b);

private:
    static inline QList<RibbonItemRef> localSearchBarItems;
    static inline SearchIndex index;
};

} // namespace zuvo
