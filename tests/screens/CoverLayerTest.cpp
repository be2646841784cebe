// The update screen against the reference update server on a loopback port: which version it
// asks for, the Wi-Fi branch, its progress, and the way on to the main menu whatever comes of
// the update, a real one included.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "data/AESUserDefault.h"
#include "data/UpdateEndpoints.h"
#include "engine/core/RefPtr.h"
#include "engine/net/HttpClient.h"
#include "engine/services/SettingsStore.h"
#include "engine/widgets/Label.h"
#include "frame/HostBridge.h"
#include "frame/LangText.h"
#include "kit/BaseProgress.h"
#include "screens/CoverLayer.h"
#include "screens/MenuLayer.h"
#include "tests/engine/net/LoopbackServers.h"
#include "tests/screens/ScreenStage.h"
#include "tools/update-server/Publisher.h"
#include "tools/update-server/UpdateServer.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;
constexpr const char* kAppPath = "/update/com.quarlo.zephrak/";

std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A phone on a metered network: the host says it is not on Wi-Fi.
class OffWifiHost : public DesktopHostBridge {
public:
    int callInt(const std::string& method) override {
        return method == "fnIsWiFi" ? 0 : DesktopHostBridge::callInt(method);
    }
};

// A loopback server that answers every request with a 404 and notes the paths asked for.
class CountingServer {
public:
    CountingServer() {
        server_.server().Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            paths_.push_back(request.path);
            response.status = 404;
        });
        server_.start();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(server_.port()); }
    std::vector<std::string> paths() {
        std::lock_guard lock(mutex_);
        return paths_;
    }

private:
    testing_net::LoopbackServer server_;
    std::mutex mutex_;
    std::vector<std::string> paths_;
};

class UpdateScreen : public ScreenStage {
protected:
    void SetUp() override {
        ScreenStage::SetUp();
        profile().music = true;
    }
    void TearDown() override {
        HttpClient::destroyInstance();  // its kept-alive connections would hold the server up
        publisher_.stop();
        ScreenStage::TearDown();
    }

    static SettingsStore& settings() { return AESUserDefault::sharedUserDefault()->settings(); }
    // The version as the settings file holds it, read afresh: what a new run would find.
    static std::string storedVersion() {
        SettingsStore file(settings().path());
        return file.getString(CoverLayer::kVersionKey);
    }
    void storeVersion(const std::string& version) {
        settings().setString(CoverLayer::kVersionKey, version);
        ASSERT_TRUE(settings().flush());
    }

    // The reference server, serving the publisher's folder.
    void startPublisher() {
        ASSERT_GT(publisher_.bind("127.0.0.1", 0), 0);
        publisher_.start();
        update_endpoints::setServer("http://127.0.0.1:" + std::to_string(publisher_.port()));
    }
    // A package from version `from` to `to` whose English texts call the settings button
    // "Options", signed with `key`.
    void publishNewTexts(const update_server::SigningKey& key, const std::string& from = "0",
                         const std::string& to = "1") {
        fs::path input = fs::path(work_.path()) / "changed";
        std::string texts = readWhole(fs::path(ZEPHRAK_BUILT_ART) / "strings_en.xml");
        const std::string old = "<string>Settings</string>";
        size_t at = texts.find(old);
        ASSERT_NE(at, std::string::npos) << "the settings button's text in the built table";
        texts.replace(at, old.size(), "<string>Options</string>");
        fs::create_directories(input / "HD");
        std::ofstream(input / "HD/strings_en.xml", std::ios::binary) << texts;
        std::string why;
        ASSERT_TRUE(update_server::makePackage(input, published(), from, to, key, why)) << why;
    }
    std::string published() const { return work_ / "published"; }
    fs::path downloadedTexts() const {
        return fs::path(FileUtils::instance().downloadDir()) / "HD/strings_en.xml";
    }

    // The update screen as the launch screen shows it, one frame on.
    CoverLayer* showCover() {
        SceneManager::goCover();
        h().step();
        return screen<CoverLayer>();
    }
    bool reachesTheMenu() {
        return stepUntilInRealTime([this] { return screen<MenuLayer>() != nullptr; },
                                   std::chrono::seconds(20));
    }

    // A server that only notes what is asked; it outlives the test's HTTP client.
    CountingServer& countingServer() {
        if (!counting_) counting_ = std::make_unique<CountingServer>();
        return *counting_;
    }

    ScratchDir work_{"update-screen"};
    update_server::UpdateServer publisher_{{.root = work_ / "published"}};
    std::unique_ptr<CountingServer> counting_;
};

