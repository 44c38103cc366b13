#pragma once

#include <QString>

namespace zuvo::StaticHelper {

// Temporary files. The temporary folder is private to the user: a folder
// of ours inside the per-user runtime folder, or else a folder with a
// random name made for this process in the shared temporary folder.
// Returns the path of a file that does not exist yet, named by a new UUID,
// in that folder (and in its sub-folder tempSubDir when given). The file
// is not created. Returns "" when a folder on the way is refused (a
// symbolic link, a file, someone else's) or tempSubDir leaves the folder.
QString GetNewTempFile(const QString& ext, const QString& tempSubDir = QString());
// The private temporary folder itself, created on the way; "" if refused.
QString TempFolder();
// Removes the sub-folder tempSubDir of the user data folder with all it
// holds (a symbolic link is removed, not followed). "" and names that
// would leave the user data folder do nothing; failures are ignored.
void DeleteTempDir(const QString& tempSubDir = QString());

} // namespace zuvo::StaticHelper
