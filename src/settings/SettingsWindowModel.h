#pragma once

#include "core/SettingsModel.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zuvo {

// What the settings window edits and the rules of its ways out, apart from
// the window. It starts from the settings file as stored and edits a working
// copy of the settings and the favourite commands; only Save, Reset Defaults
// and the anchor choice write anything. Main thread only.
class SettingsWindowModel {
public:
    // The tabs' tags.
    enum Tag : int { General = 0, FavFeatures = 1, Application = 2, StampsSettings = 3 };

    // Re-reads the settings file (dropping what was changed only in memory)
    // and copies it.
    SettingsWindowModel();

    // The working copy. It shares the stored settings' stamp list.
    SettingsModel& settings() { return copy; }
    const SettingsModel& settings() const { return copy; }

    // The favourite commands being edited: each id once, in the stored order,
    // then the ids checked since, in the order checked.
    const QStringList& favFeatures() const { return favourites; }
    bool isFavourite(const QString& id) const { return favourites.contains(id); }
    // Adds id at the end (when missing) or removes it.
    void setFavourite(const QString& id, bool checked);

    // The stored anchor: true for "First Shape", also when none is stored.
    static bool StoredAnchorIsFirst();
    // Stores the anchor at once, file included, and mirrors the stored value
    // into the working copy.
    void chooseAnchor(bool firstShape);

    // The ways out. Save writes the fields the window edits into the settings
    // as they stand now (a value stored meanwhile elsewhere is kept) and saves.
    // ResetDefaults stores a default record. Discard re-reads the file: every
    // other way out (Cancel, the title bar, a close from outside).
    void Save();
    static void ResetDefaults();
    static void Discard();

    // The tab a window opens on: the one tagged index, or General when no tab
    // has that tag.
    static int FirstTab(qint64 index, const QList<int>& tags);

private:
    SettingsModel copy;
    QStringList favourites;
};

} // namespace zuvo
