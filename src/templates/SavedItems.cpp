/*
 * Lists the saved slides and snippets kept on disk as pairs of a presentation and a picture.
 * ScanFolder filters a folder down to visible "pptx" files and dates them through the given
 * function. It keeps only files whose "jpg" twin exists and orders them newest first. SearchFunc
 * then filters that list by name.
 */
#include "templates/SavedItems.h"

#include "core/Paths.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>

namespace zuvo::SavedItems {

ListItem ListItem::Make(const QString& pptx, const QString& jpg)
{
    // Only the last extension is dropped: "Deck.v2.pptx" gives "Deck.v2", and a name with no dot
    // stays whole.
    const QString fileName = QFileInfo(pptx).fileName();
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return ListItem{dot < 0 ? fileName : fileName.left(dot), pptx, jpg};
}

QString SnippetsPath()
{
    // Computed on the first call and kept, so a later change of the user data path is not seen.
    static const QString path = StaticHelper::UserDataPath() + QStringLiteral("/SavedShapes");
    return path;
}

QString SlidesPath()
{
    static const QString path = StaticHelper::UserDataPath() + QStringLiteral("/SavedSlides");
    return path;
}

std::optional<QDateTime> FileCreationDate(const QFileInfo& file)
{
    // Where the file system keeps no birth time this is invalid, and the modification time is
    // used; if that is invalid too, there is no date.
    const QDateTime birth = file.birthTime();
    if (birth.isValid())
        return birth;
    const QDateTime modified = file.lastModified();
    return modified.isValid() ? std::optional<QDateTime>(modified) : std::nullopt;
}

std::vector<ListItem> ScanFolder(const QString& folder, const CreationDate& creationDate)
{
    const QFileInfo info(folder);
    QDir dir(folder);
    if (!info.isDir() || !info.isReadable() || !dir.isReadable()) {
        const QString reason = !info.exists() ? QStringLiteral("The folder \u201C%1\u201D doesn\u2019t exist.")
                                              : QStringLiteral("The folder \u201C%1\u201D can\u2019t be listed.");
        std::printf("Error: %s\n", qPrintable(reason.arg(info.fileName())));
        std::fflush(stdout);
        return {};
    }
    // Files only, hidden ones (a leading dot among them) left out.
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    struct Dated {
        QFileInfo file;
        std::optional<QDateTime> date;
    };
    std::vector<Dated> dated;
    std::vector<Dated> undated;
    for (const QFileInfo& entry : entries) {
        if (entry.fileName().startsWith(QLatin1Char('.')) || entry.isHidden())
            continue;
        // The comparison is case-sensitive, so "Deck.PPTX" is skipped.
        if (entry.suffix() != QLatin1String("pptx"))
            continue;
        // An empty creationDate function leaves every file undated, so the result is the scan
        // order, reversed.
        Dated item{entry, creationDate ? creationDate(entry) : std::nullopt};
        (item.date ? dated : undated).push_back(std::move(item));
    }
    // The sort is stable, so files with equal dates keep their scan order until the reversal flips
    // the whole list.
    std::stable_sort(dated.begin(), dated.end(), [](const Dated& a, const Dated& b) { return *a.date < *b.date; });
    std::vector<ListItem> items;
    items.reserve(dated.size() + undated.size());
    auto add = [&](const Dated& entry) {
        const QString pptx = entry.file.filePath();
        // Replaces the last four characters: "/a/Deck.pptx" becomes "/a/Deck.jpg". A presentation
        // without its picture is left out.
        const QString jpg = pptx.left(pptx.size() - 4) + QStringLiteral("jpg");
        if (QFile::exists(jpg))
            items.push_back(ListItem::Make(pptx, jpg));
    };
    for (const Dated& entry : dated)
        add(entry);
    for (const Dated& entry : undated)
        add(entry);
    // Reversing the ascending dates gives newest first, and the undated tail becomes the head.
    std::reverse(items.begin(), items.end());
    return items;
}

bool SearchFunc(const ListItem& item, const QString& searchText)
{
    return searchText.isEmpty() || item.Name.contains(searchText, Qt::CaseInsensitive);
}

} // namespace zuvo::SavedItems
