#pragma once

#include <QString>
#include <QStringList>

namespace zuvo {

// What the search bar orders its list by, besides the selection flags of
// EnabledShortcutsModel: the context keys of the current selection, as the
// macro code reports them, and the command used last, as the registry runs
// them. Main thread only.
class SelectionContext {
public:
    SelectionContext() = delete;

    // Appends a context key of the current selection ("CanAlignLeft", ...);
    // a key may stand in the list more than once.
    static void selectedType(const QString& id);
    // Empties the context keys, except that "ResizedSlide", once reported,
    // stays (once) for the life of the process.
    static void clearSelectedType();
    // The context keys, in the order reported.
    static const QStringList& SelectedTypes();

    // Records the command used last, unchecked.
    static void lastUsedFeature(const QString& id);
    static const QString& lastUsed();
};

} // namespace zuvo
