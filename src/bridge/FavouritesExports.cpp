// The user's favourite commands.
#include "bridge/ExportGuard.h"
#include "core/SettingsHelper.h"
#include "core/UnsafeHelper.h"

#include <zuvo/addin.h>

using namespace zuvo;

namespace {

// Returns the current settings' favourite list by value, so each export works on one snapshot
// taken at the start of the call.
QStringList Favourites()
{
    return SettingsHelper::Current().FavFeatures;
}

} // namespace

extern "C" {

// Replaces the favourites with count IDs, each read as null-terminated UTF-16. A count of 0 or
// less stores an empty list. A null array or any null ID returns -1 before settings change, so a
// partial list is never stored.
int32_t SetFavFeatures(const ZuvoChar* const* ids, int32_t count)
{
    return GuardedExport("SetFavFeatures(idsPtr:count:)", int32_t(-1), [&] {
        QStringList favourites;
        if (count > 0) {
            if (ids == nullptr)
                return int32_t(-1);
            for (int32_t i = 0; i < count; ++i) {
                if (ids[i] == nullptr)
                    return int32_t(-1);
                favourites << UnsafeHelper::GetNullTerminatedUTF16String(ids[i]);
            }
        }
        // Settings are changed only after every ID has been read, then saved.
        SettingsHelper::Update([&](SettingsModel& s) { s.FavFeatures = favourites; });
        SettingsHelper::SaveSettings();
        return int32_t(0);
    });
}

// The first call of two returns the number of favourites n. With capacity below n, or n of 0,
// nothing is written and lengths may be null. Otherwise each length in UTF-16 units is written.
// For example, three favourites with capacity 2 return 3 and write nothing.
int32_t GetFavFeaturesLength(int32_t* lengths, int32_t capacity)
{
    return GuardedExport("GetFavFeaturesLength(lengthsPtr:capacity:)", int32_t(-1), [&] {
        const QStringList favourites = Favourites();
        const auto n = static_cast<int32_t>(favourites.size());
        if (capacity < n || n == 0)
            return n;
        if (lengths == nullptr)
            return int32_t(-1);
        for (int32_t i = 0; i < n; ++i)
            lengths[i] = static_cast<int32_t>(favourites[i].size());
        return n;
    });
}

int32_t GetFavFeatures(ZuvoChar* const* buffers, int32_t capacity)
{
    return GuardedExport("GetFavFeatures(buffersPtr:capacity:)", int32_t(-1), [&] {
        const QStringList favourites = Favourites();
        const auto n = static_cast<int32_t>(favourites.size());
        // Writing happens only when capacity equals n exactly; otherwise the count is returned as
        // a hint. Success returns 0, not n.
        if (capacity < 1 || capacity != n)
            return n;
        if (buffers == nullptr)
            return int32_t(-1);
        // A favourite of no units is never written, so its buffer may be
        // null; every other one is checked before any is written.
        for (int32_t i = 0; i < n; ++i) {
            if (buffers[i] == nullptr && !favourites[i].isEmpty())
                return int32_t(-1);
        }
        for (int32_t i = 0; i < n; ++i)
            UnsafeHelper::WriteStringToPtr(favourites[i], buffers[i]);
        return int32_t(0);
    });
}

} // extern "C"
