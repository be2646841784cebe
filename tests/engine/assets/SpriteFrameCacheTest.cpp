#include <gtest/gtest.h>

#include "engine/assets/AnimationCache.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/RefPtr.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Harness.h"

namespace engine {
namespace {

// Resets FileUtils at both ends, so no roots from an earlier test leak in and none leak out. The
// destructor also runs when an ASSERT leaves the test early.
struct AtlasStage {
    Harness h;
    AtlasStage() {
        FileUtils::resetForTests();
        FileUtils::instance().setResourceRoot(ZEPHRAK_TEST_FIXTURES);
        FileUtils::instance().setSearchPaths({"atlas"});
    }
    ~AtlasStage() { FileUtils::resetForTests(); }
};

TEST(AtlasFrames, LoadsRectanglesOffsetsAndRotation) {
    AtlasStage s;
    auto& cache = SpriteFrameCache::instance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("tiny.plist"));
    SpriteFrame* ship = cache.getSpriteFrameByName("ship_1.png");
    SpriteFrame* spark = cache.getSpriteFrameByName("spark.png");
    // Both pointers are used directly below, so a missing frame must end the test here.
    ASSERT_NE(ship, nullptr);
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(ship->getRectInPixels(), (Rect{2, 2, 80, 60}));
    EXPECT_FALSE(ship->isRotated());
    EXPECT_TRUE(spark->isRotated());
    EXPECT_EQ(spark->getOffsetInPixels(), (Vec2{1, -2}));
    EXPECT_EQ(ship->getTexture(), spark->getTexture());  // one page
    EXPECT_TRUE(ship->getTexture()->hasPremultipliedAlpha());

    // Sizes in points at content scale 2.
    Sprite* sprite = Sprite::createWithSpriteFrameName("ship_1.png");
    // The 80 x 60 pixel frame divided by the scale of 2 gives 40 x 30 points.
    EXPECT_EQ(sprite->getContentSize(), (Size{40, 30}));
    EXPECT_EQ(sprite->getAnchorPoint(), (Vec2{0.5f, 0.5f}));

    // Removal goes by the same file name used for loading. The frame pointers from above are not
    // touched after this.
    cache.removeSpriteFramesFromFile("tiny.plist");
    EXPECT_FALSE(cache.hasSpriteFrame("ship_1.png"));
    EXPECT_FALSE(cache.isAtlasLoaded("tiny.plist"));
}

// A level's backdrop is not kept once the level is over: unloading its atlas takes the page
// out of the texture cache, and the page goes when the last sprite showing it does. Plain
// removal keeps the page for the atlas's return.
TEST(AtlasFrames, UnloadingAnAtlasLetsItsPageGoOnceNoSpriteShowsIt) {
    AtlasStage s;
    auto& cache = SpriteFrameCache::instance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("tiny.plist"));
    Texture* page = cache.getSpriteFrameByName("ship_1.png")->getTexture();
    const std::string path = page->getPath();
    cache.removeSpriteFramesFromFile("tiny.plist");
    EXPECT_EQ(TextureCache::instance().find(path), page);

    ASSERT_TRUE(cache.addSpriteFramesWithFile("tiny.plist"));
    EXPECT_EQ(cache.getSpriteFrameByName("ship_1.png")->getTexture(), page) << "the kept page is used again";
    RefPtr<Sprite> shown(Sprite::createWithSpriteFrameName("ship_1.png"));
    WeakRef<Texture> watched(page);
    s.h.step();  // the autorelease pool lets go of what it held
    cache.unloadAtlas("tiny.plist");
    EXPECT_FALSE(cache.hasSpriteFrame("ship_1.png"));
    EXPECT_EQ(TextureCache::instance().find(path), nullptr);
    EXPECT_TRUE(watched) << "the sprite still shows it";
    shown = nullptr;
    EXPECT_FALSE(watched);

    // Unloading an atlas that is not loaded does nothing.
    cache.unloadAtlas("tiny.plist");
    ASSERT_TRUE(cache.addSpriteFramesWithFile("tiny.plist"));
    EXPECT_NE(TextureCache::instance().find(path), nullptr) << "read afresh";
}

TEST(AtlasFrames, MissingAtlasOrFrameIsLoggedAndHarmless) {
    AtlasStage s;
    auto& cache = SpriteFrameCache::instance();
    EXPECT_FALSE(cache.addSpriteFramesWithFile("nowhere.plist"));
    EXPECT_EQ(cache.getSpriteFrameByName("ghost.png"), nullptr);
    Sprite* empty = Sprite::createWithSpriteFrameName("ghost.png");
    ASSERT_NE(empty, nullptr);  // an empty sprite that draws nothing, never a crash
    EXPECT_EQ(empty->getSpriteFrame(), nullptr);
    // Giving an existing sprite an unknown name must be as harmless as creating one with it.
    empty->setSpriteFrame("ghost.png");
    EXPECT_EQ(empty->getContentSize(), (Size{}));
}

TEST(AtlasFrames, AnimationCacheSharesOneAnimation) {
    AtlasStage s;
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("tiny.plist"));
    Animation* animation =
        Animation::create({SpriteFrameCache::instance().getSpriteFrameByName("ship_1.png")}, 0.1f);
    AnimationCache::instance().addAnimation(animation, "ship");
    // Compares pointers: the cache hands back the very object it was given, not a copy. An unknown
    // name gives null.
    EXPECT_EQ(AnimationCache::instance().getAnimation("ship"), animation);
    EXPECT_EQ(AnimationCache::instance().getAnimation("boat"), nullptr);
    // One frame at 0.1 seconds each makes 0.1 in total.
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.1f);
}

}  // namespace
}  // namespace engine
