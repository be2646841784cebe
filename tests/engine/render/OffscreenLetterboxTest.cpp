#include <gtest/gtest.h>

#include <memory>

#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Transition.h"
#include "tests/support/RenderStage.h"

namespace engine::render_test {
namespace {

// A 32 x 48 frame (the 320 x 480 design) shown in a 64 x 48 picture: bars of 16 pixels
// left and right, as a wide window shows a portrait game.
struct LetterboxedStage {
    Harness harness{{32, 48}};
    OffscreenRenderer* target = nullptr;

    LetterboxedStage() {
        auto renderer = std::make_unique<OffscreenRenderer>(64, 48);
        renderer->letterbox(32, 48);
        target = renderer.get();
        harness.director().setRenderer(std::move(renderer));
    }
    // A pixel of the whole picture, from its top-left.
    Color4B shown(int x, int y) const {
        std::vector<uint8_t> pixels = target->readPixels();
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * 64 + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

Scene* redBelowGreen() {
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(kRed));
    ColorLayer* top = ColorLayer::create(kGreen, 320, 240);
    top->setPosition(0, 240);
    scene->addChild(top);
    return scene;
}

TEST(OffscreenLetterbox, DrawsTheFrameCentredBetweenBlackBars) {
    LetterboxedStage stage;
    EXPECT_EQ(stage.target->width(), 32);
    EXPECT_EQ(stage.target->surfaceWidth(), 64);
    stage.harness.run(redBelowGreen());
    stage.harness.step();

    EXPECT_EQ(stage.target->readPixels().size(), 64u * 48u * 4u);
    for (int x : {0, 15, 48, 63})
        EXPECT_TRUE(colorNear(stage.shown(x, 24), kBlack)) << x;
    EXPECT_TRUE(colorNear(stage.shown(16, 40), kRed));  // the frame's bottom-left: y flipped once
    EXPECT_TRUE(colorNear(stage.shown(47, 8), kGreen));
    // Pixels of the frame are read in frame coordinates, origin bottom-left.
    EXPECT_TRUE(colorNear(stage.target->pixelAt(0, 0), kRed));
    EXPECT_TRUE(colorNear(stage.target->pixelAt(31, 47), kGreen));
    EXPECT_EQ(stage.target->pixelAt(32, 0), (Color4B{0, 0, 0, 0}));
}

// A fade draws both scenes into layers and then onto the screen: that too lands in the frame.
TEST(OffscreenLetterbox, AFadeStaysInsideTheFrame) {
    LetterboxedStage stage;
    Scene* old = Scene::create();
    old->addChild(ColorLayer::create(kRed));
    stage.harness.run(old);
    Scene* incoming = Scene::create();
    incoming->addChild(ColorLayer::create(kBlue));
    auto* fade = TransitionFade::create(1.0f, incoming);
    stage.harness.director().replaceScene(fade);
    stage.harness.stepUntil([&] { return fade->getProgress() >= 0.5f - 1e-4f; });

    EXPECT_TRUE(colorNear(stage.shown(32, 24), {128, 0, 128, 255}, 6));
    EXPECT_TRUE(colorNear(stage.shown(16, 47), {128, 0, 128, 255}, 6));
    EXPECT_TRUE(colorNear(stage.shown(15, 24), kBlack));
    EXPECT_TRUE(colorNear(stage.shown(48, 24), kBlack));
}

}  // namespace
}  // namespace engine::render_test
