/*
 * Queues pictures for a few threads that write them as PNG files. write() moves a picture into
 * waiting_, run() takes it out and saves it with the lock released, and failed paths gather until
 * finish() or takeFailures() hands them over. mutex_ guards this shared state and changed_ signals
 * its changes.
 */
#include "engine/render/PngWriter.h"

#include <utility>

namespace engine {

PngWriter::~PngWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;  // the worker writes what waits, then leaves
    }
    changed_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
}

void PngWriter::write(std::string path, int width, int height, std::vector<uint8_t> rgba,
                      PngCompression compression) {
    std::unique_lock lock(mutex_);
    while (workers_.size() < kWorkers)
        workers_.emplace_back([this] { run(); });
    changed_.wait(lock, [this] { return waiting_.size() < kMaxWaiting; });
    waiting_.push_back({std::move(path), width, height, std::move(rgba), compression});
    lock.unlock();
    // One condition variable serves the workers, callers waiting for a place and finish(), so
    // waking a single thread could pick one whose condition still fails.
    changed_.notify_all();
}

std::vector<std::string> PngWriter::finish() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.empty() && busy_ == 0; });
    return std::exchange(failures_, {});
}

std::vector<std::string> PngWriter::takeFailures() {
    std::lock_guard lock(mutex_);
    return std::exchange(failures_, {});
}

void PngWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) return;  // stopping, and nothing left to write
        Picture picture = std::move(waiting_.front());
        waiting_.pop_front();
        // Raised under the same lock that shortens the queue, so finish() cannot find the queue
        // empty and miss this picture.
        ++busy_;
        lock.unlock();
        changed_.notify_all();  // a place is free
        bool written =
            savePng(picture.path, picture.width, picture.height, picture.rgba.data(), picture.compression);
        lock.lock();
        --busy_;
        if (!written) failures_.push_back(std::move(picture.path));
        changed_.notify_all();  // finish() may be waiting
    }
}

}  // namespace engine
