#include "host/desktop/FrameTimeLog.h"

namespace host {

FrameTimeLog::FrameTimeLog(const std::string& path) {
    if (path.empty()) return;
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) std::fprintf(stderr, "zephrak: --frame-times: cannot write %s\n", path.c_str());
}

FrameTimeLog::~FrameTimeLog() {
    if (file_) std::fclose(file_);
}

void FrameTimeLog::add(double milliseconds) {
    if (file_) std::fprintf(file_, "%.3f\n", milliseconds);
}

}  // namespace host
