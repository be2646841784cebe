#pragma once
#include <cstdio>
#include <string>

namespace host {

// Writes how long each frame took (the game's step, its drawing and the window's present), in
// milliseconds, one a line in frame order, to the file --frame-times names. A run paced at 60
// frames a second sleeps between frames: the sleep is not counted, so with vsync off a line is
// the work one frame costs. Nothing is written when no file was asked for.
class FrameTimeLog {
public:
    // Empty: no log. A file that cannot be made is said once on stderr, and nothing is kept.
    explicit FrameTimeLog(const std::string& path);
    ~FrameTimeLog();
    FrameTimeLog(const FrameTimeLog&) = delete;
    FrameTimeLog& operator=(const FrameTimeLog&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    void add(double milliseconds);

private:
    std::FILE* file_ = nullptr;
};

}  // namespace host
