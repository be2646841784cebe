// The application's status check against the reference update server on a loopback port:
// what it posts, and how the answer sets the profile's three switches (or leaves them).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>

#include "data/QoUserAppInfo.h"
#include "data/UpdateEndpoints.h"
#include "engine/net/HttpClient.h"
#include "frame/SceneManager.h"
#include "game/AppDelegate.h"
#include "screens/LaunchLayer.h"
#include "tests/engine/net/LoopbackServers.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/game/GameTest.h"
#include "tools/update-server/UpdateServer.h"

using namespace engine;

namespace {

struct Switches {
    bool status, update, wallstatus;
    bool operator==(const Switches&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Switches& s) {
    return os << "status " << s.status << ", update " << s.update << ", wallstatus " << s.wallstatus;
}

Switches switchesOf(const QoUserAppInfo& profile) {
    return {profile.status, profile.update, profile.wallstatus};
}

class StatusCheck : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_GT(server_.bind("127.0.0.1", 0), 0);
        server_.start();
        update_endpoints::setServer("http://127.0.0.1:" + std::to_string(server_.port()));
        app_ = std::make_unique<AppDelegate>();
    }
    void TearDown() override {
        app_.reset();
        HttpClient::destroyInstance();  // its kept-alive connections would hold the server up
        server_.stop();
        GameTest::TearDown();
    }

    // What the server answers from now on; no answer file at all makes it a 404.
    void answerWith(const std::optional<std::string>& json) {
        std::filesystem::path file = std::filesystem::path(root_.path()) / "status.json";
        if (!json) {
            std::filesystem::remove(file);
            return;
        }
        std::ofstream(file, std::ios::binary | std::ios::trunc) << *json;
    }
    // One status check, from the request to the end of its callback.
    void check() {
        app_->fnGetStatus();
        ASSERT_TRUE(stepUntilInRealTime([] { return HttpClient::instance().pendingCount() == 0; }));
    }
    void setSwitches(Switches s) {
        QoUserAppInfo& p = *QoUserAppInfo::ShareUserAppInfo();
        p.status = s.status;
        p.update = s.update;
        p.wallstatus = s.wallstatus;
        p.SaveUserAppInfo();
    }

    ScratchDir root_{"status-server"};
    update_server::UpdateServer server_{{.root = root_.path()}};
    // A plain server, for a look at the request itself, and what it saw (on its thread).
    struct {
        std::mutex mutex;
        std::string path, body, contentType;
    } seen_;
    testing_net::LoopbackServer capture_;
    std::unique_ptr<AppDelegate> app_;
};

