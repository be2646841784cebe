// How the desktop answers the game's calls into the host activity: the language, the
// network, the offer wall, the rating and more-games pages, and the banner's strip.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Texture.h"
#include "engine/core/RefPtr.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Scene.h"
#include "frame/HostBridge.h"
#include "host/desktop/BannerStrip.h"
#include "host/desktop/DesktopBridge.h"
#include "host/desktop/NetworkRoute.h"
#include "host/desktop/Options.h"
#include "host/desktop/WebPage.h"
#include "tests/support/Harness.h"
#include "tests/support/ScratchDir.h"

namespace host {
namespace {

// Only joins the path and checks nothing, so the "no-such-file" case gets a path that leads to no
// file.
std::string routeFixture(const std::string& name) {
    return std::string(ZEPHRAK_TEST_FIXTURES) + "/host/" + name;
}

// Sets an environment variable for the length of a test (unset for an empty optional).
class ScopedVariable {
public:
    // The old value is copied into old_ before the change, because setenv and unsetenv may
    // invalidate the pointer getenv returned. The name is kept as a bare pointer and must outlive
    // the object; the tests here pass literals.
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
    // A variable that was absent is unset again, while one that was set to an empty string gets
    // its empty string back. The environment belongs to the whole process, so without this a value
    // would leak into later tests.
    ~ScopedVariable() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
    // A copy would put the old value back a second time, possibly over a change made in between.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A bridge whose pages open through a launcher that only writes down what it was asked.
struct StubbedBridge {
    // Declared before the bridge on purpose: members are built in order and destroyed in reverse,
    // so the list the launcher writes to exists for as long as the bridge does.
    std::vector<std::vector<std::string>> launched;
    DesktopBridge bridge;

    explicit StubbedBridge(DesktopBridgeSetup setup = {}) : bridge(withStub(std::move(setup), launched)) {}

