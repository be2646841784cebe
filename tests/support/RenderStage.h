#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/SpriteFrame.h"
#include "engine/assets/Texture.h"
#include "engine/core/Color.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"

namespace engine::render_test {

// A director drawing into a 320 x 320 offscreen picture, so one design point is one pixel,
// at the game's content scale 2: a frame of 20 x 20 pixels measures 10 x 10 points.
struct RenderStage {
    static constexpr int kSide = 320;

    Harness harness{{kSide, kSide}};
    OffscreenRenderer* target = nullptr;
    Scene* scene = nullptr;

    RenderStage() {
        auto renderer = std::make_unique<OffscreenRenderer>(kSide, kSide);
        target = renderer.get();
        harness.director().setRenderer(std::move(renderer));
        scene = Scene::create();
        harness.run(scene);
    }

    // Runs one frame, which draws the scene.
    void draw() { harness.step(); }
    Color4B at(float x, float y) const { return target->pixelAt(static_cast<int>(x), static_cast<int>(y)); }
    // Saves the picture when ZEPHRAK_RENDER_SHOTS names a directory, to look at by eye.
    void shot(const std::string& name) const {
        if (const char* dir = std::getenv("ZEPHRAK_RENDER_SHOTS"))
            target->savePng(std::string(dir) + "/" + name + ".png");
    }
};

// A texture painted pixel by pixel; `paint` gets image coordinates (origin top-left).
inline Texture* paintedTexture(int width, int height, const std::function<Color4B(int x, int y)>& paint,
                               bool premultiplied = false) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Color4B c = paint(x, y);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    return Texture::createWithPixels(width, height, std::move(rgba), premultiplied);
}

inline Texture* solidTexture(int width, int height, Color4B color) {
    return paintedTexture(width, height, [color](int, int) { return color; });
}

// A frame showing the whole of a texture.
inline SpriteFrame* wholeFrame(Texture* texture) {
    Size size = texture->getPixelSize();
    return SpriteFrame::create(texture, {0, 0, size.width, size.height}, false, {}, size);
}

inline constexpr Color4B kBlack{0, 0, 0, 255};
inline constexpr Color4B kRed{255, 0, 0, 255};
inline constexpr Color4B kGreen{0, 255, 0, 255};
inline constexpr Color4B kBlue{0, 0, 255, 255};
inline constexpr Color4B kWhite{255, 255, 255, 255};
inline constexpr Color4B kMagenta{255, 0, 255, 255};

// The colour channels agree within `tolerance` (alpha is ignored: the picture is opaque).
inline ::testing::AssertionResult colorNear(Color4B actual, Color4B expected, int tolerance = 3) {
    auto off = [&](uint8_t a, uint8_t b) { return std::abs(int{a} - int{b}) > tolerance; };
    auto text = [](Color4B c) {
        return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
    };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b))
        return ::testing::AssertionFailure() << "colour " << text(actual) << ", expected " << text(expected);
    return ::testing::AssertionSuccess();
}

// Pixels of the picture that match a colour.
inline int countPixels(const OffscreenRenderer& target, Color4B color, int tolerance = 3) {
    std::vector<uint8_t> pixels = target.readPixels();
    int count = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
        if (colorNear({pixels[i], pixels[i + 1], pixels[i + 2], 255}, color, tolerance)) ++count;
    return count;
}

}  // namespace engine::render_test
