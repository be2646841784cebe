/*
 * Renders cross-fades between two scenes on a test stage and compares pixels with the mix expected
 * at the fade's progress. Each test fills the stage's scene with red, hands the director a
 * one-second TransitionFade holding the incoming scene, steps the harness to a chosen progress and
 * samples points of the picture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Layer.h"
#include "engine/scene/Transition.h"
#include "tests/support/RenderStage.h"

namespace engine::render_test {
namespace {

Scene* filledScene(Color4B color) {
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(color));
    return scene;
}

TEST(FadeTransition, CrossFadesTheTwoScenesOverItsDuration) {
    RenderStage stage;
    stage.scene->addChild(ColorLayer::create(kRed));
    auto* fade = TransitionFade::create(1.0f, filledScene(kBlue));
    stage.harness.director().replaceScene(fade);
    stage.draw();  // the transition takes the stage
    // Every pixel is old * (1 - t) + new * t: at mid-time half of each.
    for (float wanted : {0.25f, 0.5f, 0.75f}) {
        stage.harness.stepUntil([&] { return fade->getProgress() >= wanted - 1e-4f; });
        // The expectation uses the progress really reached, since a step may overshoot the wanted
        // one. At t = 0.25 it gives red 191 and blue 64.
        float t = fade->getProgress();
        ASSERT_NEAR(t, wanted, 0.02f);
        Color4B expected{static_cast<uint8_t>(std::lround(255 * (1 - t))), 0,
                         static_cast<uint8_t>(std::lround(255 * t)), 255};
        EXPECT_TRUE(colorNear(stage.at(10, 10), expected)) << "at t = " << t;
        EXPECT_TRUE(colorNear(stage.at(300, 200), expected)) << "at t = " << t;
        if (wanted == 0.5f) stage.shot("fade_half");
    }
    // Half a second more from about 0.75 passes the end of the fade.
    stage.harness.stepSeconds(0.5);
    EXPECT_TRUE(colorNear(stage.at(10, 10), kBlue));
}

TEST(FadeTransition, ATransparentCornerOfTheNewSceneStillFadesTheOldOneOut) {
    RenderStage stage;
    stage.scene->addChild(ColorLayer::create(kRed));
    Scene* incoming = Scene::create();
    incoming->addChild(ColorLayer::create(kBlue, 160, 320));  // covers the left half only
    auto* fade = TransitionFade::create(1.0f, incoming);
    stage.harness.director().replaceScene(fade);
    stage.harness.stepUntil([&] { return fade->getProgress() >= 0.5f - 1e-4f; });
    EXPECT_TRUE(colorNear(stage.at(80, 100), {128, 0, 128, 255}));
    // Nothing new covers this point, yet red still halves: 255 * 0.5 rounds to 128.
    EXPECT_TRUE(colorNear(stage.at(240, 100), {128, 0, 0, 255}));
}

}  // namespace
}  // namespace engine::render_test