    // Replaces whatever launcher the setup carried and leaves its other fields alone. The lambda
    // holds a reference to the list, so a StubbedBridge has to stay where it was built.
    static DesktopBridgeSetup withStub(DesktopBridgeSetup setup,
                                       std::vector<std::vector<std::string>>& into) {
        setup.launch = [&into](const std::vector<std::string>& command) {
            into.push_back(command);
            return true;
        };
        return setup;
    }
};

// ---- Wi-Fi: a network route ----

struct RouteCase {
    const char* file;
    int answer;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RouteCase; a failing case is then shown by its file name.
void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.file;
}

class NetworkAnswer : public testing::TestWithParam<RouteCase> {};

TEST_P(NetworkAnswer, IsOneWhenARouteIsUpOnARealInterface) {
    DesktopBridgeSetup setup;
    setup.routeFile = routeFixture(GetParam().file);
    DesktopBridge bridge(setup);
    EXPECT_EQ(bridge.callInt("fnIsWiFi"), GetParam().answer);
    // The same file is asked about directly as well, so the bridge's 1 or 0 and the function's
    // bool cannot drift apart.
    EXPECT_EQ(hasNetworkRoute(setup.routeFile), GetParam().answer == 1);
}

INSTANTIATE_TEST_SUITE_P(RouteFiles, NetworkAnswer,
                         testing::Values(RouteCase{"route-ethernet", 1}, RouteCase{"route-wireless", 1},
                                         RouteCase{"route-none", 0},           // the header alone
                                         RouteCase{"route-loopback-only", 0},  // no way out of the machine
                                         RouteCase{"route-down",
                                                   0},  // a route not up, and lines not understood
                                         RouteCase{"no-such-file", 0}));

// ---- the language ----

struct LanguageCase {
    const char* locale;  // LANG, with LC_ALL and LC_MESSAGES unset
    const char* flag;    // --lang, or empty
    int answer;
};

void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << c.locale << " --lang " << c.flag;
}

class LanguageAnswer : public testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageAnswer, FollowsTheLocaleUnlessTheFlagSaysOtherwise) {
    const LanguageCase& c = GetParam();
    // LC_ALL and LC_MESSAGES take precedence over LANG, so a value from the developer's own shell
    // would hide the case's locale. All three stay in force until the test ends, covering both the
    // making of the setup and the call.
    ScopedVariable all("LC_ALL", std::nullopt), messages("LC_MESSAGES", std::nullopt), lang("LANG", c.locale);
    Options options;
    options.lang = c.flag;
    DesktopBridge bridge(desktopBridgeSetup(options));
    EXPECT_EQ(bridge.callInt("fnGetLang"), c.answer);
}

// The last two rows set the flag against the locale in both directions: English with "zh" gives 1,
// Chinese with "en" gives 0.
INSTANTIATE_TEST_SUITE_P(Locales, LanguageAnswer,
                         testing::Values(LanguageCase{"zh_CN.UTF-8", "", 1}, LanguageCase{"zh_TW", "", 1},
                                         LanguageCase{"en_US.UTF-8", "", 0},
                                         LanguageCase{"de_DE.UTF-8", "", 0},
                                         LanguageCase{"en_US.UTF-8", "zh", 1},
                                         LanguageCase{"zh_CN.UTF-8", "en", 0}));

// ---- the offer wall and the pages ----

TEST(DesktopBridgeAnswers, ThereIsNoOfferWall) {
    StubbedBridge stub;
    EXPECT_EQ(stub.bridge.callInt("fnGetPWStatus"), 0);
    stub.bridge.callVoid("fnShowPW");
    EXPECT_TRUE(stub.launched.empty());
}

TEST(DesktopBridgeAnswers, RateAndMoreGamesOpenTheirPagesWithXdgOpen) {
    DesktopBridgeSetup setup;
    setup.rateUrl = "https://zephrak.example/rate?from=desktop&v=1";
    setup.moreAppsUrl = "http://zephrak.example/games";
    StubbedBridge stub(setup);
    stub.bridge.callVoid("fnScoreThisApp");
    stub.bridge.callVoid("fnShowMoreApps");
    using Command = std::vector<std::string>;
    // The order counts, and each address must arrive whole as the single argument after the
    // program's name, its & included.
    EXPECT_EQ(stub.launched,
              (std::vector<Command>{{"xdg-open", setup.rateUrl}, {"xdg-open", setup.moreAppsUrl}}));
    // Remembered like every call.
    EXPECT_EQ(stub.bridge.calls(), (std::vector<std::string>{"fnScoreThisApp", "fnShowMoreApps"}));
}

TEST(DesktopBridgeAnswers, AnAddressThatIsNotAWebPageIsNeverLaunched) {
    // Besides empty text and other schemes, the list holds a leading dash, which a program could
    // take for an option, a scheme with nothing after it, and addresses with a space or a line
    // break inside.
    for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "-https://x.example", "https://",
                            "https://x.example/a b", "https://x.example/\n", "ftp://x.example"}) {
        DesktopBridgeSetup setup;
        setup.rateUrl = url;
        StubbedBridge stub(setup);
        stub.bridge.callVoid("fnScoreThisApp");
        EXPECT_TRUE(stub.launched.empty()) << url;
        EXPECT_FALSE(isWebUrl(url)) << url;
    }
}

TEST(DesktopBridgeAnswers, ThePagesComeFromTheEnvironmentOverTheBuildsDefaults) {
    {
        // Both variables are cleared first, so that the defaults are what is read even where the
        // shell sets them. The block ends before the second half sets its own values.
        ScopedVariable rate("ZEPHRAK_RATE_URL", std::nullopt), more("ZEPHRAK_MORE_APPS_URL", std::nullopt);
        DesktopBridgeSetup setup = desktopBridgeSetup({});
        EXPECT_TRUE(isWebUrl(setup.rateUrl));
        EXPECT_TRUE(isWebUrl(setup.moreAppsUrl));
        EXPECT_NE(setup.rateUrl, setup.moreAppsUrl);
    }
    ScopedVariable rate("ZEPHRAK_RATE_URL", "https://store.example/zephrak"),
        more("ZEPHRAK_MORE_APPS_URL", "https://store.example/quarlo");
    DesktopBridgeSetup setup = desktopBridgeSetup({});
    EXPECT_EQ(setup.rateUrl, "https://store.example/zephrak");
    EXPECT_EQ(setup.moreAppsUrl, "https://store.example/quarlo");
}

