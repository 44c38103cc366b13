#pragma once

#include <QHash>
#include <QString>

namespace zuvo {

// Whether a presentation is in multi-selection mode, by the presentation's
// name without folder and extension. The shape tools' multi-selection mode
// writes it (an entry set to true while the mode is on, the whole table
// emptied when it ends); the search bar only reads it, with the title of the
// program's main window. Empty, so no mode on anywhere, until the shape tools
// fill it. Main thread only.
struct MultiSelectionState {
    static inline QHash<QString, bool> isMultiSelectEnabledDictionary;

    // A title without an entry counts as off.
    static bool IsEnabled(const QString& key) { return isMultiSelectEnabledDictionary.value(key, false); }
};

} // namespace zuvo
