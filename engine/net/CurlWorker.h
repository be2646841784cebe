#pragma once
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace engine {

// What the worker hands back: progress of a download, or the end of a transfer. Events of
// one transfer come in order, its progress before its end.
struct HttpWorkerEvent {
    uint64_t id = 0;
    bool finished = false;
    HttpResponse response;  // when finished
    uint64_t received = 0;  // when not finished: bytes so far, and the total (0 = unknown)
    uint64_t total = 0;
};

// Runs every transfer of one client on a single thread with libcurl's multi interface, so a
// server that never answers delays nobody else. The worker knows nothing of callbacks: it
// takes requests, and leaves events for the engine thread to collect.
class CurlWorker {
public:
    CurlWorker();
    // The transfer library's set-up, once a process (TLS configuration read and all); a worker
    // does it when made if nobody did before.
    static void prepareLibrary();
    // Abandons every transfer at once (no events for them) and joins the thread.
    ~CurlWorker();
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

    // Any thread. The thread starts with the first transfer.
    void start(uint64_t id, HttpRequest request);
    // Drops the transfer: it ends without an event, a download leaves no file behind. When a
    // transfer may already be on the thread, waits until the thread has let go of it (one turn
    // of its loop: it is woken at once), so once this returns the transfer writes no byte and
    // makes no folder, and its owner may remove whatever the download was meant to go into.
    void cancel(uint64_t id);
    std::vector<HttpWorkerEvent> takeEvents();

private:
    struct Transfer;

    void run();
    void begin(uint64_t id, HttpRequest request);
    void finish(Transfer& transfer, int curlCode);
    void discard(Transfer& transfer);
    void post(HttpWorkerEvent event);
    static int onProgress(void* transfer, int64_t total, int64_t now, int64_t, int64_t);

    std::mutex mutex_;  // guards everything below up to the thread
    std::vector<std::pair<uint64_t, HttpRequest>> starts_;
    std::vector<uint64_t> cancels_;
    uint64_t cancelsAsked_ = 0;  // cancels handed to the thread so far
    uint64_t cancelsDone_ = 0;   // of those, the ones it has carried out
    std::condition_variable cancelled_;
    std::vector<HttpWorkerEvent> events_;
    bool stopping_ = false;

    void* multi_ = nullptr;  // CURLM*, made before the thread and woken by other threads
    std::thread thread_;
    // Owned by the worker thread only.
    std::vector<std::unique_ptr<Transfer>> active_;
};

}  // namespace engine
