#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Image.h"

namespace engine {

// Writes PNG files on threads of their own, so that a series of screenshots costs the frame
// only the copy of its pixels and not the squeezing. One thread squeezes a picture more
// slowly than the game draws one, so kWorkers share the pictures; they are written in any
// order. At most kMaxWaiting wait at a time: a caller faster than the disk waits for a place
// rather than piling up frames in memory. finish() (and the destructor) waits until every
// file is complete.
class PngWriter {
public:
    static constexpr size_t kWorkers = 3;
    static constexpr size_t kMaxWaiting = 2 * kWorkers;

    PngWriter() = default;
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // `rgba` is width * height * 4 bytes, rows top to bottom.
    void write(std::string path, int width, int height, std::vector<uint8_t> rgba,
               PngCompression compression);
    // Waits for every file given so far to be written; returns the paths that could not be
    // and forgets them.
    std::vector<std::string> finish();
    // The paths that could not be written so far, forgotten once asked (without waiting).
    std::vector<std::string> takeFailures();

private:
    struct Picture {
        std::string path;
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        PngCompression compression = PngCompression::Fast;
    };

    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Picture> waiting_;
    int busy_ = 0;  // pictures taken by a worker and still being written
    bool stopping_ = false;
    std::vector<std::string> failures_;
    std::vector<std::thread> workers_;  // started with the first picture
};

}  // namespace engine
