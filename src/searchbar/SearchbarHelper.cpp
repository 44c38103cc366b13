// The search bar's context and the list it builds from it.
#include "searchbar/SearchbarHelper.h"

#include "core/ScalarOrder.h"

#include "commands/EnabledShortcutsModel.h"
#include "commands/SelectionContext.h"
#include "commands/ShortcutManager.h"

#include <QSet>

#include <algorithm>
#include <mutex>
#include <numeric>

namespace zuvo {

namespace {

std::mutex promptMutex;
QString promptText;

QStringList Ids(std::initializer_list<const char*> ids)
{
    QStringList list;
    for (const char* id : ids)
        list.append(QString::fromLatin1(id));
    return list;
}

QSet<QString> IdSet(std::initializer_list<const char*> ids)
{
    const QStringList list = Ids(ids);
    return QSet<QString>(list.begin(), list.end());
}

// Removes the item at from and inserts it before the item that stood at to
// before the removal; a target past the end means the end.
void Move(QList<RibbonItemRef>& list, qsizetype from, qsizetype to)
{
    to = std::min(to, list.size());
    RibbonItemRef item = list.takeAt(from);
    list.insert(from < to ? to - 1 : to, std::move(item));
}

qsizetype IndexOfId(const QList<RibbonItemRef>& list, const QString& id)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i]->ID == id)
            return i;
    }
    return -1;
}

} // namespace

const QHash<QString, QStringList>& SearchbarHelper::searchFollowUpTable()
{
    static const QHash<QString, QStringList> table = [] {
        const QStringList agenda = Ids({"btnAddAgendaChapter", "btnAddAgendaSubChapter", "btnPromoteAgendaChapter",
                                        "btnDemoteAgendaChapter"});
        QHash<QString, QStringList> t;
        t.insert(QStringLiteral("btnObjectsAlignLeftSmart"), Ids({"btnAlignDistributeVertically"}));
        t.insert(QStringLiteral("btnObjectsAlignRightSmart"), Ids({"btnAlignDistributeVertically"}));
        t.insert(QStringLiteral("btnObjectsAlignTopSmart"), Ids({"btnAlignDistributeHorizontally"}));
        t.insert(QStringLiteral("btnObjectsAlignBottomSmart"), Ids({"btnAlignDistributeHorizontally"}));
        t.insert(QStringLiteral("btnIncreaseHorizontalSpacing"), Ids({"btnIncreaseHorizontalSpacing"}));
        t.insert(QStringLiteral("btnDecreaseHorizontalSpacing"), Ids({"btnDecreaseHorizontalSpacing"}));
        t.insert(QStringLiteral("btnIncreaseVerticalSpacing"), Ids({"btnIncreaseVerticalSpacing"}));
        t.insert(QStringLiteral("btnDecreaseVerticalSpacing"), Ids({"btnDecreaseVerticalSpacing"}));
        t.insert(QStringLiteral("btnAlignDistributeVertically"), Ids({"btnIncreaseVerticalSpacing"}));
        t.insert(QStringLiteral("btnAlignDistributeHorizontally"), Ids({"btnIncreaseHorizontalSpacing"}));
        t.insert(QStringLiteral("btnObjectsAlignCenterHorizontalSmart"), Ids({"btnAlignDistributeVertically"}));
        t.insert(QStringLiteral("btnObjectsAlignMiddleVerticalSmart"), Ids({"btnAlignDistributeHorizontally"}));
        t.insert(QStringLiteral("btnInsertTextBoxSearchBar"), Ids({"btnInsertTextBoxSearchBar"}));
        t.insert(QStringLiteral("btnRectangleSearchBar"), Ids({"btnRectangleSearchBar"}));
        t.insert(QStringLiteral("btnRoundedRectSearchBar"), Ids({"btnRoundedRectSearchBar"}));
        t.insert(QStringLiteral("btnChevronSearchBar"), Ids({"btnChevronSearchBar"}));
        t.insert(QStringLiteral("btnPentagonSearchBar"), Ids({"btnPentagonSearchBar"}));
        t.insert(QStringLiteral("btnCircleSearchBar"), Ids({"btnCircleSearchBar"}));
        t.insert(QStringLiteral("btnArrowShapeSearchBar"), Ids({"btnArrowShapeSearchBar"}));
        t.insert(QStringLiteral("btnTraingleSearchBar"), Ids({"btnTraingleSearchBar"}));
        t.insert(QStringLiteral("btnParallelogramSearchBar"), Ids({"btnParallelogramSearchBar"}));
        t.insert(QStringLiteral("btnInsertSlide"), Ids({"btnInsertTextBoxSearchBar"}));
        t.insert(QStringLiteral("btnSendBackward"), Ids({"btnSendBackward"}));
        t.insert(QStringLiteral("btnBringForward"), Ids({"btnBringForward"}));
        t.insert(QStringLiteral("btnActivateMultiSelection"), Ids({"btnDeactivateMultiSelection"}));
        t.insert(QStringLiteral("btnChangeMatrixSpacing"), Ids({"btnChangeMatrixSpacing"}));
        t.insert(QStringLiteral("btnAlignInMatrix"), Ids({"btnChangeMatrixSpacing"}));
        t.insert(QStringLiteral("btnCopyFormatting"), Ids({"btnPasteFormatting"}));
        t.insert(QStringLiteral("btnInsertAgenda"), agenda);
        t.insert(QStringLiteral("btnAddAgendaChapter"), agenda);
        t.insert(QStringLiteral("btnAddAgendaSubChapter"), agenda);
        t.insert(QStringLiteral("btnPromoteAgendaChapter"), agenda);
        t.insert(QStringLiteral("btnDemoteAgendaChapter"), agenda);
        t.insert(QStringLiteral("btnInsertStamp"), Ids({"btnEditStamp", "btnRemoveStamp"}));
        return t;
    }();
    return table;
}

