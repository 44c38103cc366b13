#pragma once

#include <zuvo/addin.h>

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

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
};

} // namespace zuvo
