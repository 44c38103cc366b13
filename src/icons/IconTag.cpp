/*
 * Builds and reads icon tags: PairOf takes a pair from an SVG address, PairsOf collects pairs for
 * the first MaxPairs results, Text joins them into the "a,b;c,d" form that PairsOfTag reads back,
 * and PositionOf finds a cell's index.
 */
#include "icons/IconTag.h"

namespace zuvo::IconTag {

std::optional<IconPair> PairOf(const QUrl& svg)
{
    // Fully encoded, so a "/" inside a piece stays "%2F" and does not split it.
    const QString text = svg.toString(QUrl::FullyEncoded);
    // Only the last five pieces matter: walk back from the end.
    QStringView pieces[5];
    int found = 0;
    qsizetype end = text.size();
    while (found < 5 && end > 0) {
        const qsizetype slash = text.lastIndexOf(QLatin1Char('/'), end - 1);
        const qsizetype start = slash + 1;
        // Empty pieces from "//" or a trailing "/" are not counted.
        if (start < end)
            pieces[found++] = QStringView(text).mid(start, end - start);
        // The text before the first slash is the last piece taken.
        if (slash < 0)
            break;
        end = slash;
    }
    if (found < 5)
        return std::nullopt;
    // pieces[0] is the last, pieces[4] the fifth from the end.
    if (pieces[4] == QLatin1String("api"))
        return IconPair(pieces[1].toString(), pieces[0].toString());
    // Otherwise the fifth and second pieces from the end: ".../p/q/r/s/t" gives (p, s).
    return IconPair(pieces[4].toString(), pieces[1].toString());
}

QList<IconPair> PairsOf(const QList<IconsItemModel>& items)
{
    QList<IconPair> pairs;
    // Cells after MaxPairs are never read, even when earlier cells gave no pair.
    const qsizetype count = std::min<qsizetype>(items.size(), MaxPairs);
    pairs.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        if (auto pair = PairOf(items[i].SVG))
            pairs.push_back(std::move(*pair));
    }
    return pairs;
}

QString Text(const QList<IconPair>& pairs)
{
    QString tag;
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const IconPair& pair = pairs[i];
        if (i > 0)
            tag += QLatin1Char(';');
        tag += pair.first;
        tag += QLatin1Char(',');
        tag += pair.second;
    }
    return tag;
}

int PositionOf(const QList<IconsItemModel>& items, const IconsItemModel& item)
{
    const qsizetype index = items.indexOf(item);
    // A missing item gives 0, the same as the first cell.
    return index < 0 ? 0 : static_cast<int>(index);
}

} // namespace zuvo::IconTag
