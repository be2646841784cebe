/*
 * Prints messages that pass a process-wide level to stderr, and counts warnings and errors whether
 * or not they pass. The level is read from ZEPHRAK_LOG during static initialisation, and setLevel
 * replaces it. One mutex guards the counter, the printing and the keys that warnOnce has already
 * seen.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>

namespace engine {
namespace {

LogLevel initialLevel() {
    const char* wanted = std::getenv("ZEPHRAK_LOG");
    if (!wanted) return LogLevel::Info;
    std::string_view name(wanted);
    if (name == "debug") return LogLevel::Debug;
    if (name == "warn") return LogLevel::Warn;
    if (name == "error") return LogLevel::Error;
    if (name == "off") return LogLevel::Off;
    // Unknown names, and names in capitals, fall back to Info.
    return LogLevel::Info;
}

LogLevel g_level = initialLevel();
int g_problems = 0;
std::mutex g_mutex;  // workers (HTTP, update) may log too
std::set<std::string> g_seenOnce;

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warn:
            return "warn";
        case LogLevel::Error:
            return "error";
        case LogLevel::Off:
            break;
    }
    return "";
}

}  // namespace

void Log::setLevel(LogLevel level) {
    g_level = level;
}
LogLevel Log::level() {
    return g_level;
}

void Log::write(LogLevel level, std::string_view message) {
    std::lock_guard lock(g_mutex);
    // Must stay ahead of the return below, or filtered messages would be missing from the count.
    if (level >= LogLevel::Warn) ++g_problems;
    if (level < g_level || level == LogLevel::Off) return;
    // The explicit length is needed because a string_view need not end in a zero.
    std::fprintf(stderr, "[zephrak %s] %.*s\n", levelName(level), static_cast<int>(message.size()),
                 message.data());
}

void Log::warnOnce(const std::string& key, std::string_view message) {
    {
        // The inner block releases the mutex before warn(), which locks it again in write();
        // holding it across that call would lock it twice on one thread.
        std::lock_guard lock(g_mutex);
        if (!g_seenOnce.insert(key).second) return;
    }
    warn(message);
}

int Log::problemCount() {
    std::lock_guard lock(g_mutex);
    return g_problems;
}

void Log::resetProblemCount() {
    std::lock_guard lock(g_mutex);
    g_problems = 0;
}

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list copy;
    // Measuring uses up an argument list, so the first pass works on a copy and leaves `args` for
    // the second.
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    // The extra byte is the terminator, which lands on the string's own: "%d" with 42 measures 2
    // and writes 3.
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, fmt, args);
    va_end(args);
    return text;
}

}  // namespace engine
