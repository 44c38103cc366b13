#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <map>
#include <utility>

namespace zuvo {

// Seconds since the epoch on the system clock, as a double. Tests swap it.
using SecondsClock = std::function<double()>;

inline double SystemSeconds()
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// A dictionary whose entries lapse a fixed number of seconds after they were
// stored. Lapsed entries are dropped by the read that finds them.
template <class Key, class Value>
class TimedDictionary {
public:
    explicit TimedDictionary(SecondsClock clock = SystemSeconds) : clock(std::move(clock)) {}

    void store(const Key& key, Value value, double expiresAfter)
    {
        cache.insert_or_assign(key, CacheItem{std::move(value), clock(), expiresAfter});
    }

    std::optional<Value> get(const Key& key)
    {
        auto it = cache.find(key);
        if (it == cache.end())
            return std::nullopt;
        const double age = clock() - it->second.created;
        if (age >= it->second.expiresAfter) {
            cache.erase(it);
            return std::nullopt;
        }
        return it->second.value;
    }

    void remove(const Key& key) { cache.erase(key); }

private:
    struct CacheItem {
        Value value;
        double created;
        double expiresAfter;
    };

    SecondsClock clock;
    std::map<Key, CacheItem> cache;
};

} // namespace zuvo
