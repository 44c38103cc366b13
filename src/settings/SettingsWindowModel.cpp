/*
 * Holds the settings window's working state. The constructor reloads the stored settings and
 * copies them, and favourites are edited in a separate list with duplicates removed. Save folds
 * that list back into the copy, then writes the window's fields into the store through
 * SettingsHelper::Update and saves. ResetDefaults and Discard act on the store directly, with no
 * instance; the anchor choice is the only edit written at once.
 */
#include "settings/SettingsWindowModel.h"

#include "core/SettingsHelper.h"

namespace zuvo {

SettingsWindowModel::SettingsWindowModel()
{
    SettingsHelper::ReloadSettings();
    copy = SettingsHelper::Current();
    // Duplicates in the stored list are dropped and the first occurrence is kept: stored [a, b, a]
    // gives [a, b].
    favourites.reserve(copy.FavFeatures.size());
    for (const QString& id : std::as_const(copy.FavFeatures)) {
        if (!favourites.contains(id))
            favourites.append(id);
    }
}

void SettingsWindowModel::setFavourite(const QString& id, bool checked)
{
    // Checking an id that is already present, or unchecking an absent one, changes nothing, so
    // repeated toggles never add a second entry.
    const qsizetype at = favourites.indexOf(id);
    if (checked && at < 0)
        favourites.append(id);
    else if (!checked && at >= 0)
        favourites.removeAt(at);
}

bool SettingsWindowModel::StoredAnchorIsFirst()
{
    return SettingsHelper::GetSetting<bool>(QStringLiteral("anchorShape")).value_or(true);
}

void SettingsWindowModel::chooseAnchor(bool firstShape)
{
    // Written under one name and read under the other, as the store speaks.
    SettingsHelper::SetSetting(QStringLiteral("AnchorShape"), firstShape);
    copy.anchorShape = StoredAnchorIsFirst();
}

void SettingsWindowModel::Save()
{
    // The favourites go into the copy first, so the lambda below writes them with the other
    // fields.
    copy.FavFeatures = favourites;
    SettingsHelper::Update([this](SettingsModel& stored) {
        stored.ShortcutsEnabled = copy.ShortcutsEnabled;
        stored.AutoSwitchTozuvo = copy.AutoSwitchTozuvo;
        stored.FlipAIEditingDirection = copy.FlipAIEditingDirection;
        stored.anchorShape = copy.anchorShape;
        stored.FavFeaturesEnabled = copy.FavFeaturesEnabled;
        stored.FavFeatures = copy.FavFeatures;
        // A null stamp model in the copy leaves the stored one as it is.
        if (copy.savedStampsModel)
            stored.savedStampsModel = copy.savedStampsModel;
    });
    SettingsHelper::SaveSettings();
}

void SettingsWindowModel::ResetDefaults()
{
    SettingsHelper::SetCurrent(SettingsModel());
    SettingsHelper::SaveSettings();
}

void SettingsWindowModel::Discard()
{
    SettingsHelper::ReloadSettings();
}

int SettingsWindowModel::FirstTab(qint64 index, const QList<int>& tags)
{
    for (int tag : tags) {
        // With tags [0, 1, 2], index 1 gives 1 and index 5 gives General.
        if (tag == index)
            return tag;
    }
    return General;
}

} // namespace zuvo
