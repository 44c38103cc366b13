#pragma once

#include <zuvo/addin.h>

#include <QByteArray>
#include <QString>

namespace zuvo::StaticHelper {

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

} // namespace zuvo::StaticHelper
