/*
 * Runs HTTP requests on one background thread through libcurl's multi interface and hands the
 * results back as events. start() and cancel() queue work under mutex_ and wake the thread; run()
 * takes the queues, begins and drops transfers, drives libcurl and posts events, which
 * takeEvents() collects. The transfers in active_ are touched by that thread alone, and libcurl's
 * callbacks run there too, inside curl_multi_perform(). mutex_ is not held during that call,
 * because post() takes it.
 */
#include "engine/net/CurlWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <type_traits>

#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// A download reports progress at most this often (and once more when it completes).
constexpr auto kProgressInterval = std::chrono::milliseconds(50);
// How long the worker sleeps when nothing happens; new work wakes it at once.
constexpr int kIdlePollMs = 1000;
constexpr long kMaxRedirects = 10;

// curl_easy_setopt() takes the callback through varargs, where a mismatch in its parameter types
// could go unnoticed.
static_assert(std::is_same_v<curl_off_t, int64_t>, "the progress callback passes curl_off_t as int64_t");

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A transfer stopped by onData() arrives as a write error and maps to Transfer; finish() then
// replaces that using the flags onData() set. The connect limit and the whole-request limit share
// one libcurl code, so both read as Timeout.
HttpError errorFor(CURLcode code) {
    switch (code) {
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return HttpError::BadUrl;
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
            return HttpError::Connect;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpError::Timeout;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpError::TooLarge;
        default:
            return HttpError::Transfer;
    }
}

HttpWorkerEvent finishedEvent(HttpResponse response) {
    HttpWorkerEvent event;
    event.id = response.id;
    event.finished = true;
    event.response = std::move(response);
    return event;
}

HttpWorkerEvent progressEvent(uint64_t id, uint64_t received, uint64_t total) {
    HttpWorkerEvent event;
    event.id = id;
    event.received = received;
    event.total = total;
    return event;
}

}  // namespace

// What one request needs while libcurl works on it. libcurl keeps raw pointers to this object, its
// header list, its error buffer and the request body, so it must not move: it lives on the heap
// and active_ holds it by unique_ptr.
struct CurlWorker::Transfer {
    CurlWorker* worker = nullptr;
    uint64_t id = 0;
    HttpRequest request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    FILE* file = nullptr;
    std::string tempPath;   // the download until it is complete
    bool keepTemp = false;  // renamed into place
    uint64_t received = 0;
    bool tooLarge = false;
    bool writeFailed = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // The byte count last posted; finish() compares it with received to see whether the final
    // figure still has to go out.
    uint64_t reported = 0;
    Clock::time_point lastReport{};

    // The easy handle goes first, as it still refers to the header list, and the file is closed
    // before it is removed, which Windows needs. The handle must already be out of the multi
    // handle: finish() and discard() see to that, and a transfer that failed in begin() never
    // joined it.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
        if (file) std::fclose(file);
        if (!tempPath.empty() && !keepTemp) std::remove(tempPath.c_str());
    }

    HttpResponse response() const {
        HttpResponse out;
        out.id = id;
        out.method = request.method;
        out.url = request.url;
        out.tag = request.tag;
        out.downloadPath = request.downloadPath;
        return out;
    }

    static size_t onData(char* data, size_t size, size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        size_t bytes = size * count;
        // Checked before anything is stored: with a limit of 1000 and 900 received, a chunk of 100
        // is accepted, while a chunk of 200 is refused whole and received stays at 900.
        if (transfer.received + bytes > transfer.request.maxBodyBytes) {
            transfer.tooLarge = true;
            return 0;  // anything but `bytes` ends the transfer
        }
        if (transfer.file) {
            if (std::fwrite(data, 1, bytes, transfer.file) != bytes) {
                transfer.writeFailed = true;
                return 0;
            }
        } else {
            transfer.body.append(data, bytes);
        }
        transfer.received += bytes;
        return bytes;
    }
};

CurlWorker::CurlWorker() {
    initCurlOnce();
}

void CurlWorker::prepareLibrary() {
    initCurlOnce();
}

