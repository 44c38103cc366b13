#pragma once

#include "core/SavedStampsModel.h"

#include <zuvo/addin.h>

#include <QColor>
#include <QString>

#include <cstdint>
#include <functional>

namespace zuvo {

// A stamp found by name: found is true when stamp is the saved list's own
// record, false for a new record that is in no list.
struct StampLookup {
    bool found = false;
    StampModelRef stamp;
};

// What the stamp windows and the exports share: the look-up, the name rules,
// the colour reading and the hand-over to the macro code. Every operation
// reads the saved list afresh from the settings; list edits go through
// SettingsHelper::Update.
class StampsHelper {
public:
    StampsHelper() = delete;

    // The colour of a 0x00BBGGRR value; the top byte is ignored.
    static QColor fromRGBInt32(int32_t rgbInt);

    // Names are compared as Unicode text: canonically equivalent names are
    // equal.
    static bool SameName(const QString& a, const QString& b);

    // The saved stamp with exactly that name, else the first whose name is
    // equal ignoring case (full lower-case mapping); else a new record of
    // that name with the settings' default design.
    static StampLookup GetStampModelFromSettings(const QString& stampName);
    // Not empty once Unicode white space is trimmed from both ends.
    static bool IsValidStampName(const QString& name);
    // A saved stamp has exactly that name.
    static bool IsStampNameExists(const QString& name);

    // The position code the macro code draws by (top right 0, ... deleted -1).
    static int32_t PositionCode(StampPosition position);
    // The whole number after the last "Stamp_" of the design name, 3 when
    // that is no 32-bit number.
    static int32_t DesignNumber(const QString& design);
    // The text handed over: the name, then "**" and oldname when given.
    static QString HandOverText(const StampModel& stamp, const QString& oldname);

    // Calls the apply callback on the main thread and waits for it. The text
    // is valid during the call only. A null callback is not called.
    static void sendtoVBA(ZuvoApplyStampCallback model, const StampModel& stamp, const QString& oldname = {});

    // A copy of the saved list's records (the list object is not copied), or
    // none when the settings hold no list.
    static std::vector<StampModelRef> SavedStamps();

    // Appends the stamp to the saved list and writes the settings.
    static void AddStamp(const StampModelRef& stamp);
    // Removes the first saved stamp exactly named name, if any, and writes
    // the settings. Returns whether one was removed.
    static bool RemoveStamp(const QString& name);
    // An edit saved: the first stamp exactly named oldName goes when found,
    // the new stamp is appended, the settings are written and the stamp is
    // handed to the callback with the old name (empty when not found).
    static void StoreEdit(ZuvoApplyStampCallback model, bool found, const QString& oldName,
                          const StampModelRef& newStamp);

    // Runs once a stamp form opened by the exports for a new stamp has
    // stored it. Set by the settings tab's "Create", never cleared. Main
    // thread only.
    static inline std::function<void()> StampAdditionCompletion;
};

} // namespace zuvo