const QHash<QString, QStringList>& SearchbarHelper::recommendations()
{
    static const QHash<QString, QStringList> table = [] {
        QHash<QString, QStringList> t;
        t.insert(QStringLiteral("TextOrTextBoxSelected"),
                 Ids({"BtnFontSizeIncrease", "BtnFontSizeDecrease", "btnHighlightText"}));
        t.insert(QStringLiteral("ResizedSlide"), Ids({"btnResizeSlideAgain", "btnResizeAllSlidesAgain"}));
        t.insert(QStringLiteral("SelectionIsStamp"), Ids({"btnInsertStamp"}));
        t.insert(QStringLiteral("CanEncloseIcons"), Ids({"btnEncloseIcons"}));
        t.insert(QStringLiteral("CanAlignLeft"), Ids({"btnObjectsAlignLeftSmart"}));
        t.insert(QStringLiteral("CanAlignMiddle"), Ids({"btnObjectsAlignMiddleVerticalSmart"}));
        t.insert(QStringLiteral("CanAlignTop"), Ids({"btnObjectsAlignTopSmart"}));
        t.insert(QStringLiteral("CanAlignCenter"), Ids({"btnObjectsAlignCenterHorizontalSmart"}));
        t.insert(QStringLiteral("CanAlignProcess"), Ids({"btnAlignChainProcess"}));
        t.insert(QStringLiteral("CanAlignAsMatrix"), Ids({"btnAlignInMatrix", "btnAlignAsCircle"}));
        t.insert(QStringLiteral("CanGroup"), Ids({"btnObjectsGroup"}));
        t.insert(QStringLiteral("Empty"), Ids({"btnReferAFriend"}));
        t.insert(QStringLiteral("CanChangeIcons"), Ids({"btnChangeIcons"}));
        return t;
    }();
    return table;
}

SearchbarHelper::ListContext SearchbarHelper::CurrentContext(bool multiSelection)
{
    ListContext context;
    context.multiSelection = multiSelection;
    context.changeIcons = EnabledShortcutsModel::changeIcons;
    context.gpt = EnabledShortcutsModel::gpt;
    context.resize = EnabledShortcutsModel::resize;
    context.editStamp = EnabledShortcutsModel::editStamp;
    context.connectors = EnabledShortcutsModel::connectors;
    context.selectedType = SelectionContext::SelectedTypes();
    context.lastUsed = SelectionContext::lastUsed();
    return context;
}

