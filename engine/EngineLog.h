#pragma once
// The engine's log: every line goes to the sink the application sets, else to stderr.
// Levels are the game's: 0 info, 1 warning, 2 error. Texts carry no trailing newline.

#include <functional>
#include <string>

namespace engine {

constexpr int kLogInfo = 0;
constexpr int kLogWarning = 1;
constexpr int kLogError = 2;

using LogSink = std::function<void(int level, const std::string& text)>;

// Sets the sink, or with an empty function goes back to stderr; safe from any thread.
void setLogSink(LogSink sink);

// Writes one line. Without a sink: "engine info: <text>" (warning, error) on stderr.
void log(int level, const std::string& text);

}  // namespace engine
