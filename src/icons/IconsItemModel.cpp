/*
 * Turns a reply's preview and SVG texts into a grid cell, keeping only addresses that parse
 * strictly as http or https with a host; if either text fails, there is no cell at all.
 */
#include "icons/IconsItemModel.h"

namespace zuvo {

namespace {

std::optional<QUrl> ParseAddress(QString text)
{
    // For example, "a b.png" becomes "a%20b.png" before the strict parse.
    text.replace(QLatin1Char(' '), QStringLiteral("%20"));
    QUrl url(text, QUrl::StrictMode);
    if (!IsFetchableIconUrl(url))
        return std::nullopt;
    return url;
}

} // namespace

bool IsFetchableIconUrl(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

std::optional<IconsItemModel> IconsItemModel::Make(const QString& png, const QString& svg)
{
    auto pngUrl = ParseAddress(png);
    if (!pngUrl)
        return std::nullopt;
    auto svgUrl = ParseAddress(svg);
    if (!svgUrl)
        return std::nullopt;
    return IconsItemModel{std::move(*pngUrl), std::move(*svgUrl)};
}

} // namespace zuvo
