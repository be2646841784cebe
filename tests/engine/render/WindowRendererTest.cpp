// The window renderer on SDL's dummy video driver: no display is needed, and SDL falls back
// to its software renderer drawing into the window's surface.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/assets/Image.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/RenderStage.h"
#include "tests/support/ScratchDir.h"

namespace engine::render_test {
namespace {

struct DummyWindow {
    SDL_Window* window = nullptr;
    DummyWindow(int w, int h) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            window = SDL_CreateWindow("test", 0, 0, w, h, SDL_WINDOW_HIDDEN);
    }
    ~DummyWindow() {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // A pixel of what was presented, counted from the window's top-left.
    Color4B shown(int x, int y) const {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        uint32_t pixel = 0;
        SDL_LockSurface(surface);
        std::memcpy(&pixel, static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4, 4);
        SDL_UnlockSurface(surface);
        Color4B c;
        SDL_GetRGBA(pixel, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
};

TEST(WindowRenderer, DrawsTheFrameIntoTheWindowLetterboxedToItsAspect) {
    DummyWindow dummy(64, 48);
    if (!dummy.window) GTEST_SKIP() << "no SDL dummy video driver: " << SDL_GetError();
    auto renderer = SdlRenderer::create(dummy.window, false);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->width(), 64);
    EXPECT_EQ(renderer->height(), 48);

    Harness harness({32, 48});
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(kRed));
    ColorLayer* top = ColorLayer::create(kGreen, 320, 480.f / 2);  // the upper half of the design
    top->setPosition(0, 480.f / 2);
    scene->addChild(top);
    // A 32 x 48 frame in a 64 x 48 window: bars of 16 pixels left and right.
    renderer->setLetterbox(32, 48);
    renderer->drawFrame(*scene, harness.director().designToFrameTransform());
    EXPECT_TRUE(colorNear(dummy.shown(4, 24), kBlack));
    EXPECT_TRUE(colorNear(dummy.shown(60, 24), kBlack));
    EXPECT_TRUE(colorNear(dummy.shown(32, 40), kRed));  // bottom of the frame: y flipped once
    EXPECT_TRUE(colorNear(dummy.shown(32, 8), kGreen));
    EXPECT_EQ(renderer->stats().batches, 1);
}

// A window holds an image once: after its device copy is made, a file's pixels are let go
// (they can be read again), while pixels made in memory stay. Both keep drawing.
TEST(WindowRenderer, LetsAFilesPixelsGoOnceItsCopyIsMade) {
    DummyWindow dummy(32, 48);
    if (!dummy.window) GTEST_SKIP() << "no SDL dummy video driver: " << SDL_GetError();
    auto renderer = SdlRenderer::create(dummy.window, false);
    ASSERT_NE(renderer, nullptr);
    ScratchDir dir("window-pixels");
    std::vector<uint8_t> rgba;
    for (int pixel = 0; pixel < 16 * 8; ++pixel)
        rgba.insert(rgba.end(), {kGreen.r, kGreen.g, kGreen.b, kGreen.a});
    ASSERT_TRUE(savePng(dir / "page.png", 16, 8, rgba.data()));

    Harness harness({32, 48});
    RefPtr<Texture> file(Texture::create(dir / "page.png"));
    RefPtr<Texture> made(solidTexture(16, 8, kRed));
    Scene* scene = Scene::create();
    Sprite* fromFile = Sprite::createWithSpriteFrame(wholeFrame(file.get()));
    fromFile->setPosition(160, 360);  // the upper half of the 320 x 480 design
    fromFile->setScale(8);
    Sprite* fromMemory = Sprite::createWithSpriteFrame(wholeFrame(made.get()));
    fromMemory->setPosition(160, 120);
    fromMemory->setScale(8);
    scene->addChild(fromFile);
    scene->addChild(fromMemory);
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        renderer->drawFrame(*scene, harness.director().designToFrameTransform());
        EXPECT_TRUE(colorNear(dummy.shown(16, 12), kGreen));
        EXPECT_TRUE(colorNear(dummy.shown(16, 36), kRed));
        EXPECT_FALSE(file->isLoaded());
        EXPECT_EQ(file->getPixelSize(), (Size{16, 8})) << "its size is still known";
        EXPECT_TRUE(made->isLoaded());
    }
    EXPECT_EQ(renderer->texturesUploaded(), 2);
    ASSERT_NE(file->getPixels(), nullptr) << "read again when asked for";
    EXPECT_TRUE(std::equal(rgba.begin(), rgba.end(), file->getPixels()));
}

// The filtering setting reaches every device copy: those made already and those made after.
TEST(WindowRenderer, TheTextureFilterReachesEveryDeviceCopy) {
    DummyWindow dummy(32, 48);
    if (!dummy.window) GTEST_SKIP() << "no SDL dummy video driver: " << SDL_GetError();
    auto renderer = SdlRenderer::create(dummy.window, false);
    ASSERT_NE(renderer, nullptr);
    RefPtr<Texture> before(solidTexture(4, 4, kRed)), after(solidTexture(4, 4, kGreen));
    renderer->prepareTexture(before.get());
    EXPECT_EQ(renderer->deviceFilterOf(*before), TextureFilter::Linear);
    EXPECT_EQ(renderer->deviceFilterOf(*after), std::nullopt) << "no copy yet";

    renderer->setTextureFilter(TextureFilter::Nearest);
    renderer->prepareTexture(after.get());
    EXPECT_EQ(renderer->textureFilter(), TextureFilter::Nearest);
    EXPECT_EQ(renderer->deviceFilterOf(*before), TextureFilter::Nearest);
    EXPECT_EQ(renderer->deviceFilterOf(*after), TextureFilter::Nearest);

    renderer->setTextureFilter(TextureFilter::Linear);
    EXPECT_EQ(renderer->deviceFilterOf(*before), TextureFilter::Linear);
    EXPECT_EQ(renderer->deviceFilterOf(*after), TextureFilter::Linear);
}

}  // namespace
}  // namespace engine::render_test
