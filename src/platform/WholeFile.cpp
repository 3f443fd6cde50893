#include "platform/WholeFile.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <unistd.h>

QString ReplaceFileWhole(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    file.setPermissions(permissions);
    // The save file writes through a buffer and puts itself in place even when emptying the buffer failed, so
    // that a full disk would leave an empty file: each step is checked here before it may.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString failure = file.errorString();
        file.cancelWriting();
        return failure;
    }
    if (::fsync(file.handle()) != 0) {
        const QString failure = QString::fromLocal8Bit(std::strerror(errno));
        file.cancelWriting();
        return failure;
    }
    return file.commit() ? QString() : file.errorString();
}
