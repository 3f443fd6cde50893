#include "base/Log.h"

#include "base/Text.h"

#include <cstdio>
#include <mutex>

namespace Log {
namespace {

std::mutex sinkMutex;
Sink sink;

QString Bounded(const QString& line) {
    if (line.size() <= LongestLine)
        return line;
    const qsizetype kept = WholeCharactersWithin(line, LongestLine);
    return line.first(kept) + QStringLiteral("... (%1 more characters)").arg(line.size() - kept);
}

void Write(Level level, const QString& whole) {
    const QString line = Bounded(whole);
    Sink current;
    {
        const std::lock_guard lock(sinkMutex);
        current = sink;
    }
    if (current)
        current(level, line);
    static const char* const prefixes[] = {"", "warning: ", "error: "};
    const QByteArray text = line.toUtf8();
    std::fprintf(stderr, "%s%s\n", prefixes[static_cast<int>(level)], text.constData());
}

}  // namespace

void Info(const QString& line) { Write(Level::Info, line); }
void Warning(const QString& line) { Write(Level::Warning, line); }
void Error(const QString& line) { Write(Level::Error, line); }

void SetSink(Sink newSink) {
    const std::lock_guard lock(sinkMutex);
    sink = std::move(newSink);
}

}  // namespace Log
