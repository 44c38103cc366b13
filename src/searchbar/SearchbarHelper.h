#pragma once

#include <QString>
#include <QStringList>

namespace zuvo {

// The command search bar. So far: what it orders its list by, which the rest
// of the add-in reports as it goes. Main thread only.
class SearchbarHelper {
public:
    SearchbarHelper() = delete;

    // Appends a context key of the current selection ("CanAlignLeft", ...);
    // a key may stand in the list more than once.
    static void selectedType(const QString& id);
    // Empties the context keys, except that "ResizedSlide", once reported,
    // stays (once) for the life of the process.
    static void clearSelectedType();
    // The context keys, in the order reported.
    static const QStringList& SelectedTypes() { return selectedTypes; }

    // Records the command used last, unchecked.
    static void lastUsedFeature(const QString& id);
    static const QString& lastUsed() { return lastUsedId; }

private:
    static inline QStringList selectedTypes;
    static inline QString lastUsedId;
};

} // namespace zuvo
