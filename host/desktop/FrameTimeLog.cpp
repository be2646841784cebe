/*
 * Measures a frame as the difference between two readings of each clock: startFrame() keeps the
 * first pair, and endFrame() takes the second and writes the line. Without a file both return
 * before reading a clock.
 */
#include "host/desktop/FrameTimeLog.h"

#include <time.h>

namespace host {
namespace {

double millisecondsOf(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

FrameTimeLog::FrameTimeLog(const std::string& path) {
    if (path.empty()) return;
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) std::fprintf(stderr, "zephrak: --frame-times: cannot write %s\n", path.c_str());
}

FrameTimeLog::~FrameTimeLog() {
    if (file_) std::fclose(file_);
}

void FrameTimeLog::startFrame() {
    if (!file_) return;
    wallStart_ = millisecondsOf(CLOCK_MONOTONIC);
    processorStart_ = millisecondsOf(CLOCK_PROCESS_CPUTIME_ID);
}

void FrameTimeLog::endFrame() {
    if (!file_) return;
    // The processor time adds up all threads, so it can exceed the wall time.
    std::fprintf(file_, "%.3f %.3f\n", millisecondsOf(CLOCK_MONOTONIC) - wallStart_,
                 millisecondsOf(CLOCK_PROCESS_CPUTIME_ID) - processorStart_);
}

}  // namespace host
