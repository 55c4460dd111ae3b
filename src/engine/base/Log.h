#pragma once

#include <string>

namespace engine {

// One line to standard error, prefixed with the program's name and the level ("[engine info]"
// until the application names itself). Safe from any thread. Tests may capture lines through
// setLogSink.
enum class LogLevel { Debug, Info, Warning, Error };

void log(LogLevel level, const std::string& message);
inline void logInfo(const std::string& m) { log(LogLevel::Info, m); }
inline void logWarning(const std::string& m) { log(LogLevel::Warning, m); }
inline void logError(const std::string& m) { log(LogLevel::Error, m); }

// Replaces the output of log() (nullptr restores standard error); returns the previous sink.
using LogSink = void (*)(LogLevel, const std::string&);
LogSink setLogSink(LogSink sink);
// Lines below this level are dropped (default: Info).
void setLogLevel(LogLevel level);
// The name that starts every line on standard error.
void setLogName(const std::string& name);

} // namespace engine
