#pragma once

#include "colors/EditColorModel.h"
#include "core/TimedDictionary.h"

#include <QString>

#include <optional>

namespace zuvo {

// The Edit Colors result kept for the host's fetch: parked for 60 seconds
// only when a colour is to be replaced, fetched as often as the host likes
// within them, and dropped by the next opening of the window, so that a fetch
// after a run that parked nothing never hands over an earlier window's
// colours. Main thread only.
class EditColorParking {
public:
    static constexpr double Lifetime = 60;
    static inline const QString Key = QStringLiteral("ShowEditColor");

    explicit EditColorParking(SecondsClock clock = SystemSeconds) : store(std::move(clock)) {}

    void Drop() { store.remove(Key); }
    // Parks the result when it names colours to replace; returns their number.
    int32_t Park(const EditColorResult& result)
    {
        const auto count = static_cast<int32_t>(result.colorsChanged.size());
        if (count > 0)
            store.store(Key, result, Lifetime);
        return count;
    }
    std::optional<EditColorResult> Fetch() { return store.get(Key); }

private:
    TimedDictionary<QString, EditColorResult> store;
};

} // namespace zuvo
