#include "core/AtomicFile.h"

#include <QFile>
#include <QTemporaryFile>

#include <cstdio>

namespace zuvo {

bool AtomicFile::Write(const QString& path, const QByteArray& bytes)
{
    return Write(path, bytes, {});
}

bool AtomicFile::Write(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions)
{
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return false;
    if (permissions != QFileDevice::Permissions() && !file.setPermissions(permissions)) {
        file.remove();
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.remove();
        return false;
    }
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

} // namespace zuvo