bool SearchbarHelper::IsListed(const QString& id, const ListContext& context)
{
    static const QSet<QString> multiSelectEnable(ShortcutManager::MultiSelectEnable.begin(),
                                                 ShortcutManager::MultiSelectEnable.end());
    static const QSet<QString> iconCommands(ShortcutManager::shortcutsEnable.begin(),
                                            ShortcutManager::shortcutsEnable.end());
    static const QSet<QString> agendaCommands = IdSet({"btnAddAgendaChapter", "btnAddAgendaSubChapter",
                                                       "btnPromoteAgendaChapter", "btnDemoteAgendaChapter",
                                                       "btnRemoveAgenda"});
    static const QSet<QString> textCommands = IdSet({
        "btnGPTExpandOnText", "btnGPTFixGrammarText", "btnGPTSummarizeText", "btnGPTReWriteText",
        "btnGPTReWriteTextStartWithVerb", "btnGPTReWriteAsConsultant", "btnGPTReWriteIntoBullets",
        "btnGPTReWriteAsProjectManager", "btnChangeTextToCamel", "btnChangeTextToToggleCase",
        "btnChangeTextToUpperCase", "btnChangeTextToLowerCase", "btnChangeTextToSentenceText",
        "btnRemovePeriodFromText", "btnItalic", "btnBold", "btnHighlightText", "btnAddBullets",
        "BtnFontSizeIncrease", "BtnFontSizeDecrease", "btnUnderline",
    });
    static const QSet<QString> resizeCommands = IdSet({"btnResizeSlideAgain", "btnResizeAllSlidesAgain"});
    static const QSet<QString> stampCommands = IdSet({"btnEditStamp", "btnRemoveStamp"});
    static const QSet<QString> connectorCommands =
        IdSet({"btnConnectToTextBox", "btnConnectToRectangle", "btnConnectToRoundedRectangle", "btnConnectToCircle",
               "btnShapeRerouteConnectors", "btnSwapConnector"});

    if (context.multiSelection) {
        if (!multiSelectEnable.contains(id))
            return false;
        if (iconCommands.contains(id))
            return context.changeIcons;
        return true;
    }
    if (iconCommands.contains(id))
        return context.changeIcons;
    if (id == QLatin1String("btnActivateMultiSelection"))
        return true;
    if (id == QLatin1String("btnDeactivateMultiSelection"))
        return false;
    if (multiSelectEnable.contains(id))
        return !id.contains(QLatin1String("MultiSelection")) && !id.contains(QLatin1String("MultiSelectMode"))
            && context.gpt;
    if (agendaCommands.contains(id))
        return true;
    if (textCommands.contains(id))
        return context.gpt;
    if (resizeCommands.contains(id))
        return context.resize;
    if (stampCommands.contains(id))
        return context.editStamp;
    if (connectorCommands.contains(id))
        return context.connectors;
    if (id == QLatin1String("btnCopyPaste"))
        return !context.selectedType.contains(QLatin1String("Empty"));
    return true;
}

QList<RibbonItemRef> SearchbarHelper::BuildSearchBarList(const QList<RibbonItemRef>& items,
                                                         const ListContext& context)
{
    // Sort by name, each name composed once.
    std::vector<QString> names;
    names.reserve(static_cast<std::size_t>(items.size()));
    for (const RibbonItemRef& item : items)
        names.push_back(item->Name.normalized(QString::NormalizationForm_C));
    std::vector<qsizetype> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return ScalarLess(names[static_cast<std::size_t>(a)], names[static_cast<std::size_t>(b)]);
    });

    QList<RibbonItemRef> result;
    result.reserve(items.size());
    for (qsizetype i : order) {
        const RibbonItemRef& item = items[i];
        if (IsListed(item->ID, context))
            result.append(item);
    }

    // The follow-ups of the command used last; an id missing from the list
    // still takes up its place.
    if (!context.lastUsed.isEmpty() && !context.multiSelection) {
        const auto entry = searchFollowUpTable().constFind(context.lastUsed);
        if (entry != searchFollowUpTable().constEnd()) {
            qsizetype target = 0;
            for (const QString& id : *entry) {
                const qsizetype at = IndexOfId(result, id);
                if (at >= 0)
                    Move(result, at, target);
                ++target;
            }
        }
    }

    // The commands recommended for the context keys, above the follow-ups;
    // only the ids found take up a place.
    qsizetype target = 0;
    for (const QString& key : context.selectedType) {
        const auto entry = recommendations().constFind(key);
        if (entry == recommendations().constEnd())
            continue;
        for (const QString& id : *entry) {
            const qsizetype at = IndexOfId(result, id);
            if (at < 0)
                continue;
            Move(result, at, target);
            ++target;
        }
    }
    return result;
}

bool SearchbarHelper::ScalarLess(const QString& a, const QString& b)
{
    return zuvo::ScalarLess(a, b);
}

std::vector<SearchbarItemsAllocationStruct> SearchbarHelper::AllocationSizes()
{
    std::vector<SearchbarItemsAllocationStruct> sizes;
    sizes.reserve(static_cast<std::size_t>(StaticHelper::SearchBarItems.size()));
    for (const RibbonItemRef& item : StaticHelper::SearchBarItems) {
        sizes.push_back(SearchbarItemsAllocationStruct{static_cast<int32_t>(item->ID.size()),
                                                       static_cast<int32_t>(item->Name.size()),
                                                       static_cast<int32_t>(item->UserReadableString.size()), 0});
    }
    return sizes;
}

QString SearchbarHelper::gptPrompt()
{
    std::lock_guard lock(promptMutex);
    return promptText;
}

void SearchbarHelper::setGptPrompt(const QString& prompt)
{
    std::lock_guard lock(promptMutex);
    promptText = prompt;
}

} // namespace zuvo
