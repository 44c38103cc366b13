#pragma once

#include "icons/IconTag.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <vector>

namespace zuvo::IconStepping {

// Changing inserted icons to their next alternative: each icon's tag is cut
// into pairs, the next pair is downloaded from the icon service and the file
// handed back to the host.

// The pairs of a tag: items at ";" (empty ones dropped), each item's first
// two parts at ","; an item without a "," gives no pair.
QList<IconPair> PairsOfTag(const QString& tag);
// (current + 1) floored modulo pairCount, in 64 bits, so every Int32 lands
// in range. pairCount must be above 0.
int32_t NextIndex(int32_t current, qsizetype pairCount);
// A piece as it goes into an address: unreserved characters and existing
// "%XX" escapes stay, every other byte of its UTF-8 is percent-encoded.
QString EncodePiece(const QString& piece);
// base + "/api/Icons/DownloadIcon?resourceUrl=/v4/icons/" a "/formats/svg/" b "/download".
QUrl PrimaryUrl(const QString& base, const IconPair& pair);
// base + "/api/Icons/DownloadIcon?resourceUrl=svg/" a "/" b.
QUrl FallbackUrl(const QString& base, const IconPair& pair);

// One icon the host wants changed: its tag, the index it shows now and its
// entry number (1-based position in the host's arrays).
struct ChangeRequest {
    QString tag;
    int32_t current = 0;
    int32_t entry = 0;
};

// Runs on the main thread with the new file, the trimmed tag, the new index
// and the entry number.
using Delivery = std::function<void(const QString& path, const QString& tag, int32_t newIndex, int32_t entry)>;

// Starts one task per request on the icon pool and returns at once. A
// request whose tag has no pair, or whose trimmed tag is empty, downloads
// nothing and delivers nothing; one whose two addresses both fail delivers
// nothing. Deliveries come in the order the downloads finish, each as one
// step posted to the main thread.
void Start(std::vector<ChangeRequest> requests, Delivery delivery);

} // namespace zuvo::IconStepping
