// Opaque drawing: for art with no transparent pixel it must give the picture blending gives.
#include <gtest/gtest.h>

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/RenderStage.h"

namespace engine::render_test {
namespace {

// Opaque art with detail in every channel, so a wrong sample or colour shows.
Texture* opaqueArt() {
    return paintedTexture(40, 30, [](int x, int y) {
        return Color4B{static_cast<uint8_t>(x * 6), static_cast<uint8_t>(y * 8),
                       static_cast<uint8_t>((x * y) % 256), 255};
    });
}

struct Placement {
    const char* name;
    float scale, rotation;
    Color3B tint;
};

class OpaqueArt : public testing::TestWithParam<Placement> {};

// The whole picture: a backdrop colour, then the sprite placed as the case says.
std::vector<uint8_t> drawn(const Placement& p, BlendMode blend) {
    RenderStage stage;
    stage.scene->addChild(ColorLayer::create({40, 90, 160, 255}));
    Sprite* sprite = Sprite::createWithSpriteFrame(wholeFrame(opaqueArt()));
    sprite->setPosition(150, 170);
    sprite->setScale(p.scale);
    sprite->setRotation(p.rotation);
    sprite->setColor(p.tint);
    sprite->setBlendMode(blend);
    stage.scene->addChild(sprite);
    stage.draw();
    return stage.target->readPixels();
}

TEST_P(OpaqueArt, DrawsEveryPixelAsBlendingDoes) {
    const Placement& p = GetParam();
    std::vector<uint8_t> blended = drawn(p, BlendMode::Normal), opaque = drawn(p, BlendMode::Opaque);
    ASSERT_EQ(blended.size(), opaque.size());
    size_t differing = 0;
    for (size_t i = 0; i < blended.size(); i += 4)
        differing +=
            blended[i] != opaque[i] || blended[i + 1] != opaque[i + 1] || blended[i + 2] != opaque[i + 2];
    EXPECT_EQ(differing, 0u);
}

INSTANTIATE_TEST_SUITE_P(Placements, OpaqueArt,
                         testing::Values(Placement{"AsItIs", 1.f, 0.f, {255, 255, 255}},
                                         Placement{"Enlarged", 3.5f, 0.f, {255, 255, 255}},
                                         Placement{"Shrunk", 0.6f, 0.f, {255, 255, 255}},
                                         Placement{"Turned", 2.f, 30.f, {255, 255, 255}},
                                         Placement{"Tinted", 2.f, 0.f, {185, 185, 185}}),
                         [](const auto& test) { return std::string(test.param.name); });

// Opaque means the destination is not read: a half-transparent pixel replaces what is under
// it. A sprite fading out blends again, so the fade still shows what is behind.
TEST(OpaqueBlend, ReplacesWhatIsThereUnlessTheSpriteFades) {
    auto pixelOver = [](uint8_t opacity) {
        RenderStage stage;
        stage.scene->addChild(ColorLayer::create(kBlue));
        Sprite* sprite = Sprite::createWithSpriteFrame(wholeFrame(solidTexture(40, 40, {255, 0, 0, 128})));
        sprite->setPosition(160, 160);
        sprite->setBlendMode(BlendMode::Opaque);
        sprite->setOpacity(opacity);
        stage.scene->addChild(sprite);
        stage.draw();
        return stage.at(160, 160);
    };
    EXPECT_TRUE(colorNear(pixelOver(255), kRed));
    const Color4B faded = pixelOver(128);  // a quarter red over the blue
    EXPECT_TRUE(colorNear(faded, {64, 0, 191, 255}, 4));
}

}  // namespace
}  // namespace engine::render_test
