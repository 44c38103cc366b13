#pragma once

#include <zuvo/addin.h>

#include <QHash>
#include <QList>
#include <QString>

#include "boundary/PointF.h"

#include <functional>
#include <memory>
#include <optional>

namespace zuvo {

class RibbonItem;

// Process-wide services of the add-in; static members only.
class StaticHelper {
public:
    StaticHelper() = delete;

    // Start-up of the native half, run by the InitializeAddin export.
    static void InitializeAddin();

    // The command registry, filled once by the built-in command table (the
    // commands library defines them): every command by its id, and the
    // commands the search bar offers, in registration order. Nothing is ever
    // removed. Main thread only.
    static QHash<QString, std::shared_ptr<RibbonItem>> RibbonItems;
    static QList<std::shared_ptr<RibbonItem>> SearchBarItems;

    // Folders and facts about the installation. None ends with "/"; none is
    // created here. Every member but IsDevMode is computed once.
    static QString AddinPath();     // the program folder
    static QString UIResources();   // AddinPath + "/UIResources": window images
    static QString LibraryPath();   // the user's Library folder
    static QString UserDataPath();  // the user data folder
    static QString CurrentVersion(); // four dot-separated parts
    static bool IsDevMode();        // a "DevMode" item in the user data folder, checked at every call
    static QString OSArchitecture(); // "x64", "arm64" or "unknown"
    static QString getOSArchitecture(); // computed afresh

    // The pure rules behind the members above.
    static QString LibraryPathForHome(const QString& home);
    static QString NormalizeVersion(const QString& versionText);
    static QString ArchitectureForMachine(const QByteArray& machine);
    // The four numbers of a version text: pieces split at ".", empty ones
    // dropped; a piece that is no decimal Int32 (optional sign) and a missing
    // piece give 0; pieces after the fourth are ignored.
    static VersionStruct VersionNumbers(const QString& versionText);
    // Where the installed version is recorded inside the program folder.
    static QString VersionFilePath();

    // Runs block on the main thread. Without waiting it runs on a later pass
    // of the main loop, also inside a modal window's loop; blocks queued from
    // one thread run in order. With waiting, a caller on another thread blocks
    // until the block has run, and a caller on the main thread runs it at once.
    static void ForceInvokeOnMainThread(bool waitUntilDone, std::function<void()> block);
    static void ForceInvokeOnMainThread(std::function<void()> block) { ForceInvokeOnMainThread(false, std::move(block)); }

    // True as soon as one of the two connectivity test addresses answers with
    // any status but 502; false once both failed. Blocks up to about 5 s.
    static bool InternetAvailable();
    // True when the address answers the request with a 2xx status.
    static bool serviceAvailable(const QString& serviceLink, const QString& method);

    // Time-out of each connectivity test request, in milliseconds.
    static constexpr int ConnectivityTimeoutMs = 5000;

    // Temporary files. The temporary folder is private to the user: a folder
    // of ours inside the per-user runtime folder, or else a folder with a
    // random name made for this process in the shared temporary folder.
    // Returns the path of a file that does not exist yet, named by a new UUID,
    // in that folder (and in its sub-folder tempSubDir when given). The file
    // is not created. Returns "" when a folder on the way is refused (a
    // symbolic link, a file, someone else's) or tempSubDir leaves the folder.
    static QString GetNewTempFile(const QString& ext, const QString& tempSubDir = QString());
    // The private temporary folder itself, created on the way; "" if refused.
    static QString TempFolder();
    // Removes the sub-folder tempSubDir of the user data folder with all it
    // holds (a symbolic link is removed, not followed). "" and names that
    // would leave the user data folder do nothing; failures are ignored.
    static void DeleteTempDir(const QString& tempSubDir = QString());

    // Unit conversions, in single precision with the operations in this order.
    static float centimetersToPoints(float x); // x * 72 / 2.54
    static float centimetersToInches(float x); // x / 2.54
    static float pointsToCentimeters(float x); // x / 72 * 2.54
    static float pointsToInches(float x);      // x / 72
    static float inchesToCentimeters(float x); // x * 2.54
    static float inchesToPoints(float x);      // x * 72
    // The Euclidean distance, in single precision.
    static float GetDistance(PointF p1, PointF p2);

    // Modal save panels on the main thread; the chosen path, or nothing when
    // the user cancelled.
    static std::optional<QString> promptSavePdfFile();
    static std::optional<QString> promptSavePPTXFile();

    // Image cropping: the file is replaced, atomically, by a JPEG picture of
    // the kept part. cropImage keeps the top-left part given by percentages
    // (above 0, at most 100). cropImageFromTo keeps the part that starts
    // leftmost pixels from the left at the top edge, of the given percentages
    // of the picture's size, clipped to the picture; topmost has no effect.
    static bool cropImage(const QString& imgPath, double imgWidthPerc, double imgHeightPerc);
    static bool cropImageFromTo(const QString& imgPath, double leftmost, double topmost, double width, double height);
};

} // namespace zuvo
