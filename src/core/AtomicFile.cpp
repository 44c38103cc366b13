/*
 * Writes a file whole by putting the bytes in a uniquely named sibling made by QTemporaryFile and
 * renaming it over the target with the system rename call. It also deletes the siblings such
 * writes leave behind when they are killed half-way. The two halves meet in the name pattern:
 * Write's template is the path plus a dot and six placeholder characters, and RemoveLeftovers
 * recognises the same pattern through IsTemporarySuffix. A sibling counts as left over only when
 * it is a regular file of the effective user, last changed before loaded, a time taken once at
 * static initialisation.
 */
#include "core/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace zuvo {

namespace {

// Taken when the library is loaded, before any write of this process.
const std::chrono::system_clock::time_point loaded = std::chrono::system_clock::now();

// QTemporaryFile's "XXXXXX": six letters or digits.
bool IsTemporarySuffix(QStringView suffix)
{
    // Example: for report.pptx the sibling report.pptx.a1B2c3 gives the suffix a1B2c3, which
    // passes; report.pptx.backup fails on its length.
    if (suffix.size() != 6)
        return false;
    for (QChar c : suffix) {
        if (!(c >= u'a' && c <= u'z') && !(c >= u'A' && c <= u'Z') && !(c >= u'0' && c <= u'9'))
            return false;
    }
    return true;
}

// Adds the seconds and nanoseconds of the modification time in the system clock's unit, so the
// result compares directly with loaded.
std::chrono::system_clock::time_point Changed(const struct stat& info)
{
    using namespace std::chrono;
    return system_clock::time_point(
        duration_cast<system_clock::duration>(seconds(info.st_mtim.tv_sec) + nanoseconds(info.st_mtim.tv_nsec)));
}

} // namespace

bool AtomicFile::Write(const QString& path, const QByteArray& bytes)
{
    return Write(path, bytes, {});
}

bool AtomicFile::Write(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions)
{
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return false;
    // Empty permissions mean none were asked for, and the temporary file keeps the ones
    // QTemporaryFile gave it.
    if (permissions != QFileDevice::Permissions() && !file.setPermissions(permissions)) {
        file.remove();
        return false;
    }
    // A short write or a failed flush removes the temporary, so no partial sibling stays beside
    // the target.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.remove();
        return false;
    }
    // From here the temporary must outlive this object; otherwise the destructor would delete it
    // before the rename.
    file.setAutoRemove(false);
    const QString temporary = file.fileName();
    file.close();
    // QFile::rename refuses to replace a file; the system call replaces it in
    // one step.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}

int AtomicFile::RemoveLeftovers(const QString& path)
{
    const QFileInfo target(path);
    const QString prefix = target.fileName() + QLatin1Char('.');
    const QDir folder = target.dir();
    int removed = 0;
    const QStringList names = folder.entryList({prefix + QStringLiteral("*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        // The glob also matches longer names such as report.pptx.old.txt, so the part after the
        // prefix must be exactly the six-character suffix.
        if (!IsTemporarySuffix(QStringView(name).mid(prefix.size())))
            continue;
        const QByteArray native = QFile::encodeName(folder.filePath(name));
        struct stat info;
        // lstat: a link is not a file of ours, whatever it points to.
        if (::lstat(native.constData(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()
            || Changed(info) >= loaded)
            continue;
        if (::unlink(native.constData()) == 0)
            ++removed;
    }
    return removed;
}

} // namespace zuvo
