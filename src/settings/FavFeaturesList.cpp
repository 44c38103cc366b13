#include "settings/FavFeaturesList.h"

#include "commands/RibbonItem.h"
#include "core/ScalarOrder.h"
#include "settings/SettingsWindowModel.h"

#include <algorithm>
#include <numeric>

namespace zuvo {

QList<FavFeaturesList::Command> FavFeaturesList::SearchBarCommands()
{
    QList<Command> commands;
    commands.reserve(StaticHelper::SearchBarItems.size());
    for (const RibbonItemRef& item : std::as_const(StaticHelper::SearchBarItems))
        commands.append(Command{item->ID, item->Name});
    return commands;
}

FavFeaturesList::FavFeaturesList(const QList<Command>& commands, SettingsWindowModel& window, const QLocale& locale)
    : window(window), locale(locale)
{
    std::vector<QString> composed;
    composed.reserve(static_cast<std::size_t>(commands.size()));
    for (const Command& command : commands)
        composed.push_back(command.name.normalized(QString::NormalizationForm_C));
    std::vector<std::size_t> order(composed.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return ScalarLess(composed[a], composed[b]); });

    items.reserve(order.size());
    foldedLabels.reserve(order.size());
    for (std::size_t i : order) {
        const Command& command = commands[static_cast<qsizetype>(i)];
        items.push_back(CheckboxListItem{command.id, command.name, window.isFavourite(command.id)});
        foldedLabels.push_back(Folded(command.name, locale));
    }
    shown.assign(items.size(), true);
}

void FavFeaturesList::setChecked(int row, bool checked)
{
    CheckboxListItem& item = items[static_cast<std::size_t>(row)];
    item.isChecked = checked;
    window.setFavourite(item.id, checked);
}

std::vector<int> FavFeaturesList::setSearchKeyWord(const QString& searchKeyWord)
{
    word = searchKeyWord;
    const QString folded = Folded(word, locale);
    std::vector<int> changed;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const bool show = folded.isEmpty() || foldedLabels[i].contains(folded);
        if (show != shown[i]) {
            shown[i] = show;
            changed.push_back(static_cast<int>(i));
        }
    }
    return changed;
}

int FavFeaturesList::shownCount() const
{
    return static_cast<int>(std::count(shown.begin(), shown.end(), true));
}

bool FavFeaturesList::itemsFilterCondition(const QString& label, const QString& searchKeyWord, const QLocale& locale)
{
    return searchKeyWord.isEmpty() || Folded(label, locale).contains(Folded(searchKeyWord, locale));
}

QString FavFeaturesList::Folded(const QString& text, const QLocale& locale)
{
    // Composed first, so that a precomposed letter and its decomposed
    // spelling match; only the case is then taken away.
    return locale.toLower(text.normalized(QString::NormalizationForm_C));
}

} // namespace zuvo
