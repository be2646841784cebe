// The `zephrak` program played through in a real window, as a person plays it: on an X server
// of the test's own with a window manager, keys go in with xdotool (XTest: the X server takes
// them as typed) from the launch screen through the menu, craft, level select and store into a
// battle, twenty seconds of flight, a pause and its resume, and out through the quit dialog.
// Each screen is known by areas of it that a headless run of the same keys draws the same
// way; a picture of every step is left in the build's screens/e2e folder. Skipped only when
// Xvfb cannot start.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "tests/host/DisplayClient.h"
#include "tests/host/PrivateDisplay.h"
#include "tests/host/RunProgram.h"
#include "tests/host/RunningProgram.h"
#include "tests/support/ScratchDir.h"

namespace host {
namespace {

using Picture = std::optional<engine::Image>;

constexpr int kWidth = 450, kHeight = 800;

using Area = PictureArea;

// A screen: where it draws what no screen before it draws there (buttons, panels, tabs, a
// little inside their edges so the focus frame stays out), and how it looks in a headless
// run of the same keys.
struct Screen {
    std::string name;
    std::vector<Area> areas;
    int referenceFrame = 0;
    engine::Image reference;
};

// The keys that take a headless run from the launch screen into a paused battle, a frame
// apiece: the window gets the same keys as each screen comes. The first direction on a
// screen shows the focus frame on its first button, the next ones move it.
const std::vector<std::pair<int, std::string>> kKeysIntoABattle = {
    {320, "Down"},   {340, "Return"},                                                    // menu: Play
    {460, "Down"},   {480, "Down"},   {500, "Down"},  {520, "Right"},  {540, "Return"},  // craft: Play
    {620, "Down"},   {630, "Down"},   {640, "Down"},  {650, "Down"},   {660, "Down"},
    {670, "Down"},   {680, "Down"},   {700, "Right"}, {720, "Return"},  // levels: Play
    {840, "Down"},   {850, "Down"},   {860, "Down"},  {870, "Down"},   {880, "Right"},
    {900, "Return"},  // store: Play
    {1300, "P"},      // battle: pause
};
// And the quit dialog, opened with the back key on the menu.
const std::vector<std::pair<int, std::string>> kKeysToTheQuitDialog = {{320, "Escape"}};

std::string scriptOf(const std::vector<std::pair<int, std::string>>& keys) {
    std::string script;
    for (const auto& [frame, key] : keys) {
        script += std::to_string(frame) + " key " + key + " down\n";
        script += std::to_string(frame + 2) + " key " + key + " up\n";
    }
    return script;
}

// A black frame (a window the renderer never drew into) has nothing bright in it.
bool notBlack(const engine::Image& picture) {
    size_t bright = 0;
    for (size_t at = 0; at + 3 < picture.rgba.size(); at += 4) {
        int luma = (picture.rgba[at] * 3 + picture.rgba[at + 1] * 6 + picture.rgba[at + 2]) / 10;
        if (luma > 64) ++bright;
    }
    return bright * 1000 >= picture.rgba.size() / 4;  // at least one pixel in a thousand
}

bool samePixels(const Picture& a, const Picture& b) {
    return a && b && a->width == b->width && a->height == b->height && a->rgba == b->rgba;
}

// Where the craft is across the window: the middle of the silver-white pixels in the band at
// the bottom where it flies (above the spare crafts' icons), or nullopt when too few are there.
std::optional<double> craftX(const engine::Image& picture) {
    double sum = 0;
    int count = 0;
    for (int y = 620; y < 735; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
            if (p[0] > 170 && p[1] > 170 && p[2] > 170) {
                sum += x;
                ++count;
            }
        }
    }
    if (count < 50) return std::nullopt;
    return sum / count;
}

std::optional<engine::Image> loadPng(const std::string& path) {
    std::string encoded = engine::FileUtils::readFile(path).value_or("");
    std::string error;
    return engine::decodeImage({reinterpret_cast<const uint8_t*>(encoded.data()), encoded.size()}, error);
}

void pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The program's window seen and typed into, a picture of each step kept.
class Player {
public:
    Player(const std::string& displayName, DisplayClient::WindowId window, DisplayClient& client)
        : display_(displayName), window_(window), client_(client) {
        std::filesystem::create_directories(ZEPHRAK_E2E_SCREENS);
    }

