#pragma once

#include <QDateTime>
#include <QFileInfo>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace zuvo::SavedItems {

// One saved slide or snippet: a presentation with a picture of the same name
// beside it.
struct ListItem {
    QString Name; // the presentation's file name without its last extension
    QString PPTX; // paths
    QString JPG;

    static ListItem Make(const QString& pptx, const QString& jpg);
    bool operator==(const ListItem&) const = default;
};

QString SnippetsPath(); // the user data folder + "/SavedShapes"
QString SlidesPath();   // the user data folder + "/SavedSlides"
inline QString TypeLabel(bool isSnippets) { return isSnippets ? QStringLiteral("Snippet") : QStringLiteral("Bookmark"); }

// A file's creation date, or none. The file system's birth time where it
// keeps one, else the modification time.
using CreationDate = std::function<std::optional<QDateTime>(const QFileInfo&)>;
std::optional<QDateTime> FileCreationDate(const QFileInfo& file);

// The folder's entries, newest first: every visible "pptx" file (the
// extension exactly so) with its "jpg" beside it. Entries without a date
// come after the dated ones in the scan, so first here. A folder that cannot
// be listed gives none and one line "Error: ..." on standard output.
std::vector<ListItem> ScanFolder(const QString& folder, const CreationDate& creationDate = FileCreationDate);

// Whether an entry passes the search: an empty text keeps all, otherwise the
// name contains the text as typed, letter case ignored.
bool SearchFunc(const ListItem& item, const QString& searchText);

} // namespace zuvo::SavedItems
