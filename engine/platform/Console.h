#pragma once
// The developer console: the game's diagnostic lines, one per line on standard error, so that
// scripts can read them. Tests can capture the lines instead.
//
// Debug lines (a prop reporting its state on every frame, say) are off by default: they are
// neither written nor captured until the debug level is switched on (`velquor --verbose`).

#include <string>
#include <string_view>
#include <vector>

namespace vq {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Debug {
/// Writes one console line.
void Log(std::string_view text);
/// Writes one console line marked as a warning.
void LogWarning(std::string_view text);
/// Writes one console line marked as an error.
void LogError(std::string_view text);
/// Writes one debug line, when the debug level is on.
void LogDebug(std::string_view text);
/// Whether debug lines are written: a caller with a costly line to build asks first.
bool DebugOn();
void SetDebugOn(bool on);
} // namespace Debug

/// While alive, the console's debug level is on (then back to what it was).
class DebugLevelOn {
public:
    DebugLevelOn() : was(Debug::DebugOn()) { Debug::SetDebugOn(true); }
    ~DebugLevelOn() { Debug::SetDebugOn(was); }
    DebugLevelOn(const DebugLevelOn&) = delete;
    DebugLevelOn& operator=(const DebugLevelOn&) = delete;

private:
    bool was;
};

/// While alive, collects every console line (and still echoes them unless `echo` is false).
class ConsoleCapture {
public:
    explicit ConsoleCapture(bool echo = false);
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines; }
    /// True when some line contains `fragment`.
    bool Contains(std::string_view fragment) const;
    /// How many lines equal `text` exactly.
    int Count(std::string_view text) const;
    void Clear() { lines.clear(); }

private:
    friend void WriteConsoleLine(LogLevel, std::string_view);
    std::vector<LogLine> lines;
    bool echo;
    ConsoleCapture* previous;
};

void WriteConsoleLine(LogLevel level, std::string_view text);

} // namespace vq
