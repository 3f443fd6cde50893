#pragma once

#include <QString>

#include <functional>

// The developer log. Lines go to standard error; they are never shown to the player, and no token,
// password or one-time password may be written here.
namespace Log {

enum class Level { Info, Warning, Error };

void Info(const QString& line);
void Warning(const QString& line);
void Error(const QString& line);

// Tests and tools may watch the log; pass an empty function to stop.
using Sink = std::function<void(Level, const QString&)>;
void SetSink(Sink sink);

}  // namespace Log
