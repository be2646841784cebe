#pragma once
#include <ctime>
#include <functional>

// The wall clock as the menus read it: the coins counter tops up by it (also for the time
// the game was closed) and the score book dates its records by it. The battle never reads
// it. Everything goes through this one source so that a test can move time.
class WallClock {
public:
    using Source = std::function<std::time_t()>;

    // Seconds since 1970.
    static std::time_t now();
    // now() as local time.
    static std::tm localNow();
    // Replaces the system clock; an empty source brings the system clock back.
    static void setSource(Source source);
};
