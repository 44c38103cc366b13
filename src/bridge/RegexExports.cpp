// Regular expressions: matches parked for a second call, and replacement.
#include "bridge/ExportGuard.h"
#include "helpers/RegexHelper.h"
#include "core/TimedDictionary.h"
#include "core/UnsafeHelper.h"
#include "boundary/VbaBool.h"

#include <zuvo/addin.h>

#include <mutex>

using namespace zuvo;

namespace {

// There is a single key, so only one set of matches is parked at a time. A second
// RegexMatchCalculate replaces the first before it is fetched.
const QString ParkingKey = QStringLiteral("RegexMatchCalculate");
// A parked set lapses 60 seconds after it is stored, whether or not it was fetched.
constexpr double ParkingSeconds = 60;

// The matches between RegexMatchCalculate and RegexMatchGetResult. The
// macro code calls from the main thread only; the lock keeps a stray C
// caller on another thread from corrupting it.
struct RegexParking {
    // Guards both the store in RegexMatchCalculate and the get-and-remove in RegexMatchGetResult.
    std::mutex lock;
    TimedDictionary<QString, std::vector<RegexMatchStruct>> RegexTimedCache;
};

// A function-local static, built on first use, so the lock and cache exist before any export
// touches them.
RegexParking& Parking()
{
    static RegexParking parking;
    return parking;
}

} // namespace

extern "C" {

// Returns the number of matches and parks them for RegexMatchGetResult, or returns -1 and parks
// nothing. A failed match leaves any earlier parked set in place. Zero matches park an empty list,
// which RegexMatchGetResult then refuses.
int32_t RegexMatchCalculate(const ZuvoChar* text, const ZuvoChar* pattern, ::VbaBool caseSensitive)
{
    return GuardedExport("RegexMatchCalculate(textPtr:patternPtr:caseSensitive:)", int32_t(-1), [&] {
        if (text == nullptr || pattern == nullptr)
            return int32_t(-1);
        std::optional<std::vector<RegexMatchStruct>> matches =
            RegexHelper::Matches(UnsafeHelper::GetNullTerminatedUTF16String(text),
                                 UnsafeHelper::GetNullTerminatedUTF16String(pattern), ReadVbaBool(caseSensitive));
        if (!matches)
            return int32_t(-1);
        const auto count = static_cast<int32_t>(matches->size());
        // The matching itself runs outside the lock; only the store is serialised.
        std::lock_guard guard(Parking().lock);
        Parking().RegexTimedCache.store(ParkingKey, std::move(*matches), ParkingSeconds);
        return count;
    });
}

int32_t RegexMatchGetResult(RegexMatchStruct* buffer, int32_t count)
{
    return GuardedExport("RegexMatchGetResult(bufferPtr:count:)", int32_t(-1), [&] {
        // Zero or negative counts are refused before locking, so an empty result can never be
        // fetched.
        if (buffer == nullptr || count <= 0)
            return int32_t(-1);
        std::lock_guard guard(Parking().lock);
        const std::optional<std::vector<RegexMatchStruct>> matches = Parking().RegexTimedCache.get(ParkingKey);
        // A count that differs from the parked number is refused and the entry is kept. The caller
        // can retry with the number RegexMatchCalculate returned.
        if (!matches || matches->empty() || static_cast<std::size_t>(count) != matches->size())
            return int32_t(-1);
        UnsafeHelper::WriteArrayToPtr(*matches, buffer);
        // Removed only after a successful copy, so each parked set can be fetched once.
        Parking().RegexTimedCache.remove(ParkingKey);
        return int32_t(0);
    });
}

// Returns the replaced text through the output buffer, with a size probe. If bufferSize is too
// small, it returns the number of UTF-16 units needed and writes nothing. Otherwise it writes and
// returns 0. For example, a result "abc" with bufferSize 2 returns 3; with bufferSize 3 it writes
// and returns 0.
int32_t RegexReplace(const ZuvoChar* text, const ZuvoChar* find, const ZuvoChar* replacement, ZuvoChar* output,
                     int32_t bufferSize)
{
    return GuardedExport("RegexReplace(textPtr:findPtr:replacementPtr:outputPtr:bufferSize:)", int32_t(-1), [&] {
        if (text == nullptr || find == nullptr || replacement == nullptr || bufferSize < 0)
            return int32_t(-1);
        const std::optional<QString> result = RegexHelper::Replace(UnsafeHelper::GetNullTerminatedUTF16String(text),
                                                                   UnsafeHelper::GetNullTerminatedUTF16String(find),
                                                                   UnsafeHelper::GetNullTerminatedUTF16String(replacement));
        if (!result || result->size() > INT32_MAX)
            return int32_t(-1);
        const auto needed = static_cast<int32_t>(result->size());
        if (bufferSize < needed)
            return needed;
        // A null output is accepted only when there is nothing to write.
        if (needed > 0 && output == nullptr)
            return int32_t(-1);
        UnsafeHelper::WriteStringToPtr(*result, output);
        return int32_t(0);
    });
}

} // extern "C"