TEST_F(UpdateScreen, AFirstLaunchStoresVersionZeroAndAsksForVersionZero) {
    CountingServer& server = countingServer();
    update_endpoints::setServer(server.base());
    ASSERT_EQ(storedVersion(), "");
    CoverLayer* cover = showCover();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(storedVersion(), "0");
    const auto& asked = cover->updater()->settings();
    EXPECT_EQ(asked.versionFileUrl, server.base() + kAppPath + "version1_0.txt");
    EXPECT_EQ(asked.packageUrl, server.base() + kAppPath + "update1_0.zip");
    EXPECT_EQ(asked.storagePath, FileUtils::instance().writableDir());
    EXPECT_EQ(asked.connectTimeout, std::chrono::seconds(3));
    ASSERT_TRUE(reachesTheMenu());
    EXPECT_EQ(server.paths(), std::vector<std::string>{std::string(kAppPath) + "version1_0.txt"});
}

struct StoredCase {
    const char* name;
    std::string stored;
    std::string asked;
};

void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << c.name;
}

class StoredVersion : public UpdateScreen, public testing::WithParamInterface<StoredCase> {};

// 1 to 9 characters of numbers joined by dots go into the URLs as they are; anything else is
// replaced by "0", in the store too.
TEST_P(StoredVersion, GoesIntoTheUrlsOnlyWhenItIsAShortVersionText) {
    const StoredCase& c = GetParam();
    storeVersion(c.stored);
    RefPtr<CoverLayer> cover(CoverLayer::create());  // made, not shown: nothing is asked
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->askedVersion(), c.asked);
    EXPECT_EQ(cover->updater()->settings().versionFileUrl,
              update_endpoints::server() + kAppPath + "version1_" + c.asked + ".txt");
    EXPECT_EQ(cover->updater()->settings().packageUrl,
              update_endpoints::server() + kAppPath + "update1_" + c.asked + ".zip");
    EXPECT_EQ(storedVersion(), c.asked);
}

INSTANTIATE_TEST_SUITE_P(Texts, StoredVersion,
                         testing::Values(StoredCase{"One", "1", "1"}, StoredCase{"Dotted", "1.2.3", "1.2.3"},
                                         StoredCase{"NineCharacters", "123456789", "123456789"},
                                         StoredCase{"TenCharacters", "1234567890", "0"},
                                         StoredCase{"Long", std::string(300, '7'), "0"},
                                         StoredCase{"Climbing", "../../x", "0"},
                                         StoredCase{"Letters", "1a", "0"}, StoredCase{"Spaced", " 1", "0"},
                                         StoredCase{"QueryLike", "1?x=2", "0"}),
                         [](const testing::TestParamInfo<StoredCase>& param) {
                             return std::string(param.param.name);
                         });