struct AnswerCase {
    const char* name;
    std::string json;
    Switches expected;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class StatusAnswers : public StatusCheck, public testing::WithParamInterface<AnswerCase> {};

// Each switch is on exactly when its member is the literal true: whatever else the member is,
// or when it is missing, the switch goes off. The answer is saved.
TEST_P(StatusAnswers, SetTheSwitchesFromTheLiteralTrueOnlyAndSaveThem) {
    const AnswerCase& c = GetParam();
    // Each switch starts opposite to what the answer should make of it.
    setSwitches({!c.expected.status, !c.expected.update, !c.expected.wallstatus});
    answerWith(c.json);
    check();
    EXPECT_EQ(switchesOf(*QoUserAppInfo::ShareUserAppInfo()), c.expected);
    restart();
    EXPECT_EQ(switchesOf(*QoUserAppInfo::ShareUserAppInfo()), c.expected) << "saved";
}

INSTANTIATE_TEST_SUITE_P(
    Members, StatusAnswers,
    testing::Values(
        AnswerCase{"StatusOnUpdateOffNoWall", R"({"status":true,"update":false})", {true, false, false}},
        AnswerCase{"AllTrue",
                   R"({"status":true,"update":true,"wallstatus":true,"updateurl":"http://x/y"})",
                   {true, true, true}},
        AnswerCase{"TrueAsText", R"({"status":"true","update":true,"wallstatus":"1"})", {false, true, false}},
        AnswerCase{"Numbers", R"({"status":1,"update":0,"wallstatus":true})", {false, false, true}},
        AnswerCase{"NullAndObjects",
                   R"({"status":null,"update":{"on":true},"wallstatus":[true]})",
                   {false, false, false}},
        AnswerCase{"EmptyObject", "{}", {false, false, false}},
        AnswerCase{
            "OtherMembersAndSpace", " \n{\"extra\": 5, \"wallstatus\" : true}\n", {false, false, true}}),
    [](const testing::TestParamInfo<AnswerCase>& param) { return std::string(param.param.name); });

struct LeftCase {
    const char* name;
    std::optional<std::string> json;  // none: no answer file, a 404
};

void PrintTo(const LeftCase& c, std::ostream* os) {
    *os << c.name;
}

class StatusLeftAlone : public StatusCheck, public testing::WithParamInterface<LeftCase> {};

// An answer that is not a JSON object, or no answer, leaves the switches as they were.
TEST_P(StatusLeftAlone, KeepsTheSwitchesAsTheyWere) {
    const Switches before{true, false, true};
    setSwitches(before);
    answerWith(GetParam().json);
    check();
    EXPECT_EQ(switchesOf(*QoUserAppInfo::ShareUserAppInfo()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, StatusLeftAlone,
    testing::Values(LeftCase{"Garbage", std::string("status=ok")}, LeftCase{"Empty", std::string()},
                    LeftCase{"Truncated", std::string(R"({"status":false,"update":true)")},
                    LeftCase{"TrailingText", std::string(R"({"status":false} and more)")},
                    LeftCase{"ZeroByteThenMore", std::string("{\"status\":false}\0{", 18)},
                    LeftCase{"RootArray", std::string("[false,false,false]")},
                    LeftCase{"RootLiteral", std::string("false")},
                    LeftCase{"DeeplyNested", std::string(100000, '[')}, LeftCase{"NotFound", std::nullopt}),
    [](const testing::TestParamInfo<LeftCase>& param) { return std::string(param.param.name); });

TEST_F(StatusCheck, AFailedRequestLeavesTheSwitchesAsTheyWere) {
    const Switches before{false, true, true};
    setSwitches(before);
    server_.stop();  // nobody answers on the port any more
    check();
    EXPECT_EQ(switchesOf(*QoUserAppInfo::ShareUserAppInfo()), before);
}

// The deployed service reads a form with the version in a field spelled "veison", and answers
// the channel's own switches when it has them (the reference server's status-<market>.json).
TEST_F(StatusCheck, PostsTheGamesVersionChannelAndPlatformAsAForm) {
    answerWith(R"({"status":false})");
    std::ofstream(std::filesystem::path(root_.path()) / "status-360.json") << R"({"status":true})";
    setSwitches({false, false, false});
    check();
    EXPECT_TRUE(QoUserAppInfo::ShareUserAppInfo()->status) << "the answer for market 360";

    capture_.server().Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(seen_.mutex);
        seen_.path = request.path;
        seen_.body = request.body;
        seen_.contentType = request.get_header_value("Content-Type");
        response.set_content("{}", "application/json");
    });
    capture_.start();
    update_endpoints::setServer("http://127.0.0.1:" + std::to_string(capture_.port()) + "/");
    check();
    std::lock_guard lock(seen_.mutex);
    EXPECT_EQ(seen_.path, "/update/com.quarlo.zephrak/status.aspx");
    EXPECT_EQ(seen_.body, "veison=1&market=360&platform=android");
    EXPECT_EQ(seen_.contentType, "application/x-www-form-urlencoded");
}

// The launch schedules the check 1.0 s on, to the server the launch options name (the
// desktop's --update-server) rather than the build's.
TEST_F(StatusCheck, TheLaunchAsksTheServerItWasGivenOneSecondLater) {
    answerWith(R"({"status":true,"update":true,"wallstatus":false})");
    setSwitches({false, false, true});
    const std::string given = update_endpoints::server();
    update_endpoints::setServer("");  // the build's own, which is not the one started here
    LaunchOptions options;
    options.updateServer = given;
    app_ = std::make_unique<AppDelegate>(options);
    h().director().setFrameSize({720, 1280});
    SceneManager::registerScreen(Screen::Launch, [] { return LaunchLayer::create(); });
    ASSERT_TRUE(app_->applicationDidFinishLaunching());
    EXPECT_EQ(update_endpoints::server(), given);
    h().stepSeconds(0.95);
    EXPECT_EQ(app_->statusChecksRun(), 0);
    h().stepSeconds(0.1);
    EXPECT_EQ(app_->statusChecksRun(), 1);
    ASSERT_TRUE(stepUntilInRealTime([] { return HttpClient::instance().pendingCount() == 0; }));
    EXPECT_EQ(switchesOf(*QoUserAppInfo::ShareUserAppInfo()), (Switches{true, true, false}));
    SceneManager::registerScreen(Screen::Launch, nullptr);
}

// Shortly after the launch and after each return to the foreground, the check goes out by
// itself; an answer that comes after the application has gone is dropped.
TEST_F(StatusCheck, RunsAfterTheForegroundReturnsAndAnAnswerAfterTheApplicationIsGoneIsDropped) {
    answerWith(R"({"status":true,"update":true,"wallstatus":true})");
    setSwitches({false, false, false});
    app_->applicationWillEnterForeground();
    h().step(7);  // 0.1 s and a frame: the request is out
    EXPECT_EQ(app_->statusChecksRun(), 1);
    ASSERT_TRUE(stepUntilInRealTime([] { return HttpClient::instance().pendingCount() == 0; }));
    EXPECT_EQ(switchesOf(*QoUserAppInfo::ShareUserAppInfo()), (Switches{true, true, true}));

    setSwitches({false, false, false});
    app_->fnGetStatus();
    app_.reset();
    ASSERT_TRUE(stepUntilInRealTime([] { return HttpClient::instance().pendingCount() == 0; }));
    h().step(3);
    EXPECT_EQ(switchesOf(*QoUserAppInfo::ShareUserAppInfo()), (Switches{false, false, false}));
}

}  // namespace