    // What the window shows now. A window that cannot be read may have been made anew under
    // the same title: the next look is at that one.
    Picture look() {
        Picture picture = client_.picture(window_);
        if (!picture) {
            if (DisplayClient::WindowId again = client_.findWindow("Zephrak")) window_ = again;
        }
        return picture;
    }

    // Waits for the window to show `screen` and keeps that picture as STEP-NAME.png; the last
    // picture seen when it never comes.
    Picture waitFor(const Screen& screen, const std::string& step, double seconds = 15) {
        PictureWait wait =
            waitForReference([this] { return look(); }, screen.reference, screen.areas, seconds);
        const Picture& seen = wait.seen;
        const bool came = wait.matched;
        keep(seen, step + "-" + screen.name + (came ? "" : "-never-came"));
        if (!came) {
            ADD_FAILURE() << "the window never showed the " << screen.name << " (see " << step << "-"
                          << screen.name << "-never-came.png in " << ZEPHRAK_E2E_SCREENS << ")";
            return std::nullopt;
        }
        // Its areas match, and so it is portrait; and the rest of it is not black either.
        EXPECT_TRUE(notBlack(*seen)) << screen.name;
        // A screen takes its keys once it stands: let a fade or slide into it end.
        pause(400);
        return seen;
    }

    void keep(const Picture& picture, const std::string& name) {
        if (picture)
            engine::savePng(std::string(ZEPHRAK_E2E_SCREENS) + "/" + name + ".png", picture->width,
                            picture->height, picture->rgba.data());
    }

    // Types keys one after another (xdotool's names: Down, Return, Escape, p).
    bool type(const std::string& keys) { return xdotool("key --delay 150 " + keys); }
    bool hold(const std::string& key, int milliseconds) {
        bool ok = xdotool("keydown " + key);
        pause(milliseconds);
        return xdotool("keyup " + key) && ok;
    }

private:
    bool xdotool(const std::string& arguments) {
        std::string command = "DISPLAY=" + display_ + " xdotool " + arguments;
        return std::system(command.c_str()) == 0;
    }