// Dots only between numbers: the updater could not read the rest as a version.
INSTANTIATE_TEST_SUITE_P(Dots, StoredVersion,
                         testing::Values(StoredCase{"TrailingDot", "1.", "0"},
                                         StoredCase{"LeadingDot", ".5", "0"},
                                         StoredCase{"DoubleDot", "1..2", "0"}),
                         [](const testing::TestParamInfo<StoredCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(UpdateScreen, OffWifiItShowsAHundredPercentAndGoesToTheMenuAfterSixTenthsWithoutAsking) {
    HostBridge::install(std::make_unique<OffWifiHost>());
    CountingServer& server = countingServer();
    update_endpoints::setServer(server.base());
    CoverLayer* cover = showCover();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->getnowpercent(), 100);
    EXPECT_FALSE(cover->updater()->isRunning());
    EXPECT_EQ(HttpClient::instance().pendingCount(), 0u);
    h().stepSeconds(0.35);
    EXPECT_EQ(cover->getprogressText()->getString(), "loading 100%");
    h().stepSeconds(0.1);  // the bar has slid there
    EXPECT_NEAR(cover->getproc()->getbar()->getPercentage(), 100.f, 0.01f);
    h().stepSeconds(0.1);
    EXPECT_EQ(screen<CoverLayer>(), cover) << "still there 0.55 s in";
    EXPECT_EQ(timesPlayed("game_bg0"), 0);
    h().stepSeconds(0.1);
    EXPECT_NE(screen<MenuLayer>(), nullptr);
    EXPECT_EQ(timesPlayed("game_bg0"), 1) << "the menu's music";
    EXPECT_TRUE(server.paths().empty());
}

// While the updater waits for a server that never answers, its reports drive the screen: the
// tick shows the latest percentage, and success goes to the menu 0.1 s + 0.6 s later.
TEST_F(UpdateScreen, ShowsTheProgressEveryTickAndGoesOnSevenTenthsAfterSuccess) {
    testing_net::SilentServer silent;
    update_endpoints::setServer("http://127.0.0.1:" + std::to_string(silent.port()));
    CoverLayer* cover = showCover();
    ASSERT_NE(cover, nullptr);
    ASSERT_TRUE(cover->updater()->isRunning());
    h().stepSeconds(0.35);
    EXPECT_EQ(cover->getprogressText()->getString(), "loading 0%");
    cover->onProgress(40);
    h().stepSeconds(0.4);  // the next tick, and the bar's slide after it
    EXPECT_EQ(cover->getprogressText()->getString(), "loading 40%");
    EXPECT_NEAR(cover->getproc()->getbar()->getPercentage(), 40.f, 0.01f);

    cover->onSuccess();
    h().stepSeconds(0.05);
    EXPECT_EQ(cover->getnowpercent(), 40) << "not before 0.1 s";
    h().stepSeconds(0.1);
    EXPECT_EQ(cover->getnowpercent(), 100);
    h().stepSeconds(0.4);
    EXPECT_EQ(screen<CoverLayer>(), cover) << "0.55 s after the success";
    h().stepSeconds(0.25);
    EXPECT_NE(screen<MenuLayer>(), nullptr);
    EXPECT_EQ(timesPlayed("game_bg0"), 1);
}

// The publisher offers version 1 with new English texts: after the update screen the menu
// shows them, and the new version is recorded.
TEST_F(UpdateScreen, ARealUpdateInstallsTheNewTextsAndRecordsVersionOne) {
    auto key = update_server::SigningKey::generate();
    ASSERT_TRUE(key);
    publishNewTexts(*key);
    startPublisher();
    update_endpoints::setPublicKey(key->publicKeyHex());
    ASSERT_EQ(LangText::LocalString("Setting"), "Settings");

    ASSERT_NE(showCover(), nullptr);
    ASSERT_TRUE(reachesTheMenu());
    EXPECT_EQ(storedVersion(), "1");
    EXPECT_TRUE(fs::is_regular_file(downloadedTexts()));
    EXPECT_EQ(LangText::LocalString("Setting"), "Options");
    std::vector<Node*> shown = h().findAll([](Node* node) {
        auto* label = dynamic_cast<Label*>(node);
        return label && label->getString() == "Options";
    });
    EXPECT_FALSE(shown.empty()) << "the settings button shows the new text";
    EXPECT_EQ(timesPlayed("game_bg0"), 1);
}

// A dotted version is asked for as stored and compared as the updater compares versions:
// 1.10 is above 1.2, and the updater records it as the installed version.
TEST_F(UpdateScreen, ADottedVersionIsUpdatedFromAndRecorded) {
    auto key = update_server::SigningKey::generate();
    ASSERT_TRUE(key);
    publishNewTexts(*key, "1.2", "1.10");
    startPublisher();
    update_endpoints::setPublicKey(key->publicKeyHex());
    storeVersion("1.2");

    CoverLayer* cover = showCover();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->updater()->installedVersion(), "1.2");
    ASSERT_TRUE(reachesTheMenu());
    EXPECT_EQ(storedVersion(), "1.10");
    EXPECT_TRUE(fs::is_regular_file(downloadedTexts()));
    EXPECT_EQ(LangText::LocalString("Setting"), "Options");
}

enum class Failure { NothingPublished, SignedByAnotherKey, NewestAlready, NobodyListening };

struct FailureCase {
    const char* name;
    Failure failure;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class FailedUpdate : public UpdateScreen, public testing::WithParamInterface<FailureCase> {};

// Whatever stops the update, the screen goes on to the menu and nothing is installed.
TEST_P(FailedUpdate, GoesOnToTheMenuWithTheInstalledVersionAsItWas) {
    auto key = update_server::SigningKey::generate();
    ASSERT_TRUE(key);
    std::string installed = "0";
    switch (GetParam().failure) {
        case Failure::NothingPublished:
            fs::create_directories(published());
            startPublisher();
            update_endpoints::setPublicKey(key->publicKeyHex());
            break;
        case Failure::SignedByAnotherKey: {
            publishNewTexts(*key);
            startPublisher();
            auto other = update_server::SigningKey::generate();
            ASSERT_TRUE(other);
            update_endpoints::setPublicKey(other->publicKeyHex());
            break;
        }
        case Failure::NewestAlready:
            publishNewTexts(*key);  // version 1's own file says it is the newest
            startPublisher();
            update_endpoints::setPublicKey(key->publicKeyHex());
            installed = "1";
            storeVersion(installed);
            break;
        case Failure::NobodyListening:
            break;  // the closed port every game test starts with
    }
    ASSERT_NE(showCover(), nullptr);
    ASSERT_TRUE(reachesTheMenu());
    EXPECT_EQ(storedVersion(), installed);
    EXPECT_FALSE(fs::exists(downloadedTexts()));
    EXPECT_EQ(LangText::LocalString("Setting"), "Settings");
    EXPECT_EQ(timesPlayed("game_bg0"), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, FailedUpdate,
                         testing::Values(FailureCase{"NothingPublished", Failure::NothingPublished},
                                         FailureCase{"SignedByAnotherKey", Failure::SignedByAnotherKey},
                                         FailureCase{"NewestAlready", Failure::NewestAlready},
                                         FailureCase{"NobodyListening", Failure::NobodyListening}),
                         [](const testing::TestParamInfo<FailureCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
