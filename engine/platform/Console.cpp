/*
 * Sends every log line through WriteConsoleLine, which stores it in the active ConsoleCapture, if
 * there is one, and prints it to stderr unless that capture turns echo off. Captures nest through
 * their previous pointer, and only the innermost receives lines.
 */
#include "engine/platform/Console.h"

#include <cstdio>

namespace vq {

namespace {
ConsoleCapture* activeCapture = nullptr;
bool debugOn = false;
} // namespace

void WriteConsoleLine(LogLevel level, std::string_view text) {
    bool echo = true;
    if (activeCapture) {
        activeCapture->lines.push_back({level, std::string(text)});
        echo = activeCapture->echo;
    }
    if (!echo) return;

    // The explicit length is needed because a string_view may not end in a null character.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    std::fflush(stderr);
}

namespace Debug {
void Log(std::string_view text) { WriteConsoleLine(LogLevel::Info, text); }
void LogWarning(std::string_view text) { WriteConsoleLine(LogLevel::Warning, text); }
void LogError(std::string_view text) { WriteConsoleLine(LogLevel::Error, text); }
void LogDebug(std::string_view text) {
    // With debug off the line is dropped before any capture can see it.
    if (debugOn) WriteConsoleLine(LogLevel::Debug, text);
}
bool DebugOn() { return debugOn; }
void SetDebugOn(bool on) { debugOn = on; }
} // namespace Debug

ConsoleCapture::ConsoleCapture(bool echoLines) : echo(echoLines), previous(activeCapture) { activeCapture = this; }

// Captures must end in reverse order of creation, or activeCapture is set back to the wrong one.
ConsoleCapture::~ConsoleCapture() { activeCapture = previous; }

bool ConsoleCapture::Contains(std::string_view fragment) const {
    for (const auto& l : lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

// Counts whole-line matches, whereas Contains accepts a fragment.
int ConsoleCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& l : lines)
        if (l.text == text) ++n;
    return n;
}

} // namespace vq
