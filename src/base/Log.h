#pragma once

#include <QString>

#include <functional>

// The developer log. Lines go to standard error; they are never shown to the player, and no token,
// password or one-time password may be written here.
namespace Log {

enum class Level { Info, Warning, Error };

// Characters of one line at most: a longer one, such as a server's answer of a megabyte, is cut there and says
// how much was left out.
inline constexpr qsizetype LongestLine = 4000;

void Info(const QString& line);
void Warning(const QString& line);
void Error(const QString& line);

// Tests and tools may watch the log; pass an empty function to stop. The sink runs on whichever thread logs,
// for one line at a time. Once SetSink has returned, the sink it replaced runs no more: what it writes to may go.
using Sink = std::function<void(Level, const QString&)>;
void SetSink(Sink sink);

}  // namespace Log