// The real launcher, with a stand-in xdg-open on $PATH that writes down its arguments.
TEST(DesktopBridgeAnswers, TheLauncherHandsTheAddressOverAsOneArgumentWithNoShell) {
    engine::ScratchDir dir("launcher");
    const std::string heard = dir / "heard.txt";
    {
        std::ofstream script(dir / "xdg-open");
        // One line is written for each argument, so an address split in two would show as two
        // lines. The text goes to a .part file and is then renamed, so heard.txt appears only when
        // complete and the waiting loop never reads half of it.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << heard << ".part'\nmv '"
               << heard << ".part' '" << heard << "'\n";
    }
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    ScopedVariable path("PATH", dir.path() + ":/usr/bin:/bin");
    // A shell would run the touch and id parts and break the command at the semicolon and the
    // ampersand.
    const std::string url = "https://zephrak.example/rate?q=$(touch pwned);x=`id`&y='1'";

    ASSERT_TRUE(launchDetached({"xdg-open", url}));
    // The launch does not wait for the program to end, so the result is polled for: 100 tries of
    // 50 ms, about five seconds at most.
    for (int wait = 0; wait < 100 && !std::filesystem::exists(heard); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(engine::FileUtils::readFile(heard).value_or("(nothing)"), url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    // A relative touch would land in the working directory of whoever ran it, so the test's own
    // directory is checked as well as the scratch one.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(DesktopBridgeAnswers, WithoutXdgOpenNothingStartsAndTheGameGoesOn) {
    engine::ScratchDir dir("no-launcher");
    // The path holds nothing but an empty directory, so the search fails even on a machine that
    // has xdg-open.
    ScopedVariable path("PATH", dir.path());
    EXPECT_TRUE(findProgram("xdg-open").empty());
    EXPECT_FALSE(launchDetached({"xdg-open", "https://zephrak.example/rate"}));
    DesktopBridgeSetup setup;  // the real launcher
    setup.rateUrl = "https://zephrak.example/rate";
    DesktopBridge bridge(setup);
    bridge.callVoid("fnScoreThisApp");  // logs; nothing else happens
    EXPECT_EQ(bridge.calls(), std::vector<std::string>{"fnScoreThisApp"});
}

// ---- the banner's strip ----

TEST(DesktopBanner, TheFlagTurnsTheStripOff) {
    ParsedOptions parsed = parseOptions({"--no-banner"});
    ASSERT_FALSE(parsed.exitCode) << parsed.text;
    EXPECT_FALSE(parsed.options.banner);
    EXPECT_TRUE(parseOptions({}).options.banner);
    // The flag has to travel from the options into the bridge's setup, which is what the bridge is
    // built from.
    EXPECT_FALSE(desktopBridgeSetup(parsed.options).banner);
}

class BannerStage : public testing::Test {
protected:
    static constexpr int kWidth = 720, kHeight = 1280;  // 2.25 pixels a design point

    void SetUp() override {
        auto offscreen = std::make_unique<engine::OffscreenRenderer>(kWidth, kHeight);
        // Taken before the renderer is moved into the strip, which the director then owns; the
        // pointer is good only while the director keeps that strip.
        target_ = offscreen.get();
        harness_.director().setRenderer(
            std::make_unique<BannerStrip>(std::move(offscreen), [] { return bannerOnShow(); }));
        harness_.run(engine::Scene::create());
    }
    // The installed bridge outlives a single test, so a plain one is put in place of the one this
    // test configured.
    void TearDown() override { HostBridge::install(std::make_unique<DesktopHostBridge>()); }

    DesktopBridge& install(bool banner) {
        DesktopBridgeSetup setup;
        setup.banner = banner;
        auto bridge = std::make_unique<DesktopBridge>(setup);
        // The object stays at its address when the unique_ptr is moved, so the reference holds
        // until another bridge is installed.
        DesktopBridge& installed = *bridge;
        HostBridge::install(std::move(bridge));
        return installed;
    }
    // A pixel well inside the strip and one just above it, after a frame.
    std::pair<engine::Color4B, engine::Color4B> drawn() {
        harness_.step();
        // 720 / 320 gives 2.25. Rows are counted from the bottom edge, so half the scaled height
        // falls inside the strip, and four pixels past the full height clears its upper edge
        // whatever the rounding.
        const float scale = kWidth / 320.f;
        return {target_->pixelAt(kWidth / 2, static_cast<int>(BannerStrip::kHeight * scale / 2)),
                target_->pixelAt(kWidth / 2, static_cast<int>(BannerStrip::kHeight * scale + 4))};
    }
    static bool black(engine::Color4B c) { return c.r == 0 && c.g == 0 && c.b == 0; }

    engine::Harness harness_{{kWidth, kHeight}};
    engine::OffscreenRenderer* target_ = nullptr;
};

TEST_F(BannerStage, TheStripIsDrawnAlongTheBottomWhileTheGameShowsItsBanner) {
    DesktopBridge& bridge = install(true);
    auto [inStrip, above] = drawn();
    EXPECT_TRUE(black(inStrip)) << "no banner asked for yet";

    bridge.callVoid("fnSetShowAd");
    std::tie(inStrip, above) = drawn();
    EXPECT_FALSE(black(inStrip));
    // Over a black scene, blending leaves the colour times its alpha: a blue of 200 at alpha 128,
    // for example, would come out as 100. The margin of 3 allows for rounding.
    EXPECT_NEAR(inStrip.b, BannerStrip::kColour.b * BannerStrip::kColour.a / 255, 3);
    EXPECT_TRUE(black(above)) << "a thin strip, not more";

    bridge.callVoid("fnSetHideAd");
    std::tie(inStrip, above) = drawn();
    EXPECT_TRUE(black(inStrip));
}

// The strip stands between the game and the window's renderer: what the game asks of the
// renderer besides drawing (pages made ready early, the filtering) reaches the one beneath.
TEST_F(BannerStage, PassesTextureRequestsToTheRendererBeneath) {
    // This is the strip, as the game sees it, while target_ is the renderer it wraps; each request
    // goes in at one and is looked for at the other.
    engine::Renderer& game = harness_.director().getRenderer();
    // Four pixels of four bytes each make the 16.
    engine::RefPtr<engine::Texture> page(
        engine::Texture::createWithPixels(2, 2, std::vector<uint8_t>(16, 255)));
    game.prepareTexture(page.get());
    EXPECT_TRUE(target_->isUploaded(*page));
    game.setTextureFilter(engine::TextureFilter::Nearest);
    EXPECT_EQ(target_->textureFilter(), engine::TextureFilter::Nearest);
    EXPECT_EQ(game.textureFilter(), engine::TextureFilter::Nearest);
    // The page was uploaded before the filter changed, so the new filter must also reach textures
    // already on the device.
    EXPECT_EQ(target_->deviceFilterOf(*page), engine::TextureFilter::Nearest);
}

TEST_F(BannerStage, WithNoBannerNothingIsDrawnWhateverTheGameAsks) {
    DesktopBridge& bridge = install(false);
    bridge.callVoid("fnSetShowAd");
    // The bridge records the game's request even with the banner off; the setting only keeps the
    // strip from being drawn.
    EXPECT_TRUE(bridge.isBannerShown()) << "the game's side is as before";
    auto [inStrip, above] = drawn();
    EXPECT_TRUE(black(inStrip));
    EXPECT_TRUE(black(above));
}

}  // namespace
}  // namespace host
