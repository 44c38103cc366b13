#pragma once

#include "icons/IconsItemModel.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace zuvo {

// The icon tag: the alternatives of an inserted icon, as pairs of the
// address pieces that name each on the icon service ("a,b;c,d").
using IconPair = std::pair<QString, QString>;

namespace IconTag {

// At most this many results give pairs (21, as the macro code expects).
inline constexpr int MaxPairs = 21;

// The pair an SVG address gives: its text cut at every "/", empty pieces
// dropped; none with fewer than five pieces; the last two pieces when the
// fifth from the end is "api", else the fifth and the second from the end.
std::optional<IconPair> PairOf(const QUrl& svg);
// The pairs of the first MaxPairs cells, in grid order; cells without a
// pair add nothing.
QList<IconPair> PairsOf(const QList<IconsItemModel>& items);
// "a,b;c,d".
QString Text(const QList<IconPair>& pairs);
// The first cell equal to item, counted from 0; 0 when there is none.
int PositionOf(const QList<IconsItemModel>& items, const IconsItemModel& item);

} // namespace IconTag
} // namespace zuvo
