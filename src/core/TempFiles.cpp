#include "core/Logger.h"
#include "core/Paths.h"
#include "core/TempFiles.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace zuvo {

namespace {

const QString TempFunction = QStringLiteral("GetNewTempFile(ext:tempSubDir:)");

// Makes sure path is a real folder that this user owns and nobody else can
// enter. A symbolic link, a file or someone else's folder is refused rather
// than used: anyone can create names in a shared temporary folder.
bool EnsurePrivateFolder(const QString& path, QString& why)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat info;
    if (::lstat(native.constData(), &info) != 0) {
        why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (S_ISLNK(info.st_mode)) {
        why = QStringLiteral("it is a symbolic link");
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        why = QStringLiteral("it is not a folder");
        return false;
    }
    if (info.st_uid != ::geteuid()) {
        why = QStringLiteral("it belongs to another user");
        return false;
    }
    // Our own folder, made under a looser mask: close it.
    if ((info.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0) {
        why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

// The per-user runtime folder when it is what it should be: ours alone.
QString RuntimeFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.startsWith('/'))
        return QString();
    struct stat info;
    if (::lstat(runtime.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()
        || (info.st_mode & 077) != 0)
        return QString();
    return QDir::cleanPath(QFile::decodeName(runtime));
}

// Without a runtime folder: a folder with a name nobody can guess, made for
// this process with owner-only permissions.
QString ProcessTempFolder()
{
    static const QString folder = [] {
        QByteArray pattern = QFile::encodeName(QDir::tempPath() + QStringLiteral("/zuvo-XXXXXX"));
        if (::mkdtemp(pattern.data()) == nullptr) {
            Logger::Error(QStringLiteral("Cannot create a private temporary folder: ")
                              + QString::fromLocal8Bit(std::strerror(errno)),
                          false, TempFunction);
            return QString();
        }
        return QFile::decodeName(pattern);
    }();
    return folder;
}

// The parts of a relative sub-folder name; nullopt when it would leave the
// folder it is relative to.
std::optional<QStringList> SubFolderParts(const QString& subDir)
{
    if (subDir.startsWith(QLatin1Char('/')))
        return std::nullopt;
    const QStringList parts = subDir.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            return std::nullopt;
    }
    return parts;
}

} // namespace

QString StaticHelper::TempFolder()
{
    const QString runtime = RuntimeFolder();
    const QString folder = runtime.isEmpty() ? ProcessTempFolder() : runtime + QStringLiteral("/zuvo");
    if (folder.isEmpty())
        return QString();
    QString why;
    if (!EnsurePrivateFolder(folder, why)) {
        Logger::Error(QStringLiteral("Temporary folder %1 refused: %2").arg(folder, why), false, TempFunction);
        return QString();
    }
    return folder;
}

QString StaticHelper::GetNewTempFile(const QString& ext, const QString& tempSubDir)
{
    const std::optional<QStringList> parts = SubFolderParts(tempSubDir);
    if (!parts) {
        Logger::Error(QStringLiteral("Sub-folder name refused: ") + tempSubDir, false, TempFunction);
        return QString();
    }
    QString folder = TempFolder();
    if (folder.isEmpty())
        return QString();
    for (const QString& part : *parts) {
        folder += QLatin1Char('/') + part;
        QString why;
        if (!EnsurePrivateFolder(folder, why)) {
            Logger::Error(QStringLiteral("Temporary folder %1 refused: %2").arg(folder, why), false, TempFunction);
            return QString();
        }
    }
    const auto candidate = [&] {
        return folder + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()
            + QLatin1Char('.') + ext;
    };
    QString path = candidate();
    struct stat info;
    // lstat, so that a dangling symbolic link also counts as taken.
    while (::lstat(QFile::encodeName(path).constData(), &info) == 0)
        path = candidate();
    return path;
}

void StaticHelper::DeleteTempDir(const QString& tempSubDir)
{
    if (tempSubDir.isEmpty())
        return;
    const std::optional<QStringList> parts = SubFolderParts(tempSubDir);
    if (!parts || parts->isEmpty()) {
        Logger::Error(QStringLiteral("Folder name refused: ") + tempSubDir, false,
                      QStringLiteral("DeleteTempDir(tempSubDir:)"));
        return;
    }
    const QString path = UserDataPath() + QLatin1Char('/') + parts->join(QLatin1Char('/'));
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return;
    if (S_ISDIR(info.st_mode))
        QDir(path).removeRecursively();
    else
        QFile::remove(path); // a file, or a link that must not be followed
}

} // namespace zuvo
