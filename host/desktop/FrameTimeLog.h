#pragma once
#include <cstdio>
#include <string>

namespace host {

// Writes how long each frame took (the game's step, its drawing and the window's present) to
// the file --frame-times names, one line a frame in frame order: the milliseconds by the clock,
// then the milliseconds of processor time the whole process spent in them (the software GL
// driver's threads included), which a machine busy with other work disturbs far less. A run
// paced at 60 frames a second sleeps between frames: the sleep is not counted, so with vsync
// off a line is the work one frame costs. Nothing is written when no file was asked for.
class FrameTimeLog {
public:
    // Empty: no log. A file that cannot be made is said once on stderr, and nothing is kept.
    explicit FrameTimeLog(const std::string& path);
    ~FrameTimeLog();
    FrameTimeLog(const FrameTimeLog&) = delete;
    FrameTimeLog& operator=(const FrameTimeLog&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    // Around one frame.
    void startFrame();
    void endFrame();

private:
    std::FILE* file_ = nullptr;
    double wallStart_ = 0, processorStart_ = 0;
};

}  // namespace host
