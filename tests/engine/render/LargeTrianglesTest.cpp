// Offscreen pictures larger than 720 x 1280 once lost parts of full-frame sprites: SDL's
// software rasteriser sampled the wrong texels of triangles that large.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>

#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/RenderStage.h"

namespace engine::render_test {
namespace {

// A backdrop tile as the game packs it: a 640 x 958 picture at (1, 1) of a 1024-pixel page
// whose other pixels are transparent, so a wrongly sampled texel shows as black. The
// picture is a gradient, so where each pixel came from can be checked too.
constexpr int kPage = 1024, kTileX = 1, kTileY = 1, kTileW = 640, kTileH = 958;

Color4B tileColor(float across, float down) {  // 0..1 across the picture, from its top-left
    return {static_cast<uint8_t>(40 + 200 * across), static_cast<uint8_t>(40 + 200 * down), 160, 255};
}

Texture* tilePage() {
    return paintedTexture(kPage, kPage, [](int x, int y) {
        int px = x - kTileX, py = y - kTileY;
        if (px < 0 || py < 0 || px >= kTileW || py >= kTileH) return Color4B{0, 0, 0, 0};
        return tileColor((px + 0.5f) / kTileW, (py + 0.5f) / kTileH);
    });
}

struct FrameCase {
    Size frame;
};

void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.frame.width << " x " << c.frame.height;
}

class LargeOffscreenPictures : public testing::TestWithParam<FrameCase> {};

TEST_P(LargeOffscreenPictures, ShowEveryPixelOfAFullFrameSprite) {
    const Size frame = GetParam().frame;
    const int width = static_cast<int>(frame.width), height = static_cast<int>(frame.height);
    Harness harness(frame);
    auto renderer = std::make_unique<OffscreenRenderer>(width, height);
    OffscreenRenderer* target = renderer.get();
    harness.director().setRenderer(std::move(renderer));
    Scene* scene = Scene::create();
    Sprite* tile = Sprite::createWithSpriteFrame(
        SpriteFrame::create(tilePage(), {kTileX, kTileY, kTileW, kTileH}, false, {}, {kTileW, kTileH}));
    // Stretched over the whole design, as the game's backdrop covers the screen.
    Size design = harness.winSize();
    tile->setAnchorPoint({0, 0});
    tile->setScaleX(design.width / tile->getContentSize().width);
    tile->setScaleY(design.height / tile->getContentSize().height);
    scene->addChild(tile);
    harness.run(scene);
    harness.step();

    std::vector<uint8_t> pixels = target->readPixels();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(width) * height * 4);
    int black = 0, misplaced = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            Color4B expected = tileColor((x + 0.5f) / width, (y + 0.5f) / height);
            if (p[0] < 10 && p[1] < 10 && p[2] < 10)
                ++black;
            else if (std::abs(p[0] - expected.r) > 3 || std::abs(p[1] - expected.g) > 3 || p[2] != expected.b)
                ++misplaced;  // nearest texel sampling may land a texel or two off, no further
        }
    EXPECT_EQ(black, 0) << width << "x" << height;
    EXPECT_EQ(misplaced, 0) << width << "x" << height;
}

INSTANTIATE_TEST_SUITE_P(Sizes, LargeOffscreenPictures,
                         testing::Values(FrameCase{{720, 1280}}, FrameCase{{900, 1600}},
                                         FrameCase{{1000, 1000}}, FrameCase{{1440, 2560}}));

}  // namespace
}  // namespace engine::render_test