CurlWorker::~CurlWorker() {
    {
        std::lock_guard lock(mutex_);
        // Set before the wakeup, so the thread finds it when its poll returns. The multi handle is
        // freed after the join because the thread uses it until it exits.
        stopping_ = true;
    }
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
    if (thread_.joinable()) thread_.join();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlWorker::start(uint64_t id, HttpRequest request) {
    std::lock_guard lock(mutex_);
    // The first request makes the handle and then the thread, in that order because run() reads
    // multi_ as it starts. If the handle cannot be made, multi_ stays null and the next start()
    // tries again.
    if (!multi_) {
        multi_ = curl_multi_init();
        if (!multi_) {
            HttpWorkerEvent event = finishedEvent(HttpResponse{});
            event.id = event.response.id = id;
            event.response.tag = request.tag;
            event.response.url = request.url;
            event.response.error = HttpError::Transfer;
            event.response.errorText = "curl_multi_init failed";
            // Pushed directly: post() would lock mutex_, which is already held here.
            events_.push_back(std::move(event));
            return;
        }
        thread_ = std::thread([this] { run(); });
    }
    starts_.emplace_back(id, std::move(request));
    // A wakeup sent while the thread is not polling ends its next poll at once, so a request
    // queued in mid-round does not wait out the idle time.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

// Blocks until the worker has answered, unless the request was still queued. A transfer dropped
// this way posts no finished event, but events posted earlier stay queued for takeEvents().
void CurlWorker::cancel(uint64_t id) {
    std::unique_lock lock(mutex_);
    // Still queued: the thread never saw it, and never will.
    if (std::erase_if(starts_, [id](const auto& start) { return start.first == id; }) > 0) return;
    if (!thread_.joinable()) return;
    // The thread may be beginning it, writing a chunk of it or finishing it right now: a
    // cancel that only left a note would let it go on writing into a folder its owner is
    // about to remove.
    cancels_.push_back(id);
    // run() copies cancelsAsked_ under the same lock that takes cancels_, so the number covers the
    // ids it took. If tickets 5 and 6 are taken in one round, cancelsDone_ becomes 6 and frees
    // both callers; a ticket 7 asked meanwhile waits for the next round.
    uint64_t ticket = ++cancelsAsked_;
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    cancelled_.wait(lock, [&] { return cancelsDone_ >= ticket; });
}

std::vector<HttpWorkerEvent> CurlWorker::takeEvents() {
    std::lock_guard lock(mutex_);
    return std::exchange(events_, {});
}

void CurlWorker::post(HttpWorkerEvent event) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
}

// After a report at 0 ms, a call at 30 ms is skipped and one at 60 ms is posted if the count has
// changed. The total is 0 while the length is unknown, and the unnamed parameters are the upload
// figures. Returning anything but 0 would make libcurl abort the transfer.
int CurlWorker::onProgress(void* self, int64_t total, int64_t now, int64_t, int64_t) {
    auto& transfer = *static_cast<Transfer*>(self);
    auto received = static_cast<uint64_t>(now);
    Clock::time_point at = Clock::now();
    if (received == transfer.reported || at - transfer.lastReport < kProgressInterval) return 0;
    transfer.reported = received;
    transfer.lastReport = at;
    transfer.worker->post(progressEvent(transfer.id, received, static_cast<uint64_t>(total)));
    return 0;
}

void CurlWorker::run() {
    auto* multi = static_cast<CURLM*>(multi_);
    for (;;) {
        std::vector<std::pair<uint64_t, HttpRequest>> starts;
        std::vector<uint64_t> cancels;
        uint64_t cancelsTaken = 0;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            starts.swap(starts_);
            cancels.swap(cancels_);
            cancelsTaken = cancelsAsked_;
        }
        for (auto& [id, request] : starts)
            begin(id, std::move(request));
        for (uint64_t id : cancels) {
            auto it =
                std::find_if(active_.begin(), active_.end(), [id](const auto& t) { return t->id == id; });
            // Already finished: there is nothing to drop, but the caller is still answered below.
            if (it == active_.end()) continue;
            discard(**it);
            active_.erase(it);  // closes and removes its part file
        }
        if (!cancels.empty()) {
            // Signalled after the erase, so the part file is closed and removed by the time
            // cancel() returns.
            std::lock_guard lock(mutex_);
            cancelsDone_ = cancelsTaken;
            cancelled_.notify_all();
        }

        int running = 0;
        curl_multi_perform(multi, &running);
        // Results are copied out first, because removing a handle in finish() invalidates the
        // messages libcurl returned for it.
        std::vector<std::pair<CURL*, CURLcode>> done;
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left))
            if (message->msg == CURLMSG_DONE) done.emplace_back(message->easy_handle, message->data.result);
        for (const auto& [handle, code] : done) {
            CURL* easy = handle;  // a plain name the lambda can capture
            auto it = std::find_if(active_.begin(), active_.end(),
                                   [easy](const auto& t) { return t->easy == easy; });
            if (it == active_.end()) continue;
            finish(**it, code);
            active_.erase(it);
        }
        curl_multi_poll(multi, nullptr, 0, kIdlePollMs, nullptr);
    }
    // Shutdown drops running transfers without a finished event, and requests still in starts_ are
    // never begun.
    for (auto& transfer : active_)
        discard(*transfer);
    active_.clear();
}

