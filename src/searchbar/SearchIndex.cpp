// The keyword index of the open bar and the ranked search over it.
#include "searchbar/SearchbarHelper.h"
#include "searchbar/SearchBarItemsObservable.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace zuvo {

namespace {

// Lower-cased (full mapping, no locale), in composed form, split at every
// space (U+0020 only) with the empty parts dropped.
QStringList Words(const QString& text)
{
    return text.toLower().normalized(QString::NormalizationForm_C).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool IsOneCharacter(const QString& token)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, token);
    return graphemes.toNextBoundary() == token.size();
}

struct Hit {
    int primary = 0;
    int secondary = 0;
    const RibbonItemRef* item = nullptr;
};

} // namespace

SearchBarItemsObservable& SearchbarHelper::searchBarItemsObservable()
{
    // Never destroyed: the window may still refer to it while the process
    // exits.
    static auto* observable = new SearchBarItemsObservable;
    return *observable;
}

IndexItem<RibbonItemRef> SearchbarHelper::MakeIndexItem(const RibbonItemRef& item)
{
    QStringList secondary;
    QString singles;
    for (const QString& token : Words(item->UserReadableString)) {
        if (IsOneCharacter(token))
            singles += token;
        else
            secondary.append(token);
    }
    secondary.append(singles);
    return IndexItem<RibbonItemRef>(Words(item->Name), std::move(secondary), item);
}

void SearchbarHelper::createIndex(const QList<RibbonItemRef>& items)
{
    index.reserve(index.size() + static_cast<std::size_t>(items.size()));
    for (const RibbonItemRef& item : items)
        index.push_back(MakeIndexItem(item));
}

QList<RibbonItemRef> SearchbarHelper::Rank(const SearchIndex& index, const QString& searchString)
{
    QList<RibbonItemRef> result;
    if (searchString.trimmed().isEmpty()) {
        // A blank query shows the bar's whole list in its context order.
        result.reserve(static_cast<qsizetype>(index.size()));
        for (const auto& entry : index)
            result.append(entry.value);
        return result;
    }

    const QStringList words = Words(searchString);
    const int needed = words.size() <= 1 ? 1 : static_cast<int>(words.size()) - 1;

    std::vector<Hit> hits;
    for (const auto& entry : index) {
        Hit hit;
        for (const QString& word : words) {
            if (entry.containsKeyword(word))
                ++hit.primary;
            if (entry.containsKeywordSecondary(word))
                ++hit.secondary;
        }
        if (hit.primary >= needed || hit.secondary >= needed) {
            hit.item = &entry.value;
            hits.push_back(hit);
        }
    }
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.secondary != b.secondary)
            return a.secondary > b.secondary;
        return a.primary > b.primary;
    });
    result.reserve(static_cast<qsizetype>(hits.size()));
    for (const Hit& hit : hits)
        result.append(*hit.item);
    return result;
}

void SearchbarHelper::search(const QString& searchString)
{
    searchBarItemsObservable().setSearchBarItems(Rank(index, searchString));
}

} // namespace zuvo
