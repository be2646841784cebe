#include "engine/net/CurlWorker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/net/LoopbackServers.h"
#include "tests/support/ScratchDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing_net::LoopbackServer;

// The names left anywhere under a folder.
std::vector<std::string> everythingUnder(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        out.push_back(entry.path().lexically_relative(dir).string());
    return out;
}

// Waits until the worker reports any event, so the transfers are on its thread and writing.
void waitForAnEvent(CurlWorker& worker) {
    auto deadline = Clock::now() + 10s;
    while (worker.takeEvents().empty() && Clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
}

// An owner cancels its downloads and at once removes the folder they were writing into, as
// the resource updater does when it is destroyed. Nothing may reappear there afterwards: no
// folder made by a transfer the thread was just beginning, no part file of one it was
// writing. Each round hits the thread at another point (taking the requests, beginning them,
// in the middle of the bytes), so the rounds repeat to make the unlucky moment likely.
TEST(CurlWorkerCancel, ACancelledDownloadWritesNothingOnceCancelReturns) {
    LoopbackServer server;
    // Never ends on its own: a trickle of bytes until the client hangs up.
    server.server().Get("/endless", [](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("application/octet-stream",
                                              [](size_t, httplib::DataSink& sink) {
                                                  std::this_thread::sleep_for(1ms);
                                                  std::string block(512, 'z');
                                                  return sink.write(block.data(), block.size());
                                              });
    });
    server.start();

    ScratchDir scratch;
    constexpr int kRounds = 100;
    constexpr int kDownloads = 4;
    {
        CurlWorker worker;
        uint64_t nextId = 1;
        for (int round = 0; round < kRounds; ++round) {
            fs::path folder = scratch / ("round" + std::to_string(round));
            std::vector<uint64_t> ids;
            for (int i = 0; i < kDownloads; ++i) {
                HttpRequest request;
                request.url = server.url("/endless");
                request.downloadPath = (folder / std::to_string(i) / "package.zip").string();
                ids.push_back(nextId);
                worker.start(nextId++, std::move(request));
            }
            if (round % 2 == 1) waitForAnEvent(worker);
            for (uint64_t id : ids)
                worker.cancel(id);
            fs::remove_all(folder);
        }
        worker.takeEvents();
    }  // joins the thread: whatever it would still have done is done by now
    EXPECT_EQ(everythingUnder(scratch.path()), std::vector<std::string>{});
}

}  // namespace
}  // namespace engine
