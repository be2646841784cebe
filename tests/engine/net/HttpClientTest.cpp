/*
 * Runs HttpClient against small servers on the loopback interface and checks what comes back, on
 * which thread and how often. Transfers go on in real time on a worker, but answers are delivered
 * only when the engine steps, so the tests send, then pump frames until a callback has run, and
 * often pump on to catch one that should not come. The fixture holds the server, the client and a
 * record of what the server saw, shared under a lock. Separate tests cover failures, cancelling,
 * shutdown and downloads to a file.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>

#include "engine/scene/Director.h"
#include "tests/engine/net/LoopbackServers.h"
#include "tests/support/Harness.h"
#include "tests/support/ScratchDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing_net::closedPort;
using testing_net::LoopbackServer;
using testing_net::SilentServer;

const std::string kHello = "hello, engine";

// Numbers in a row, "0,1,2,", up to at least 300000 bytes. Each call builds the same text, so the
// server and the test need share nothing, and since the text changes along its length, a lost or
// swapped piece shows up in a comparison.
std::string filePayload() {
    std::string payload;
    for (int i = 0; payload.size() < 300'000; ++i)
        payload += std::to_string(i) + ',';
    return payload;
}

// A file that cannot be opened gives an empty string, so a missing download fails the comparison
// instead of throwing.
std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The names of the files in a directory.
std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(dir))
        out.push_back(entry.path().filename().string());
    return out;
}

class Owner : public Ref {};

// What the server saw of the last request, written on its thread.
struct Seen {
    // Held by the handlers while they write and by the tests while they read, as the two run on
    // different threads.
    std::mutex mutex;
    std::string body, contentType, probe, note;
    int requests = 0;
};

class HttpClientTest : public testing::Test {
protected:
    // The routes are registered before the server starts, so no request can arrive ahead of its
    // handler.
    void SetUp() override {
        httplib::Server& s = server_.server();
        s.Get("/hello", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(seen_.mutex);
            ++seen_.requests;
            seen_.probe = request.get_header_value("X-Probe");
            response.set_content(kHello, "text/plain");
        });
        s.Post("/status", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(seen_.mutex);
            ++seen_.requests;
            seen_.body = request.body;
            seen_.contentType = request.get_header_value("Content-Type");
            seen_.note = request.get_param_value("note");
            response.set_content(R"({"status":true,"update":false})", "application/json");
        });
        s.Get("/redirect",
              [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/hello"); });
        s.Get("/big", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(4096, 'x'), "text/plain");
        });
        // No Content-Length: only counting the bytes as they come can stop it.
        s.Get("/big-chunked", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                // The offset is the number of bytes sent so far, so 64 blocks of 1024 go out
                // before the stream ends, far beyond the 1000-byte cap of the case that asks for
                // it.
                if (offset >= 64 * 1024) {
                    sink.done();
                    return true;
                }
                std::string block(1024, 'y');
                return sink.write(block.data(), block.size());
            });
        });
        s.Get("/file", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(filePayload(), "application/octet-stream");
        });
        server_.start();
    }

    // Steps the engine until `done` holds or `limit` of wall-clock time has passed: the
    // worker runs in real time while frames cost nothing.
    bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
        auto deadline = Clock::now() + limit;
        // The condition is tested before the clock, so one that already holds returns true without
        // stepping a frame.
        while (!done()) {
            if (Clock::now() > deadline) return false;
            harness_.step();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    void pumpFor(std::chrono::milliseconds span) {
        // The condition never holds, so this steps frames for the whole span and gives an unwanted
        // late callback the chance to show itself.
        pumpUntil([] { return false; }, span);
    }

    // Sends the request and waits for its one callback, which must come on this thread.
    std::optional<HttpResponse> fetch(HttpRequest request) {
        std::optional<HttpResponse> got;
        int calls = 0;
        // Taken here because the test body is what steps the engine; a callback run straight from
        // the worker would have another id.
        std::thread::id engineThread = std::this_thread::get_id();
        client_.send(std::move(request), [&](const HttpResponse& response) {
            EXPECT_EQ(std::this_thread::get_id(), engineThread);
            ++calls;
            got = response;
        });
        pumpUntil([&] { return calls > 0; });
        // Keep stepping after the first answer, so that a second callback for the same request
        // would be counted.
        pumpFor(50ms);
        // One call when an answer came, none when the wait ran out; the result is then empty and
        // the caller's ASSERT_TRUE reports it.
        EXPECT_EQ(calls, got ? 1 : 0);
        return got;
    }

    Harness harness_;
    // Declared before the server, and so destroyed after it, because the server's handlers write
    // here.
    Seen seen_;
    LoopbackServer server_;
    HttpClient client_;  // declared last: gone before the server and the harness
};

TEST(FormEncode, EscapesLikeAFormPost) {
    EXPECT_EQ(formEncode({{"veison", "1"}, {"market", "360"}, {"platform", "android"}}),
              "veison=1&market=360&platform=android");
    EXPECT_EQ(formEncode({{"a b", "c&d=e"}}), "a+b=c%26d%3De");
    // The four marks - . _ ~ stay as they are; the slash, question mark, plus and percent are
    // escaped. A plus must be, since a bare one stands for a space.
    EXPECT_EQ(formEncode({{"k", "-._~/?+%"}}), "k=-._~%2F%3F%2B%25");
    // Text beyond ASCII is escaped byte by byte, three bytes giving three escapes, and an empty
    // value keeps its equals sign.
    EXPECT_EQ(formEncode({{"k", "\xE4\xB8\xAD"}, {"empty", ""}}), "k=%E4%B8%AD&empty=");
    EXPECT_EQ(formEncode({}), "");
}

TEST_F(HttpClientTest, GetDeliversStatusBodyAndTagOnTheEngineThread) {
    HttpRequest request;
    request.url = server_.url("/hello");
    request.tag = "1";
    // A header is given as one whole line, name and value together.
    request.headers.push_back("X-Probe: sent");
    auto response = fetch(request);
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->succeeded) << response->errorText;
    EXPECT_EQ(response->statusCode, 200);
    EXPECT_EQ(response->body, kHello);
    EXPECT_EQ(response->tag, "1");
    EXPECT_EQ(response->method, HttpMethod::Get);
    EXPECT_EQ(response->error, HttpError::None);
    EXPECT_TRUE(response->errorText.empty());
    std::lock_guard lock(seen_.mutex);
    EXPECT_EQ(seen_.probe, "sent");
}

TEST_F(HttpClientTest, PostFormBodyReachesTheServerAsSent) {
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = server_.url("/status");
    // The note holds a space, both form separators, a slash and a three-byte character, so a value
    // that was not escaped would be split or changed by the time the server reads it.
    request.setFormBody({{"veison", "1"}, {"market", "360"}, {"note", "a b&c=d/\xE4\xB8\xAD"}});
    auto response = fetch(request);
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->succeeded) << response->errorText;
    EXPECT_EQ(response->body, R"({"status":true,"update":false})");
    std::lock_guard lock(seen_.mutex);
    EXPECT_EQ(seen_.body, "veison=1&market=360&note=a+b%26c%3Dd%2F%E4%B8%AD");
    EXPECT_EQ(seen_.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(seen_.note, "a b&c=d/\xE4\xB8\xAD");  // the server decodes it back
}

TEST_F(HttpClientTest, PlainPostBodyIsSentAsAForm) {
    // The status check writes its body text itself; curl labels it as a form.
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = server_.url("/status");
    request.body = "veison=1&market=360&platform=android";
    auto response = fetch(request);
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->succeeded);
    std::lock_guard lock(seen_.mutex);
    EXPECT_EQ(seen_.body, "veison=1&market=360&platform=android");
    EXPECT_EQ(seen_.contentType, "application/x-www-form-urlencoded");
}

// Where a case sends its request: to the fixture's server, to a loopback port with nothing
// listening, or to the path taken as a complete URL.
enum class Target { Served, Refused, Literal };

// One row of the outcome table: how to build the request, then what the response must hold.
struct OutcomeCase {
    const char* name;
    Target target;
    const char* path;  // on the server, or the whole URL for Literal
    bool followRedirects;
    size_t maxBodyBytes;
    bool succeeded;
    HttpError error;
    int status;        // -1: whatever came
    const char* body;  // null: not checked
};

// GoogleTest finds this by argument type and prints the case by name; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << c.name;
}

class HttpOutcome : public HttpClientTest, public testing::WithParamInterface<OutcomeCase> {};

TEST_P(HttpOutcome, EndsAsExpected) {
    const OutcomeCase& c = GetParam();
    HttpRequest request;
    switch (c.target) {
        case Target::Served:
            request.url = server_.url(c.path);
            break;
        case Target::Refused:
            request.url = "http://127.0.0.1:" + std::to_string(closedPort()) + c.path;
            break;
        case Target::Literal:
            request.url = c.path;
            break;
    }
    request.followRedirects = c.followRedirects;
    request.maxBodyBytes = c.maxBodyBytes;
    auto response = fetch(request);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->succeeded, c.succeeded);
    // Compared as names so that a failure reads as words. The std::string makes this a comparison
    // of text, not of two pointers.
    EXPECT_EQ(errorName(response->error), std::string(errorName(c.error))) << response->errorText;
    // An error text comes with every failure and with no success.
    EXPECT_EQ(response->errorText.empty(), c.succeeded);
    if (c.status >= 0) {
        EXPECT_EQ(response->statusCode, c.status);
    }
    if (c.body) {
        EXPECT_EQ(response->body, c.body);
    }
}

constexpr size_t kNoCap = HttpRequest::kDefaultMaxBodyBytes;

// The cap is inclusive: /big is 4096 bytes, so a cap of 4096 succeeds and 4095 ends in TooLarge
// with an empty body. A redirect that is not followed counts as a Status failure and keeps its
// 302. Where no HTTP answer came, as with a refused connection or a URL the client will not take,
// the status is 0. The file and ftp rows show that such schemes end in BadUrl.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpOutcome,
    testing::Values(
        OutcomeCase{"not_found", Target::Served, "/missing", false, kNoCap, false, HttpError::Status, 404,
                    nullptr},
        OutcomeCase{"redirect_kept", Target::Served, "/redirect", false, kNoCap, false, HttpError::Status,
                    302, nullptr},
        OutcomeCase{"redirect_followed", Target::Served, "/redirect", true, kNoCap, true, HttpError::None,
                    200, "hello, engine"},
        OutcomeCase{"at_the_cap", Target::Served, "/big", false, 4096, true, HttpError::None, 200, nullptr},
        OutcomeCase{"over_the_cap", Target::Served, "/big", false, 4095, false, HttpError::TooLarge, -1, ""},
        OutcomeCase{"chunked_over_the_cap", Target::Served, "/big-chunked", false, 1000, false,
                    HttpError::TooLarge, -1, nullptr},
        OutcomeCase{"refused", Target::Refused, "/hello", false, kNoCap, false, HttpError::Connect, 0, ""},
        OutcomeCase{"file_scheme", Target::Literal, "file:///etc/hostname", false, kNoCap, false,
                    HttpError::BadUrl, 0, ""},
        OutcomeCase{"ftp_scheme", Target::Literal, "ftp://127.0.0.1:1/", false, kNoCap, false,
                    HttpError::BadUrl, 0, ""},
        OutcomeCase{"empty_url", Target::Literal, "", false, kNoCap, false, HttpError::BadUrl, 0, ""}),
    [](const testing::TestParamInfo<OutcomeCase>& param) { return std::string(param.param.name); });

TEST_F(HttpClientTest, SilentServerTimesOutWithOneCallback) {
    SilentServer silent;
    HttpRequest request;
    request.url = silent.url("/status");
    request.timeout = 300ms;
    int calls = 0;
    HttpResponse got;
    auto sent = Clock::now();
    Clock::duration took{};
    client_.send(request, [&](const HttpResponse& response) {
        ++calls;
        got = response;
        // Measured inside the callback, so the extra pumping below does not count towards it.
        took = Clock::now() - sent;
    });
    ASSERT_TRUE(pumpUntil([&] { return calls > 0; }));
    pumpFor(400ms);  // longer than the time-out again: nothing more comes
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got.error, HttpError::Timeout) << got.errorText;
    EXPECT_FALSE(got.succeeded);
    EXPECT_EQ(got.statusCode, 0);
    // Ten milliseconds of slack below the 300 asked for, as timers may round.
    EXPECT_GE(took, 290ms);
    EXPECT_LT(took, 5s);  // the time-out, not the 30 s default, ended it
    EXPECT_EQ(client_.pendingCount(), 0u);
}

// The stuck request may take 20 s while fetch gives up after 10, so a client that served one
// request at a time would leave the second without an answer and fail here. The one request still
// pending at the end is the stuck one.
TEST_F(HttpClientTest, OneStuckServerDelaysNoOtherRequest) {
    SilentServer silent;
    HttpRequest stuck;
    stuck.url = silent.url("/");
    stuck.timeout = 20s;
    bool stuckCalled = false;
    client_.send(stuck, [&](const HttpResponse&) { stuckCalled = true; });
    HttpRequest hello;
    hello.url = server_.url("/hello");
    auto response = fetch(hello);
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->succeeded);
    EXPECT_FALSE(stuckCalled);
    EXPECT_EQ(client_.pendingCount(), 1u);
}

// Three requests go out and one may answer: the first is cancelled by its id, the second loses its
// owner, and the third, with its owner alive, shows that delivery works. The pending count must
// still fall to zero, so the two silent ones are cleared away too.
TEST_F(HttpClientTest, CancelledOrOrphanedRequestsNeverCallBack) {
    SilentServer silent;
    HttpRequest stuck;
    stuck.url = silent.url("/");
    stuck.timeout = 200ms;
    HttpRequest hello;
    hello.url = server_.url("/hello");

    int cancelledCalls = 0, orphanCalls = 0, ownedCalls = 0;
    auto cancelled = client_.send(stuck, [&](const HttpResponse&) { ++cancelledCalls; });
    auto* gone = new Owner();
    auto* kept = new Owner();
    client_.send(
        hello, [&](const HttpResponse&) { ++orphanCalls; }, gone);
    client_.send(
        hello, [&](const HttpResponse&) { ++ownedCalls; }, kept);
    client_.cancel(cancelled);
    // This drops the only reference. No frame has been stepped since the sends, so the answer
    // cannot have been delivered yet, however fast the server was.
    gone->release();  // destroyed before its answer is delivered

    ASSERT_TRUE(pumpUntil([&] { return ownedCalls > 0; }));
    pumpFor(400ms);  // past the time-out the cancelled request would have hit
    EXPECT_EQ(ownedCalls, 1);
    EXPECT_EQ(orphanCalls, 0);
    EXPECT_EQ(cancelledCalls, 0);
    EXPECT_EQ(client_.pendingCount(), 0u);
    kept->release();
}

// The stuck request keeps the default time-out, longer than the 10 s this test waits, so only the
// cancel can bring the pending count to zero. The flag is set by the inner request alone, which
// proves that a send made during delivery is carried out.
TEST_F(HttpClientTest, CallbackMayCancelAndSendFromInside) {
    HttpRequest hello;
    hello.url = server_.url("/hello");
    SilentServer silent;
    HttpRequest stuck;
    stuck.url = silent.url("/");
    int stuckCalls = 0;
    auto stuckId = client_.send(stuck, [&](const HttpResponse&) { ++stuckCalls; });
    bool second = false;
    client_.send(hello, [&](const HttpResponse&) {
        client_.cancel(stuckId);
        client_.send(hello, [&](const HttpResponse& response) { second = response.succeeded; });
    });
    ASSERT_TRUE(pumpUntil([&] { return second; }));
    EXPECT_EQ(stuckCalls, 0);
    EXPECT_EQ(client_.pendingCount(), 0u);
}

// The same client is used on both sides of the purge: the request sent before it must stay silent,
// and the one sent after it must be answered as usual.
TEST_F(HttpClientTest, PurgingTheDirectorDropsTheOldGamesRequests) {
    HttpRequest hello;
    hello.url = server_.url("/hello");
    bool oldCalled = false, newCalled = false;
    client_.send(hello, [&](const HttpResponse&) { oldCalled = true; });
    Director::purge();  // the old game ends before its answer is delivered
    client_.send(hello, [&](const HttpResponse&) { newCalled = true; });
    ASSERT_TRUE(pumpUntil([&] { return newCalled; }));
    pumpFor(100ms);
    EXPECT_FALSE(oldCalled);
    EXPECT_EQ(client_.pendingCount(), 0u);
}

// Three requests would wait 60 s each and a fourth has probably been answered. Destroying the
// client must neither wait for the first three nor call back for the last.
TEST(HttpClientShutdown, DestroyingTheClientWithTransfersInFlightIsQuickAndSilent) {
    Harness harness;
    SilentServer silent;
    LoopbackServer server;
    server.server().Get(
        "/hello", [](const httplib::Request&, httplib::Response& r) { r.set_content("hi", "text/plain"); });
    server.start();
    int calls = 0;
    auto client = std::make_unique<HttpClient>();
    for (int i = 0; i < 3; ++i) {
        HttpRequest stuck;
        stuck.url = silent.url("/");
        stuck.timeout = 60s;
        client->send(stuck, [&](const HttpResponse&) { ++calls; });
    }
    HttpRequest hello;
    hello.url = server.url("/hello");
    client->send(hello, [&](const HttpResponse&) { ++calls; });
    // No frame is stepped during the sleep, so a finished answer stays undelivered, which is the
    // state the destructor has to cope with.
    std::this_thread::sleep_for(100ms);  // the answer to /hello is most likely waiting by now
    auto before = Clock::now();
    client.reset();
    EXPECT_LT(Clock::now() - before, 10s);  // abandoned, not waited out
    harness.step(5);                        // the delivery step must be gone with the client
    EXPECT_EQ(calls, 0);
}

// Both callbacks would destroy the client. The first to run does so in the middle of delivery, and
// the second must then never be called, even if its answer arrived in the same frame: hence one
// call for two requests.
TEST(HttpClientShutdown, CallbackMayDestroyItsClient) {
    Harness harness;
    LoopbackServer server;
    server.server().Get(
        "/hello", [](const httplib::Request&, httplib::Response& r) { r.set_content("hi", "text/plain"); });
    server.start();
    auto client = std::make_unique<HttpClient>();
    HttpRequest hello;
    hello.url = server.url("/hello");
    int calls = 0;
    for (int i = 0; i < 2; ++i)
        client->send(hello, [&](const HttpResponse&) {
            ++calls;
            client.reset();
        });
    auto deadline = Clock::now() + 10s;
    // The callback empties this pointer, which ends the loop; the deadline keeps a lost answer
    // from hanging the test.
    while (client && Clock::now() < deadline) {
        harness.step();
        std::this_thread::sleep_for(1ms);
    }
    // A few frames more, in which a delivery step that outlived the client would run.
    harness.step(3);
    EXPECT_EQ(client, nullptr);
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, DownloadWritesTheFileAndReportsProgressOnTheEngineThread) {
    ScratchDir dir;
    const std::string expected = filePayload();
    HttpRequest request;
    request.url = server_.url("/file");
    request.downloadPath = dir / "pkg/update.zip";  // the folder is made on the way
    std::vector<std::pair<uint64_t, uint64_t>> progress;
    std::optional<HttpResponse> got;
    std::thread::id engineThread = std::this_thread::get_id();
    bool progressOnEngineThread = true;
    client_.download(
        request,
        [&](uint64_t received, uint64_t total) {
            // Gathered with &= so that one call on a wrong thread is remembered whatever the later
            // calls do.
            progressOnEngineThread &= std::this_thread::get_id() == engineThread;
            progress.emplace_back(received, total);
        },
        [&](const HttpResponse& response) { got = response; });
    ASSERT_TRUE(pumpUntil([&] { return got.has_value(); }));
    ASSERT_TRUE(got->succeeded) << got->errorText;
    // The bytes go to the file and not into the response, which reports only how many there were.
    EXPECT_TRUE(got->body.empty());
    EXPECT_EQ(got->bytesReceived, expected.size());
    EXPECT_EQ(readWhole(dir / "pkg/update.zip"), expected);
    EXPECT_EQ(fs::directory_iterator(dir / "pkg")->path().filename(), "update.zip");  // no temp file left
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(progressOnEngineThread);
    // The last report has to show the whole size as both received and total; the loop below allows
    // repeated figures but none that go back.
    EXPECT_EQ(progress.back(), std::make_pair(uint64_t{expected.size()}, uint64_t{expected.size()}));
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_LE(progress[i - 1].first, progress[i].first);
}

// Two ways to fail, a 404 and a body over the cap. The second breaks off after the server has
// begun to send, and in both the file already at the target must keep its content.
TEST_F(HttpClientTest, FailedDownloadLeavesTheOldFileAlone) {
    ScratchDir dir;
    std::ofstream(dir / "update.zip") << "old";
    for (const char* path : {"/missing", "/big"}) {
        HttpRequest request;
        request.url = server_.url(path);
        request.downloadPath = dir / "update.zip";
        request.maxBodyBytes = 1000;  // /big is 4096
        std::optional<HttpResponse> got;
        // The progress callback is optional; null means none is wanted.
        client_.download(request, nullptr, [&](const HttpResponse& response) { got = response; });
        ASSERT_TRUE(pumpUntil([&] { return got.has_value(); })) << path;
        EXPECT_FALSE(got->succeeded) << path;
        EXPECT_EQ(readWhole(dir / "update.zip"), "old") << path;
        // The old file must be the only name in the folder, so nothing half-written stays beside
        // it.
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"update.zip"}) << path;
    }
}

// Refusal shows at once as the id 0, and nothing is left pending.
TEST_F(HttpClientTest, DownloadWithoutAPathIsRefused) {
    HttpRequest request;
    request.url = server_.url("/file");
    EXPECT_EQ(client_.download(request, nullptr, [](const HttpResponse&) {}), 0u);
    EXPECT_EQ(client_.pendingCount(), 0u);
}

}  // namespace
}  // namespace engine
