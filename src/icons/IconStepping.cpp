/*
 * Steps inserted icons to their next alternative. Start reads each request's tag with PairsOfTag,
 * picks the pair after the current one with NextIndex and queues a pool task that downloads it
 * from the primary address and, failing that, the fallback one. A path it gets is posted to the
 * main thread and handed to the delivery, which every task shares through one shared pointer.
 */
#include "icons/IconStepping.h"

#include "core/AuthenticationManager.h"
#include "core/MainThread.h"
#include "icons/IconsHelper.h"

#include <memory>

namespace zuvo::IconStepping {

QList<IconPair> PairsOfTag(const QString& tag)
{
    QList<IconPair> pairs;
    // Trailing or doubled ";" give no empty items.
    for (const QStringView item : QStringView(tag).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype comma = item.indexOf(QLatin1Char(','));
        if (comma < 0)
            continue;
        const qsizetype next = item.indexOf(QLatin1Char(','), comma + 1);
        // Parts after the second comma are ignored: "a,b,c" gives (a, b), and "a," gives (a, "").
        const QStringView second = next < 0 ? item.mid(comma + 1) : item.mid(comma + 1, next - comma - 1);
        pairs.push_back(IconPair(item.left(comma).toString(), second.toString()));
    }
    return pairs;
}

int32_t NextIndex(int32_t current, qsizetype pairCount)
{
    const int64_t count = pairCount;
    // In 64 bits the +1 cannot overflow; C++ % keeps the dividend's sign, so current -5 with 3
    // pairs gives -4 % 3 = -1, corrected to 2.
    const int64_t next = (static_cast<int64_t>(current) + 1) % count;
    return static_cast<int32_t>(next < 0 ? next + count : next);
}

namespace {

bool IsUnreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

bool IsHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

} // namespace

QString EncodePiece(const QString& piece)
{
    static const char Digits[] = "0123456789ABCDEF";
    const QByteArray bytes = piece.toUtf8();
    QByteArray encoded;
    encoded.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (IsUnreserved(c)) {
            encoded += c;
        } else if (c == '%' && i + 2 < bytes.size() && IsHex(bytes[i + 1]) && IsHex(bytes[i + 2])) {
            encoded += bytes.mid(i, 3);
            i += 2;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            encoded += '%';
            // High nibble first, in upper-case hex: a space gives "%20".
            encoded += Digits[byte >> 4];
            encoded += Digits[byte & 0x0F];
        }
    }
    return QString::fromLatin1(encoded);
}

QUrl PrimaryUrl(const QString& base, const IconPair& pair)
{
    return QUrl(base + QStringLiteral("/api/Icons/DownloadIcon?resourceUrl=/v4/icons/") + EncodePiece(pair.first)
                    + QStringLiteral("/formats/svg/") + EncodePiece(pair.second) + QStringLiteral("/download"),
                QUrl::StrictMode);
}

QUrl FallbackUrl(const QString& base, const IconPair& pair)
{
    return QUrl(base + QStringLiteral("/api/Icons/DownloadIcon?resourceUrl=svg/") + EncodePiece(pair.first)
                    + QLatin1Char('/') + EncodePiece(pair.second),
                QUrl::StrictMode);
}

void Start(std::vector<ChangeRequest> requests, Delivery delivery)
{
    // One copy of the delivery, shared by every task and every posted step, so it lives until the
    // last of them ends.
    auto shared = std::make_shared<const Delivery>(std::move(delivery));
    const QString base = AuthenticationManager::ServerApiUrl();
    for (ChangeRequest& request : requests) {
        const QList<IconPair> pairs = PairsOfTag(request.tag);
        QString trimmed = request.tag.trimmed();
        // Requests with no usable pair are dropped before any task starts.
        if (pairs.isEmpty() || trimmed.isEmpty())
            continue;
        const int32_t newIndex = NextIndex(request.current, pairs.size());
        // newIndex lies in 0 to size-1 because pairs is not empty.
        const IconPair pair = pairs[newIndex];
        const int32_t entry = request.entry;
        // The task holds its own copies, since requests and their tags are gone once Start
        // returns.
        IconsHelper::RunTask([base, pair, newIndex, entry, trimmed = std::move(trimmed), shared] {
            auto path = IconsHelper::DownloadIconAsync(PrimaryUrl(base, pair));
            // An empty path counts as a failure, the same as none.
            if (!path || path->isEmpty())
                path = IconsHelper::DownloadIconAsync(FallbackUrl(base, pair));
            if (!path || path->isEmpty())
                return;
            // The path is moved into the posted step, so the delivery runs on the main thread, not
            // on the pool.
            StaticHelper::ForceInvokeOnMainThread(
                [file = std::move(*path), trimmed, newIndex, entry, shared] { (*shared)(file, trimmed, newIndex, entry); });
        });
    }
}

} // namespace zuvo::IconStepping
