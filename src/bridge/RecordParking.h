#pragma once

#include "core/TimedDictionary.h"
#include "core/UnsafeHelper.h"

#include <QString>

#include <cstdint>
#include <limits>
#include <vector>

namespace zuvo {

// Results of a calculating export, kept for the host's fetching call: the
// host learns the number of records first and then hands over a buffer of
// exactly that many. An entry lapses 60 seconds after it was parked.
template <class Record>
class RecordParking {
public:
    static constexpr double Lifetime = 60;

    explicit RecordParking(SecondsClock clock = SystemSeconds) : store(std::move(clock)) {}

    // Parks the records under key, replacing what was parked there, and
    // returns their number (-1, parking nothing, when it is not an int32_t).
    int32_t Park(const QString& key, std::vector<Record> records)
    {
        if (records.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
            return -1;
        const auto count = static_cast<int32_t>(records.size());
        store.store(key, std::move(records), Lifetime);
        return count;
    }

    // Copies the records parked under key into buffer and removes them: 0.
    // Nothing parked, nothing left (an empty list), a null buffer or a count
    // that is not the number parked: -1, nothing written, the entry kept.
    int32_t Fetch(const QString& key, Record* buffer, int32_t count)
    {
        const std::optional<std::vector<Record>> records = store.get(key);
        if (!records || records->empty() || buffer == nullptr)
            return -1;
        if (count < 0 || static_cast<std::size_t>(count) != records->size())
            return -1;
        UnsafeHelper::WriteArrayToPtr(*records, buffer);
        store.remove(key);
        return 0;
    }

private:
    TimedDictionary<QString, std::vector<Record>> store;
};

} // namespace zuvo
