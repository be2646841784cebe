// The native entry as a phone's renderer calls it: the first call launches the game, a later
// one (the graphics context was made anew) brings every texture back from its file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/assets/TextureCache.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Director.h"
#include "game/NativeEntry.h"
#include "screens/LaunchLayer.h"
#include "tests/screens/ScreenStage.h"

using namespace engine;

namespace {

constexpr int kWidth = 720, kHeight = 1280;

class NativeEntry : public ScreenStage {
protected:
    void SetUp() override {
        ScreenStage::SetUp();
        linkBuiltResources({"launch.plist", "launch.png"});
        giveNewContext();
    }
    void TearDown() override {
        zephrakNativeShutdown();
        ScreenStage::TearDown();
    }
    // A renderer with no textures of its own yet, as a context made anew has.
    void giveNewContext() {
        auto renderer = std::make_unique<OffscreenRenderer>(kWidth, kHeight);
        target_ = renderer.get();
        h().director().setRenderer(std::move(renderer));
    }
    std::vector<uint8_t> picture() {
        h().step();  // draws
        return target_->readPixels();
    }
    // The launch screen's page, as the texture cache holds it.
    static Texture* logoPage() {
        return TextureCache::instance().find(FileUtils::instance().fullPathFor("launch.png"));
    }

    OffscreenRenderer* target_ = nullptr;
};

TEST_F(NativeEntry, ASecondCallAfterTheContextWasLostBringsTheTexturesBack) {
    zephrakNativeInit(kWidth, kHeight);
    h().step();
    ASSERT_NE(screen<LaunchLayer>(), nullptr);
    const std::vector<uint8_t> before = picture();
    const auto white = std::count(before.begin(), before.end(), uint8_t{255});
    ASSERT_LT(white, static_cast<long>(before.size())) << "the logo is drawn, not only the white screen";
    ASSERT_NE(logoPage(), nullptr);
    const uint64_t idBefore = logoPage()->getId();
    const size_t cached = TextureCache::instance().size();

    giveNewContext();
    zephrakNativeInit(kWidth, kHeight);

    EXPECT_NE(screen<LaunchLayer>(), nullptr) << "the game goes on where it was, not launched again";
    EXPECT_EQ(TextureCache::instance().size(), cached);
    ASSERT_NE(logoPage(), nullptr);
    EXPECT_NE(logoPage()->getId(), idBefore) << "read from its file again";
    EXPECT_TRUE(logoPage()->isLoaded());
    EXPECT_EQ(picture(), before) << "the new context shows what the old one did";
}

}  // namespace