    std::string display_;
    DisplayClient::WindowId window_;
    DisplayClient& client_;
};

TEST(PlayThrough, FromTheLaunchScreenThroughABattleToTheQuitDialog) {
    const std::string resources = ZEPHRAK_PROGRAM_RESOURCES;
    if (!std::filesystem::exists(resources + "/HD/config/levels-0.plist"))
        GTEST_SKIP() << "the game's tables are not built";
    PrivateDisplay display(/*withWindowManager=*/true);
    if (!display.ok()) GTEST_SKIP() << display.why();
    ASSERT_EQ(std::system("command -v xdotool > /dev/null"), 0)
        << "xdotool is not installed (scripts/install-deps installs it)";
    engine::ScratchDir dir("e2e");
    const std::string window = "--window 450x800 --no-banner --mute --offline --seed 1";

    // Every screen as a headless run of the same keys draws it.
    Screen menu{"menu", {{160, 340, 130, 34}, {160, 410, 130, 34}, {160, 480, 130, 34}}, 330, {}};
    Screen craft{"craft", {{45, 390, 90, 62}, {300, 545, 110, 38}, {270, 738, 130, 34}}, 470, {}};
    Screen levels{
        "levels", {{70, 88, 80, 22}, {185, 88, 80, 22}, {300, 88, 80, 22}, {110, 200, 200, 32}}, 710, {}};
    Screen store{
        "store", {{62, 88, 90, 22}, {305, 224, 80, 26}, {305, 288, 80, 26}, {305, 352, 80, 26}}, 890, {}};
    Screen battle{"battle", {{404, 10, 34, 34}, {385, 358, 42, 42}, {385, 428, 42, 42}}, 1200, {}};
    Screen paused{"paused", {{96, 462, 104, 26}, {246, 462, 108, 26}, {60, 280, 330, 40}}, 1340, {}};
    Screen quitDialog{"quit-dialog", {{70, 250, 80, 22}, {96, 420, 104, 24}, {246, 420, 108, 24}}, 340, {}};

    std::ofstream(dir / "battle.txt") << scriptOf(kKeysIntoABattle);
    std::ofstream(dir / "quit.txt") << scriptOf(kKeysToTheQuitDialog);
    std::filesystem::create_directories(dir / "battle");
    std::filesystem::create_directories(dir / "quit");
    Finished intoBattle = runProgram(dir.path(), "--headless " + window +
                                                     " --data-dir ref1 --script battle.txt --frames 1350 "
                                                     "--screenshot-every 10 battle");
    ASSERT_EQ(intoBattle.exitCode, 0) << intoBattle.err;
    Finished toQuit = runProgram(dir.path(), "--headless " + window +
                                                 " --data-dir ref2 --script quit.txt --frames 350 "
                                                 "--screenshot-every 10 quit");
    ASSERT_EQ(toQuit.exitCode, 0) << toQuit.err;
    auto reference = [&](Screen& screen, const std::string& folder) {
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%06d.png", screen.referenceFrame);
        std::optional<engine::Image> picture = loadPng(dir / folder + name);
        ASSERT_TRUE(picture) << screen.name;
        ASSERT_EQ(picture->width, kWidth);
        ASSERT_EQ(picture->height, kHeight);
        ASSERT_TRUE(notBlack(*picture)) << screen.name;
        screen.reference = *picture;
    };
    for (Screen* screen : {&menu, &craft, &levels, &store, &battle, &paused})
        reference(*screen, "battle");
    reference(quitDialog, "quit");
    ASSERT_FALSE(HasFatalFailure());
    // Each screen's areas tell it from the one before it, so the wrong screen fails a step.
    const std::vector<std::pair<const Screen*, const Screen*>> steps = {
        {&menu, &craft},    {&craft, &levels}, {&levels, &store}, {&store, &battle},
        {&battle, &paused}, {&paused, &craft}, {&craft, &menu},   {&menu, &quitDialog}};
    for (const auto& [before, after] : steps)
        EXPECT_GT(areaDifference(before->reference, after->reference, after->areas), kSameAreas)
            << before->name << " looks like " << after->name;

    // The program in a window of its own, in the focus.
    std::vector<std::string> arguments = wordsOf("--data-dir data " + window);
    std::vector<std::string> environment = windowEnvironment(display.name());
    RunningProgram game(dir.path(), arguments, environment);
    DisplayClient client(display.name());
    ASSERT_TRUE(client.ok());
    DisplayClient::WindowId id = 0;
    ASSERT_TRUE(waitUntil([&] { return (id = client.findWindow("Zephrak")) != 0; }, 10))
        << "no window: " << game.stop().err;
    client.activate(id);
    ASSERT_TRUE(waitUntil([&] { return client.hasFocus(id); }, 5));
    Player player(display.name(), id, client);

    // The launch screen: a portrait window that shows something.
    Picture launch;
    ASSERT_TRUE(waitUntil(
        [&] {
            launch = player.look();
            return launch && notBlack(*launch);
        },
        10));
    player.keep(launch, "1-launch");
    EXPECT_EQ(launch->width, kWidth);
    EXPECT_EQ(launch->height, kHeight);

    // Offline, the update screen goes on to the menu by itself.
    ASSERT_TRUE(player.waitFor(menu, "2", 20)) << game.stop().err;
    ASSERT_TRUE(player.type("Down Return"));
    ASSERT_TRUE(player.waitFor(craft, "3")) << game.stop().err;
    ASSERT_TRUE(player.type("Down Down Down Right Return"));
    ASSERT_TRUE(player.waitFor(levels, "4")) << game.stop().err;
    ASSERT_TRUE(player.type("Down Down Down Down Down Down Down Right Return"));
    ASSERT_TRUE(player.waitFor(store, "5")) << game.stop().err;
    ASSERT_TRUE(player.type("Down Down Down Down Right Return"));
    Picture flying = player.waitFor(battle, "6", 20);
    ASSERT_TRUE(flying) << game.stop().err;

    // Twenty seconds of flight with the arrow keys: the craft goes where it is steered and
    // the battle goes on around it.
    auto craftNow = [&]() -> std::optional<double> {
        Picture now = player.look();
        return now ? craftX(*now) : std::nullopt;
    };
    std::optional<double> start;
    ASSERT_TRUE(waitUntil([&] { return (start = craftNow()).has_value(); }, 10))
        << "no craft in the band it flies in";
    double leftmost = *start, rightmost = *start;
    auto flyUntil = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int turn = 0; std::chrono::steady_clock::now() < flyUntil; ++turn) {
        bool left = turn % 2 == 0;
        ASSERT_TRUE(player.hold(left ? "Left" : "Right", 1500));
        Picture now = player.look();
        ASSERT_TRUE(now);
        // The first two turns are flat, so the craft stays in the band it is found in; then it
        // climbs and dives in turn as well.
        if (turn < 2) {
            if (std::optional<double> x = craftX(*now)) {
                if (left) leftmost = std::min(leftmost, *x);
                if (!left) rightmost = std::max(rightmost, *x);
            }
            player.keep(now, left ? "7-flown-left" : "8-flown-right");
        } else {
            ASSERT_TRUE(player.hold(left ? "Up" : "Down", 300));
        }
    }
    EXPECT_LT(leftmost, *start - 40) << "the left key did not move the craft";
    EXPECT_GT(rightmost, *start + 40) << "the right key did not move the craft";
    Picture flown = player.waitFor(battle, "9-after-20-seconds", 5);
    ASSERT_TRUE(flown) << "the battle is over or gone after twenty seconds";
    EXPECT_FALSE(samePixels(flying, flown)) << "the battle stood still";

