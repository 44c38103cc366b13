#pragma once

#include "core/TimedDictionary.h"
#include "core/UnsafeHelper.h"
#include "fonts/EditFontsModel.h"

#include <zuvo/addin.h>

#include <QString>

#include <cstdint>
#include <limits>

namespace zuvo {

// The Edit Fonts result kept for the host's fetch: 60 seconds under
// "ShowEditFonts". A fetch leaves it in place, so the host may fetch again.
// Main thread only.
class EditFontsParking {
public:
    static constexpr double Lifetime = 60;
    static inline const QString Key = QStringLiteral("ShowEditFonts");

    explicit EditFontsParking(SecondsClock clock = SystemSeconds) : EditFontsTimedCache(std::move(clock)) {}

    void drop() { EditFontsTimedCache.remove(Key); }

    // Parks a result that names families to replace; returns their number.
    int32_t park(const EditFontsResult& result)
    {
        if (result.fontsChanged.isEmpty())
            return 0;
        if (result.fontsChanged.size() > std::numeric_limits<int32_t>::max())
            return -1;
        EditFontsTimedCache.store(Key, result, Lifetime);
        return static_cast<int32_t>(result.fontsChanged.size());
    }

    // Writes the parked result: 0. Nothing parked, a null pointer or buffer,
    // or a count from 1 up that is below the number of names: -1, nothing
    // written, the entry kept.
    int32_t fetch(int32_t* fromSlide, int32_t* toSlide, int32_t* preferences, ZuvoChar* newFont,
                  ZuvoChar* const* fontsChanged, int32_t count)
    {
        if (fromSlide == nullptr || toSlide == nullptr || preferences == nullptr || newFont == nullptr
            || fontsChanged == nullptr)
            return -1;
        const std::optional<EditFontsResult> parked = EditFontsTimedCache.get(Key);
        if (!parked)
            return -1;
        const qsizetype names = parked->fontsChanged.size();
        if (count >= 1 && count < names)
            return -1;
        for (qsizetype i = 0; i < names; ++i) {
            if (fontsChanged[i] == nullptr)
                return -1;
        }
        *fromSlide = static_cast<int32_t>(parked->fromSlide);
        *toSlide = static_cast<int32_t>(parked->toSlide);
        *preferences = parked->userPref;
        UnsafeHelper::WriteStringToPtr(parked->newFont, newFont);
        for (qsizetype i = 0; i < names; ++i)
            UnsafeHelper::WriteStringToPtr(parked->fontsChanged[i], fontsChanged[i]);
        return 0;
    }

private:
    TimedDictionary<QString, EditFontsResult> EditFontsTimedCache;
};

} // namespace zuvo
