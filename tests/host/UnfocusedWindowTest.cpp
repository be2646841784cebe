// The `zephrak` program in a real window, on an X server of the test's own with a window
// manager, losing the focus to another program's window (skipped when Xvfb cannot start).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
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

// The pause panel's two buttons (Back, Resume) in a 450 x 800 picture, a little inside their
// edges: opaque, and the same whatever the battle behind them and its score.
const std::vector<PictureArea> kPanelButtons = {{96, 462, 104, 26}, {246, 462, 108, 26}};

bool samePixels(const std::optional<engine::Image>& a, const std::optional<engine::Image>& b) {
    return a && b && a->width == b->width && a->height == b->height && a->rgba == b->rgba;
}

// Out of focus the window is still seen: the battle pauses, and the pause panel the game puts
// up is drawn in the window at once, not left for when the focus comes back.
TEST(WindowedProgram, OutOfFocusTheBattlePausesAndItsWindowShowsThePausePanel) {
    const std::string resources = ZEPHRAK_PROGRAM_RESOURCES;
    if (!std::filesystem::exists(resources + "/HD/config/levels-0.plist"))
        GTEST_SKIP() << "the game's tables are not built";
    PrivateDisplay display(/*withWindowManager=*/true);
    if (!display.ok()) GTEST_SKIP() << display.why();
    engine::ScratchDir dir("unfocused");
    const std::string battle = "--window 450x800 --no-banner --mute --autoplay --series 0 --level 0 --seed 1";

    // The pause panel as the game draws it, paused with the back key in a headless run.
    std::ofstream(dir / "pause.txt") << "60 back\n";
    Finished reference = runProgram(dir.path(), "--headless " + battle +
                                                    " --script pause.txt --frames 90 --screenshot paused.png "
                                                    "--data-dir reference");
    ASSERT_EQ(reference.exitCode, 0) << reference.err;
    std::string encoded = engine::FileUtils::readFile(dir / "paused.png").value_or("");
    std::string error;
    std::optional<engine::Image> paused =
        engine::decodeImage({reinterpret_cast<const uint8_t*>(encoded.data()), encoded.size()}, error);
    ASSERT_TRUE(paused) << error;

    std::vector<std::string> arguments = wordsOf("--data-dir data " + battle);
    std::vector<std::string> environment = windowEnvironment(display.name());
    RunningProgram game(dir.path(), arguments, environment);
    DisplayClient client(display.name());
    ASSERT_TRUE(client.ok());

    DisplayClient::WindowId window = 0;
    ASSERT_TRUE(waitUntil([&] { return (window = client.findWindow("Zephrak")) != 0; }, 10))
        << "no window: " << game.stop().err;
    client.activate(window);
    ASSERT_TRUE(waitUntil([&] { return client.hasFocus(window); }, 5));

    // In focus the battle runs: its picture moves.
    std::optional<engine::Image> focused = client.picture(window);
    ASSERT_TRUE(waitUntil(
        [&] {
            std::optional<engine::Image> next = client.picture(window);
            bool moved = focused && next && !samePixels(focused, next);
            focused = next;
            return moved;
        },
        10));
    ASSERT_EQ(focused->width, paused->width);
    ASSERT_EQ(focused->height, paused->height);
    EXPECT_GT(areaDifference(*focused, *paused, kPanelButtons), kSameAreas)
        << "the battle already shows the pause panel";

    // Another program's window, beside the game's, takes the focus.
    DisplayClient::WindowId other = client.openWindow(10, 10, 300, 200, "another program");
    client.activate(other);
    ASSERT_TRUE(waitUntil([&] { return client.hasFocus(other); }, 5));

    PictureWait wait = waitForReference([&] { return client.picture(window); }, *paused, kPanelButtons, 5);
    std::optional<engine::Image> unfocused = wait.seen;
    ASSERT_TRUE(unfocused);
    EXPECT_FALSE(samePixels(focused, unfocused));
    EXPECT_LE(areaDifference(*unfocused, *paused, kPanelButtons), kSameAreas)
        << "the window does not show the pause panel";

    // Paused, the battle stands still while it goes on being drawn.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(samePixels(unfocused, client.picture(window)));

    Finished run = game.stop();
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

}  // namespace
}  // namespace host
