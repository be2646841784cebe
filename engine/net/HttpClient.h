#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/core/RefPtr.h"
#include "engine/core/WeakRef.h"
#include "engine/net/HttpRequest.h"

namespace engine {

class CurlWorker;

// Talks HTTP on a worker thread (libcurl) and hands every result back on the engine thread:
// a scheduler step drains the finished transfers each frame, so callbacks run between the
// game's own updates, never on the worker. Call it from the engine thread only.
//
// A callback never runs once its request was cancelled, once the owner passed with it has
// been destroyed, or once the client is gone. Destroying the client abandons whatever is in
// flight at once. A director purge (which empties the scheduler) ends every request sent
// before it: their callbacks never run.
class HttpClient {
public:
    using RequestId = uint64_t;  // 0 is never used
    using Completion = std::function<void(const HttpResponse&)>;
    // Bytes received so far and the total the server announced (0 when it did not).
    using Progress = std::function<void(uint64_t received, uint64_t total)>;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The game's client, made on first use.
    static HttpClient& instance();
    static void destroyInstance();
    // Readies what a first request needs once a process, while the application loads: a
    // first request in the middle of play would otherwise set up the transfer library then.
    static void prepare();

    // `owner`, when given, is held weakly: the callback is dropped if it dies first.
    RequestId send(HttpRequest request, Completion done, Ref* owner = nullptr);
    // A request whose body goes to request.downloadPath, with progress reports on the way.
    RequestId download(HttpRequest request, Progress progress, Completion done, Ref* owner = nullptr);

    void cancel(RequestId id);
    void cancelAll();
    // Requests whose callback has neither run nor been dropped yet.
    size_t pendingCount() const { return pending_.size(); }

private:
    struct Pending {
        Completion done;
        Progress progress;
        WeakRef<Ref> owner;
        bool hasOwner = false;
    };

    RequestId start(HttpRequest request, Progress progress, Completion done, Ref* owner);
    void keepDelivering();
    void deliver();

    std::unique_ptr<CurlWorker> worker_;
    std::map<RequestId, Pending> pending_;
    RequestId nextId_ = 1;
    RefPtr<Ref> pump_;             // the scheduler's target for the delivery step
    bool delivering_ = false;      // the delivery step is scheduled
    std::shared_ptr<bool> alive_;  // lets a delivery notice that a callback destroyed the client
};

}  // namespace engine