// A failure in here is posted as a finished event, and returning then destroys the transfer
// together with any part file it opened.
void CurlWorker::begin(uint64_t id, HttpRequest request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->worker = this;
    transfer->id = id;
    transfer->request = std::move(request);
    Transfer& t = *transfer;
    const HttpRequest& r = t.request;

    auto fail = [&](HttpError error, std::string text) {
        HttpWorkerEvent event = finishedEvent(t.response());
        event.response.error = error;
        event.response.errorText = std::move(text);
        post(std::move(event));
    };
    t.easy = curl_easy_init();
    if (!t.easy) return fail(HttpError::Transfer, "curl_easy_init failed");
    if (!r.downloadPath.empty()) {
        // For "pack.zip" and id 7 this gives "pack.zip.7.part". The id keeps two downloads to one
        // path apart, and staying in the same folder lets finish() rename rather than copy.
        t.tempPath = format("%s.%llu.part", r.downloadPath.c_str(), static_cast<unsigned long long>(id));
        std::string parent = std::filesystem::path(r.downloadPath).parent_path().string();
        if (!parent.empty()) FileUtils::makeDirs(parent);
        t.file = std::fopen(t.tempPath.c_str(), "wb");
        if (!t.file) {
            // Nothing was opened, so the destructor must not try to remove a file.
            t.tempPath.clear();
            return fail(HttpError::File, format("cannot write %s", r.downloadPath.c_str()));
        }
    }

    CURL* easy = t.easy;
    curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its timeouts, which do not mix with threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeout.count()));
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, r.followRedirects ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    // Ends the transfer early when the announced length is over the limit; onData() catches bodies
    // that announce none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
    if (!r.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, r.caFile.c_str());
    for (const std::string& header : r.headers)
        t.headers = curl_slist_append(t.headers, header.c_str());
    if (t.headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);
    if (r.method == HttpMethod::Post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // libcurl does not copy the body, so this points into t.request, which lives as long as
        // the handle. The explicit size lets the body contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    if (t.file) {
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &CurlWorker::onProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &t);
    }
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK)
        return fail(HttpError::Transfer, "curl_multi_add_handle failed");
    active_.push_back(std::move(transfer));
}

// Turns libcurl's result into one finished event. The transfer error is judged first, then the
// HTTP status, then the file, so a 404 whose body arrived in full is reported as Status and its
// part file goes with the transfer.
void CurlWorker::finish(Transfer& t, int curlCode) {
    auto code = static_cast<CURLcode>(curlCode);
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
    HttpWorkerEvent event = finishedEvent(t.response());
    HttpResponse& r = event.response;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.statusCode = static_cast<int>(status);
    r.bytesReceived = t.received;
    if (t.file) {
        // Closing flushes the last buffered bytes, so a full disk may show up only here.
        if (std::fclose(t.file) != 0) t.writeFailed = true;
        t.file = nullptr;
    }

    if (code != CURLE_OK) {
        r.error = errorFor(code);
        r.errorText = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r.error = HttpError::TooLarge;
            r.errorText = format("the body is larger than %zu bytes", t.request.maxBodyBytes);
        } else if (t.writeFailed) {
            r.error = HttpError::File;
            r.errorText = format("cannot write %s", t.request.downloadPath.c_str());
        }
    } else if (status < 200 || status > 299) {
        r.error = HttpError::Status;
        r.errorText = format("HTTP status %ld", status);
    } else if (t.writeFailed) {
        // A failed write in onData() ends with an error code and is handled above; what arrives
        // here is a failed fclose().
        r.error = HttpError::File;
        r.errorText = format("cannot write %s", t.request.downloadPath.c_str());
    } else if (!t.tempPath.empty()) {
        std::error_code failed;
        // A file already at the target path stays as it was until this replaces it with the
        // complete download.
        std::filesystem::rename(t.tempPath, t.request.downloadPath, failed);
        if (failed) {
            r.error = HttpError::File;
            r.errorText = format("cannot move the download to %s: %s", t.request.downloadPath.c_str(),
                                 failed.message().c_str());
        } else {
            t.keepTemp = true;
            r.succeeded = true;
        }
    } else {
        r.succeeded = true;
    }

    // The interval in onProgress() may have held back the last figure, say 40000 reported of 50000
    // received. It is posted before the finished event, which stays the last one for this id.
    if (r.succeeded && !t.tempPath.empty() && t.reported != t.received)
        post(progressEvent(t.id, t.received, t.received));
    r.body = std::move(t.body);
    post(std::move(event));
}

// Takes the handle out of the multi handle so that the caller can destroy the transfer; unlike
// finish(), it posts nothing.
void CurlWorker::discard(Transfer& t) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
}

}  // namespace engine
