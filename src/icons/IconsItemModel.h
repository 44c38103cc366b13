#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace zuvo {

// One cell of the icon grid: its preview picture and its SVG file.
struct IconsItemModel {
    QUrl PNG;
    QUrl SVG;

    // From a reply's two texts: every space becomes "%20" and the text must
    // parse as an http or https address with a host, the preview first. No
    // cell otherwise: the window fetches nothing of another scheme.
    static std::optional<IconsItemModel> Make(const QString& png, const QString& svg);

    friend bool operator==(const IconsItemModel& a, const IconsItemModel& b) { return a.PNG == b.PNG && a.SVG == b.SVG; }
};

// An address the icon library fetches: http or https with a host.
bool IsFetchableIconUrl(const QUrl& url);

} // namespace zuvo
