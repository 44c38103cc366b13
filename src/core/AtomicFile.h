#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace zuvo {

// Replaces a file whole: the bytes go to a new file in the same folder, which
// is then renamed over the old one, so that a reader (or a crash) sees the old
// content or the new, never a part. Like the platform's own atomic writes it
// does not wait for the disk, which would cost a save several milliseconds.
class AtomicFile {
public:
    AtomicFile() = delete;

    // False (and the old file untouched) when the folder is not writable.
    static bool Write(const QString& path, const QByteArray& bytes);
    // The same, with the new file given these permissions before any byte
    // is written.
    static bool Write(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions);

    // Deletes what writes of path killed half-way left behind: files of
    // this user beside it named as the new files of Write are ("<name>."
    // and six letters or digits), last changed before this process loaded
    // the library, so that no write under way (of this process or another)
    // loses its file. Anything else in the folder is left alone. Returns the
    // number of files deleted.
    static int RemoveLeftovers(const QString& path);
};

} // namespace zuvo
