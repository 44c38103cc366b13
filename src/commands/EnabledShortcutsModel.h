#pragma once

#include <QtGlobal>

namespace zuvo {

// Facts about the presentation program's current selection that only the
// macro code can see, as it last reported them; the search bar reads them.
// All false until reported. Main thread only.
class EnabledShortcutsModel {
public:
    EnabledShortcutsModel() = delete;

    static inline bool changeIcons = false;
    static inline bool agenda = false;
    static inline bool gpt = false;
    static inline bool resize = false;
    static inline bool editStamp = false;
    static inline bool connectors = false;

    // One report of the macro code: kinds 0-4 and 18 set a flag (any value
    // but 0 is true); kinds 5-17 with the value 1 add a context key of the
    // search bar (15, "Empty", clears the keys first). Every kind outside
    // 5-17 ends by clearing the context keys.
    static void setEnabled(qint32 kind, qint32 value);
};

} // namespace zuvo
