#pragma once
#include <string>
#include <string_view>

namespace engine {

// The engine's log: one line per message on stderr, filtered by level. Tests run quiet
// (only errors) unless ZEPHRAK_LOG asks for more.
enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3, Off = 4 };

class Log {
public:
    static void setLevel(LogLevel level);
    static LogLevel level();

    static void debug(std::string_view message) { write(LogLevel::Debug, message); }
    static void info(std::string_view message) { write(LogLevel::Info, message); }
    static void warn(std::string_view message) { write(LogLevel::Warn, message); }
    static void error(std::string_view message) { write(LogLevel::Error, message); }
    static void write(LogLevel level, std::string_view message);

    // Logs a warning the first time `key` is seen, and stays silent for it afterwards:
    // a missing frame asked for every frame must not flood the log.
    static void warnOnce(const std::string& key, std::string_view message);

    // Counts every message written at Warn or above since the last reset, whether it was
    // printed or filtered out; tests use it to check that a fault was reported.
    static int problemCount();
    static void resetProblemCount();
};

// printf-style formatting into a std::string, for building log lines and frame names.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
