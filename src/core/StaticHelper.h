#pragma once

#include <zuvo/addin.h>

#include <QString>

#include "boundary/PointF.h"

#include <functional>
#include <memory>
#include <optional>

namespace zuvo {

// Process-wide services of the add-in. A namespace that the libraries
// above extend with what they own (start-up, the command registry).
namespace StaticHelper {

// Folders and facts about the installation. None ends with "/"; none is
// created here. Every member but IsDevMode is computed once.
QString AddinPath();     // the program folder
QString UIResources();   // AddinPath + "/UIResources": window images
QString LibraryPath();   // the user's Library folder
QString UserDataPath();  // the user data folder
QString CurrentVersion(); // four dot-separated parts
bool IsDevMode();        // a "DevMode" item in the user data folder, checked at every call
QString OSArchitecture(); // "x64", "arm64" or "unknown"
QString getOSArchitecture(); // computed afresh

// The pure rules behind the members above.
QString LibraryPathForHome(const QString& home);
QString NormalizeVersion(const QString& versionText);
QString ArchitectureForMachine(const QByteArray& machine);
// The four numbers of a version text: pieces split at ".", empty ones
// dropped; a piece that is no decimal Int32 (optional sign) and a missing
// piece give 0; pieces after the fourth are ignored.
VersionStruct VersionNumbers(const QString& versionText);
// Where the installed version is recorded inside the program folder.
QString VersionFilePath();

// Runs block on the main thread. Without waiting it runs on a later pass
// of the main loop, also inside a modal window's loop; blocks queued from
// one thread run in order. With waiting, a caller on another thread blocks
// until the block has run, and a caller on the main thread runs it at once.
void ForceInvokeOnMainThread(bool waitUntilDone, std::function<void()> block);
inline void ForceInvokeOnMainThread(std::function<void()> block) { ForceInvokeOnMainThread(false, std::move(block)); }

// True as soon as one of the two connectivity test addresses answers with
// any status but 502; false once both failed. Blocks up to about 5 s.
bool InternetAvailable();
// True when the address answers the request with a 2xx status.
bool serviceAvailable(const QString& serviceLink, const QString& method);

// Time-out of each connectivity test request, in milliseconds.
inline constexpr int ConnectivityTimeoutMs = 5000;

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

// Unit conversions, in single precision with the operations in this order.
float centimetersToPoints(float x); // x * 72 / 2.54
float centimetersToInches(float x); // x / 2.54
float pointsToCentimeters(float x); // x / 72 * 2.54
float pointsToInches(float x);      // x / 72
float inchesToCentimeters(float x); // x * 2.54
float inchesToPoints(float x);      // x * 72
// The Euclidean distance, in single precision.
float GetDistance(PointF p1, PointF p2);

// Modal save panels on the main thread; the chosen path, or nothing when
// the user cancelled.
std::optional<QString> promptSavePdfFile();
std::optional<QString> promptSavePPTXFile();

// Image cropping: the file is replaced, atomically, by a JPEG picture of
// the kept part. cropImage keeps the top-left part given by percentages
// (above 0, at most 100). cropImageFromTo keeps the part that starts
// leftmost pixels from the left at the top edge, of the given percentages
// of the picture's size, clipped to the picture; topmost has no effect.
bool cropImage(const QString& imgPath, double imgWidthPerc, double imgHeightPerc);
bool cropImageFromTo(const QString& imgPath, double leftmost, double topmost, double width, double height);
} // namespace StaticHelper

} // namespace zuvo
