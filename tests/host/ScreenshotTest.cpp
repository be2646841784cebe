#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <optional>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/services/Application.h"
#include "host/desktop/GameSession.h"

namespace host {
namespace {

// A 320 x 480 frame is one pixel per design point. A red 10 x 10 square starts at the left
// edge and moves one point right each frame, so a picture shows which frame it is of; the
// rest of the design is dark blue.
class MovingSquareApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director::instance().setDesignResolutionSize(320, 480, engine::ResolutionPolicy::NoBorder);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::ColorLayer::create({0, 0, 90, 255}));
        auto* square = engine::ColorLayer::create({255, 0, 0, 255}, 10, 10);
        square->schedule("move", [square](float) { square->setPositionX(square->getPositionX() + 1); });
        scene->addChild(square);
        engine::Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class HostScreenshots : public testing::Test {
protected:
    void SetUp() override {
        engine::Log::setLevel(engine::LogLevel::Off);
        dir_ = std::filesystem::temp_directory_path() /
               ("zephrak-host-shots-" + std::to_string(getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs a headless session to its end; whether every screenshot was saved.
    bool run(Options options, engine::Size window = {320, 480}) {
        options.headless = true;
        options.seed = 1;
        GameSession session(options);
        if (!session.launch(window, std::make_unique<engine::NullRenderer>(),
                            std::make_unique<MovingSquareApplication>()))
            return false;
        bool ok = true;
        while (session.step()) {
        }
        ok = session.finish();
        return ok;
    }

    static std::optional<engine::Image> load(const std::filesystem::path& png) {
        auto bytes = engine::FileUtils::readFile(png.string());
        if (!bytes) return std::nullopt;
        std::string error;
        return engine::decodeImage(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()),
                                   error);
    }

    // Where the red square's left edge is in a picture of the given size, or -1 when there is
    // none.
    static int squareLeft(const std::filesystem::path& png, engine::Size size = {320, 480}) {
        auto image = load(png);
        if (!image) return -2;
        if (image->width != size.width || image->height != size.height) return -3;
        const int row = image->height - 5;  // five pixels up from the bottom
        for (int x = 0; x < image->width; ++x) {
            const uint8_t* p = &image->rgba[(static_cast<size_t>(row) * image->width + x) * 4];
            if (p[0] > 200 && p[1] < 50 && p[2] < 50) return x;
        }
        return -1;
    }

    // How hard a PNG was squeezed, as its zlib stream says in its header (the FLEVEL bits of
    // the first IDAT chunk): 0 for the fastest level, 2 for the default. -1 when not found.
    static int zlibLevel(const std::filesystem::path& png) {
        auto bytes = engine::FileUtils::readFile(png.string());
        if (!bytes) return -1;
        const auto* p = reinterpret_cast<const uint8_t*>(bytes->data());
        for (size_t at = 8; at + 12 <= bytes->size();) {
            size_t length =
                size_t(p[at]) << 24 | size_t(p[at + 1]) << 16 | size_t(p[at + 2]) << 8 | p[at + 3];
            if (std::memcmp(p + at + 4, "IDAT", 4) == 0 && length >= 2) return p[at + 9] >> 6;
            at += 12 + length;
        }
        return -1;
    }

    std::filesystem::path dir_;
};

TEST_F(HostScreenshots, LastFrameIsSavedAsItWasDrawn) {
    Options options;
    options.frames = 20;
    options.screenshotFile = (dir_ / "last.png").string();
    ASSERT_TRUE(run(options));
    EXPECT_EQ(squareLeft(dir_ / "last.png"), 20);
    EXPECT_EQ(zlibLevel(dir_ / "last.png"), 2);  // a picture that is kept is kept small
}

TEST_F(HostScreenshots, EveryNthFrameGetsItsOwnPicture) {
    Options options;
    options.frames = 25;
    options.screenshotEvery = 10;
    options.screenshotDir = dir_.string();
    ASSERT_TRUE(run(options));
    EXPECT_EQ(squareLeft(dir_ / "frame-000010.png"), 10);
    EXPECT_EQ(squareLeft(dir_ / "frame-000020.png"), 20);
    // A series is written fast: squeezing hard took most of a long run's time.
    EXPECT_EQ(zlibLevel(dir_ / "frame-000010.png"), 0);
    size_t pictures = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir_))
        ++pictures;
    EXPECT_EQ(pictures, 2u);
}

// A picture of every frame is written behind the game's back; once the run is over each file
// is there, complete, and shows its own frame.
TEST_F(HostScreenshots, EveryFramesPictureIsCompleteWhenTheRunEnds) {
    Options options;
    options.frames = 40;
    options.screenshotEvery = 1;
    options.screenshotDir = dir_.string();
    ASSERT_TRUE(run(options));
    for (int frame = 1; frame <= 40; ++frame) {
        auto name = engine::format("frame-%06d.png", frame);
        EXPECT_EQ(squareLeft(dir_ / name), frame) << name;
    }
}

// A wide window shows the portrait picture between black bars, and so does its screenshot.
TEST_F(HostScreenshots, AWideWindowsPictureSitsBetweenBlackBars) {
    Options options;
    options.frames = 20;
    options.screenshotFile = (dir_ / "wide.png").string();
    ASSERT_TRUE(run(options, {640, 480}));
    EXPECT_EQ(squareLeft(dir_ / "wide.png", {640, 480}), 160 + 20);
    auto image = load(dir_ / "wide.png");
    ASSERT_TRUE(image);
    auto isBlack = [&](int x, int y) {
        const uint8_t* p = &image->rgba[(static_cast<size_t>(y) * 640 + x) * 4];
        return p[0] + p[1] + p[2] == 0;
    };
    int barsLit = 0, pictureDark = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x : {0, 159, 480, 639})
            barsLit += !isBlack(x, y);
        for (int x : {160, 479})
            pictureDark += isBlack(x, y);
    }
    EXPECT_EQ(barsLit, 0);
    EXPECT_EQ(pictureDark, 0);
}

TEST_F(HostScreenshots, AScreenshotThatCannotBeWrittenFailsTheRun) {
    Options options;
    options.frames = 5;
    options.screenshotFile = (dir_ / "no-such-dir" / "last.png").string();
    EXPECT_FALSE(run(options));

    Options every;
    every.frames = 50;
    every.screenshotEvery = 1;
    every.screenshotDir = (dir_ / "no-such-dir").string();
    EXPECT_FALSE(run(every));
}

}  // namespace
}  // namespace host
