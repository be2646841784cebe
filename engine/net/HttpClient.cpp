/*
 * Gives each request a fresh id, passes it to the worker and keeps its callbacks here under that
 * id. Sending also makes sure a scheduler step is running, which collects the worker's events,
 * looks up each id and calls back on the engine thread. Removing an entry from the pending map is
 * what silences a request, since events without an entry are skipped.
 */
#include "engine/net/HttpClient.h"

#include <vector>

#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "engine/net/CurlWorker.h"
#include "engine/scene/Scheduler.h"
#include "engine/services/Context.h"

namespace engine {
namespace {

// The scheduler's handle for the client's delivery step.
class DeliveryPump : public Ref {};

}  // namespace

HttpClient::HttpClient()
    : worker_(std::make_unique<CurlWorker>()),
      pump_(adopt<DeliveryPump>()),
      alive_(std::make_shared<bool>(true)) {}

// The flag drops first, so a delivery whose callback is destroying this client returns without
// touching its members.
HttpClient::~HttpClient() {
    *alive_ = false;
    Scheduler::instance().unscheduleAll(pump_);
    pending_.clear();
    worker_.reset();  // abandons the transfers and joins the thread
}

HttpClient& HttpClient::instance() {
    return Context::current().http();
}

void HttpClient::prepare() {
    CurlWorker::prepareLibrary();
}

void HttpClient::destroyInstance() {
    Context::endHttp();
}

HttpClient::RequestId HttpClient::send(HttpRequest request, Completion done, Ref* owner) {
    return start(std::move(request), nullptr, std::move(done), owner);
}

HttpClient::RequestId HttpClient::download(HttpRequest request, Progress progress, Completion done,
                                           Ref* owner) {
    // Refused before anything is queued, so the completion does not run; ids count up from 1,
    // which leaves 0 free to mean this.
    if (request.downloadPath.empty()) {
        Log::error(format("download of %s has no file to write to", request.url.c_str()));
        return 0;
    }
    return start(std::move(request), std::move(progress), std::move(done), owner);
}

HttpClient::RequestId HttpClient::start(HttpRequest request, Progress progress, Completion done, Ref* owner) {
    // Must come before the new entry is stored: after a scheduler reset it cancels everything
    // pending.
    keepDelivering();
    RequestId id = nextId_++;
    Log::debug(
        format("http %s %s (tag %s)", methodName(request.method), request.url.c_str(), request.tag.c_str()));
    // A weak reference reads as empty both for no owner and for a dead one, so whether one was
    // given is kept beside it.
    pending_[id] = Pending{std::move(done), std::move(progress), WeakRef<Ref>(owner), owner != nullptr};
    worker_->start(id, std::move(request));
    return id;
}

void HttpClient::cancel(RequestId id) {
    if (pending_.erase(id)) worker_->cancel(id);
}

void HttpClient::cancelAll() {
    for (const auto& [id, pending] : pending_)
        worker_->cancel(id);
    pending_.clear();
}

void HttpClient::keepDelivering() {
    Scheduler& scheduler = Scheduler::instance();
    if (delivering_ && scheduler.isScheduled(pump_, "")) return;
    if (delivering_) {
        // The scheduler was emptied under us: the director was purged, and what was sent
        // for the old game must not call back into the new one.
        Log::debug("http: the scheduler was reset; dropping the requests sent before it");
        cancelAll();
    }
    scheduler.scheduleUpdate(pump_, 0, [this](float) { deliver(); });
    delivering_ = true;
}

void HttpClient::deliver() {
    std::shared_ptr<bool> alive = alive_;  // a callback may destroy this client
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->second.hasOwner && !it->second.owner) {
            worker_->cancel(it->first);
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (HttpWorkerEvent& event : worker_->takeEvents()) {
        auto it = pending_.find(event.id);
        // An earlier callback in this batch may have cancelled it.
        if (it == pending_.end()) continue;
        if (!event.finished) {
            Progress progress = it->second.progress;  // the callback may cancel its own request
            if (progress) progress(event.received, event.total);
        } else {
            // Moved out and erased before the call, so the callback can send or cancel without
            // disturbing an entry still in use.
            Completion done = std::move(it->second.done);
            pending_.erase(it);
            if (done) done(event.response);
        }
        if (!*alive) return;
    }
    // A request sent from a callback keeps the step running; otherwise the next start schedules it
    // again.
    if (pending_.empty()) {
        Scheduler::instance().unscheduleUpdate(pump_);
        delivering_ = false;
    }
}

}  // namespace engine
