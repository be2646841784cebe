// The menus worked with a pad's left stick, as a headless run is driven by its --script axis
// lines: a push steps the focus as a typed direction key does, and a stick held past the
// repeat's delay steps it again and again, as the key typed again at those frames would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "host/desktop/ControlInput.h"
#include "tests/host/RunProgram.h"
#include "tests/support/ScratchDir.h"

namespace host {
namespace {

class StickOnTheMenu : public testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(ZEPHRAK_PROGRAM_RESOURCES) + "/HD/menu.plist"))
            GTEST_SKIP() << "the game's art is not built";
    }

    // What the screen shows at frame 470 of a run of the script: the menu is up by frame 320.
    std::optional<engine::Image> shownAfter(const std::string& name, const std::string& script) {
        std::ofstream(dir_ / (name + ".txt")) << script;
        Finished run =
            runProgram(dir_.path(),
                       "--headless --window 450x800 --no-banner --mute --offline --seed 1 --frames 470 "
                       "--data-dir data-" +
                           name + " --script " + name + ".txt --screenshot " + name + ".png",
                       std::string("ZEPHRAK_RESOURCES=") + ZEPHRAK_PROGRAM_RESOURCES);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::string encoded = engine::FileUtils::readFile(dir_ / (name + ".png")).value_or("");
        std::string error;
        return engine::decodeImage({reinterpret_cast<const uint8_t*>(encoded.data()), encoded.size()}, error);
    }

    static std::string typed(int frame, const std::string& key) {
        return std::to_string(frame) + " key " + key + " down\n" + std::to_string(frame + 2) + " key " + key +
               " up\n";
    }

    engine::ScratchDir dir_{"stick-menu"};
};

TEST_F(StickOnTheMenu, APushStepsLikeAKeyAndAHoldRepeatsAtTheKeysFrames) {
    static_assert(ControlInput::kStickRepeatDelay == 24 && ControlInput::kStickRepeatEvery == 9,
                  "the frames below follow the repeat");
    auto once = shownAfter("key-once", typed(320, "Down") + typed(340, "Return"));
    auto pushed = shownAfter("stick-pushed", "320 axis lefty 0.9\n330 axis lefty 0\n" + typed(340, "Return"));
    // Held from 320 to 360: steps at 320, then 344 and 353.
    auto thrice = shownAfter(
        "key-thrice", typed(320, "Down") + typed(344, "Down") + typed(353, "Down") + typed(370, "Return"));
    auto held = shownAfter("stick-held", "320 axis lefty 0.9\n360 axis lefty 0.1\n" + typed(370, "Return"));
    ASSERT_TRUE(once && pushed && thrice && held);
    EXPECT_TRUE(pushed->rgba == once->rgba) << "a push is not one step down";
    EXPECT_TRUE(held->rgba == thrice->rgba) << "a hold does not repeat at the key's frames";
    EXPECT_FALSE(once->rgba == thrice->rgba) << "one step and three lead to the same screen";
}

}  // namespace
}  // namespace host
