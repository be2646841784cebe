/*
 * Reads the time through one replaceable function, which localNow() follows too.
 */
#include "data/WallClock.h"

#include <utility>

namespace {

WallClock::Source& source() {
    // Starts empty, so now() uses std::time until a source is set.
    static WallClock::Source clock;
    return clock;
}

}  // namespace

std::time_t WallClock::now() {
    return source() ? source()() : std::time(nullptr);
}

std::tm WallClock::localNow() {
    std::time_t t = now();
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

void WallClock::setSource(Source clock) {
    source() = std::move(clock);
}