    // P pauses; the panel's Resume takes it away and the battle runs again.
    ASSERT_TRUE(player.type("p"));
    ASSERT_TRUE(player.waitFor(paused, "10", 5));
    ASSERT_TRUE(player.type("Right Right Return"));
    Picture resumed;
    ASSERT_TRUE(waitUntil(
        [&] {
            resumed = player.look();
            return resumed && !showsReference(resumed, paused.reference, paused.areas);
        },
        5))
        << "the pause panel stays";
    player.keep(resumed, "11-resumed");
    ASSERT_TRUE(waitUntil([&] { return !samePixels(resumed, player.look()); }, 5));

    // Once the count back into the battle is over, pause again and leave by the panel's Back,
    // which goes to the craft screen; the back key goes on to the menu and opens the quit
    // dialog there, whose OK ends the program.
    pause(4000);
    // A P the count still swallows is typed again.
    bool pausedAgain = false;
    for (int attempt = 0; attempt < 3 && !pausedAgain; ++attempt) {
        ASSERT_TRUE(player.type("p"));
        pausedAgain =
            waitUntil([&] { return showsReference(player.look(), paused.reference, paused.areas); }, 3);
    }
    ASSERT_TRUE(player.waitFor(paused, "12", 1)) << "the battle did not pause again";
    ASSERT_TRUE(player.type("Left Return"));
    ASSERT_TRUE(player.waitFor(craft, "13")) << game.stop().err;
    ASSERT_TRUE(player.type("Escape"));
    ASSERT_TRUE(player.waitFor(menu, "14")) << game.stop().err;
    ASSERT_TRUE(player.type("Escape"));
    ASSERT_TRUE(player.waitFor(quitDialog, "15")) << game.stop().err;
    ASSERT_TRUE(player.type("Right Right Return"));
    EXPECT_TRUE(waitUntil([&] { return !game.running(); }, 10)) << "the program did not end";
    Finished run = game.stop();
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

}  // namespace
}  // namespace host
