#include "base/AssetFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QResource>

#if defined(Q_OS_LINUX)  // Android included
#include <sys/mman.h>
#endif

#include <atomic>
#include <cstdint>

namespace AssetFile {
namespace {

// Where the file is mapped; set once, before any picture is read.
std::atomic<std::uintptr_t> mappedFrom{0};
std::atomic<std::uintptr_t> mappedTo{0};

#if defined(Q_OS_LINUX)
// The process's mapping of the file, from the system's list of mappings, whose lines read
// "START-END PERMS OFFSET DEVICE INODE PATH". Only a read-only mapping of the whole file counts: a copy of the
// file in memory has no path there, and a page that was written to would be lost.
void FindMapping(const QString& path) {
    const QByteArray wanted = QFile::encodeName(QFileInfo(path).canonicalFilePath());
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (wanted.isEmpty() || !maps.open(QIODevice::ReadOnly))
        return;
    static const QRegularExpression line(QStringLiteral("^([0-9a-f]+)-([0-9a-f]+) r-\\S\\S 0+ \\S+ \\d+\\s+(.+)$"));
    // The list's size reads as nought, so it is read whole rather than up to its end.
    for (const QByteArray& entry : maps.readAll().split('\n')) {
        const QRegularExpressionMatch match = line.match(QString::fromLocal8Bit(entry));
        if (!match.hasMatch() || QFile::encodeName(match.captured(3)) != wanted)
            continue;
        mappedFrom = std::uintptr_t(match.captured(1).toULongLong(nullptr, 16));
        mappedTo = std::uintptr_t(match.captured(2).toULongLong(nullptr, 16));
        return;
    }
}
#endif

}  // namespace

bool Register(const QString& path) {
    if (!QResource::registerResource(path))
        return false;
#if defined(Q_OS_LINUX)
    FindMapping(path);
#endif
    return true;
}

void GiveBackReadPages() {
#if defined(Q_OS_LINUX)
    const std::uintptr_t from = mappedFrom, to = mappedTo;
    if (from < to)
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
#endif
}

}  // namespace AssetFile
