#include "base/Log.h"

#include "base/Text.h"

#include <cstdio>
#include <mutex>

namespace Log {
namespace {

// Lines are written one at a time, from whichever thread logs: the sink and standard error get each line whole
// and in order, and SetSink waits for a line that the sink it replaces is writing. Recursive, so that a sink
// may log in turn.
std::recursive_mutex writing;
Sink sink;

QString Bounded(const QString& line) {
    if (line.size() <= LongestLine)
        return line;
    const qsizetype kept = WholeCharactersWithin(line, LongestLine);
    return line.first(kept) + QStringLiteral("... (%1 more characters)").arg(line.size() - kept);
}

void Write(Level level, const QString& whole) {
    const QString line = Bounded(whole);
    static const char* const prefixes[] = {"", "warning: ", "error: "};
    const QByteArray text = line.toUtf8();
    const std::lock_guard lock(writing);
    const Sink current = sink;  // the sink may replace itself
    if (current)
        current(level, line);
    std::fprintf(stderr, "%s%s\n", prefixes[static_cast<int>(level)], text.constData());
}

}  // namespace

void Info(const QString& line) { Write(Level::Info, line); }
void Warning(const QString& line) { Write(Level::Warning, line); }
void Error(const QString& line) { Write(Level::Error, line); }

void SetSink(Sink newSink) {
    const std::lock_guard lock(writing);
    std::swap(sink, newSink);
}

}  // namespace Log
