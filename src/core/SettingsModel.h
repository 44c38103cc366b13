#pragma once

#include "core/Language.h"
#include "core/SavedStampsModel.h"

#include <QString>
#include <QStringList>

namespace zuvo {

// The user's add-in settings, the content of "/UserSettings.json". Copies
// share one stamp list (a shared object), as the windows rely on.
struct SettingsModel {
    bool ShortcutsEnabled = true;
    bool AutoSwitchTozuvo = true;
    bool anchorShape = true; // true: the first shape of a selection is the anchor
    QStringList FavFeatures;
    bool FavFeaturesEnabled = false;
    bool FlipAIEditingDirection = false;
    bool newVersion = false;
    QString Email;
    QString LoggedUser;
    Language From = Language::Empty();
    Language To = Language::Empty();
    SavedStampsRef savedStampsModel = SavedStampsModel::defaultValue();
    QString defaultStampDesign = SavedStampsModel::defaultStampDesign();

    // Every member, in declaration order.
    nlohmann::ordered_json ToJson() const;

    // The record a stored file gives. A member that is missing or of the
    // wrong type takes its default; the others are kept. replacedMembers
    // (when given) receives the keys that took their default.
    static SettingsModel FromJson(const nlohmann::json& j, QStringList* replacedMembers = nullptr);
};

} // namespace zuvo
