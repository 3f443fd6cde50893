#pragma once

#include <QString>
#include <QStringList>

#include <algorithm>
#include <mutex>

// The developer log's lines as a test keeps them. The log's sink adds to it on whichever thread logs (a socket
// logs on its own thread) while the test reads it on the main thread, so every use takes the lock.
class LogRecord {
public:
    LogRecord& operator<<(const QString& line) {
        const std::lock_guard lock(mutex);
        lines << line;
        return *this;
    }
    QStringList Lines() const {
        const std::lock_guard lock(mutex);
        return lines;
    }
    // Lines that contain `words`.
    int Count(const QString& words) const {
        const std::lock_guard lock(mutex);
        return int(
            std::count_if(lines.begin(), lines.end(), [&](const QString& line) { return line.contains(words); }));
    }
    bool isEmpty() const { return Lines().isEmpty(); }
    QString join(QChar between) const { return Lines().join(between); }
    void clear() {
        const std::lock_guard lock(mutex);
        lines.clear();
    }

private:
    mutable std::mutex mutex;
    QStringList lines;
};
