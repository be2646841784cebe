/*
 * Checks the scrolling backdrops by stepping frames and reading the positions of their tiles and
 * strips. Two tests put a single backdrop on a bare scene through the fixture's helper, one
 * following the scroll and its wraps, the other the stop on exit. The last goes through a whole
 * battle instead, where a change of level must swap the backdrop and release the old one's art.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/PlayingBackground.h"
#include "battle/PlayingScene.h"
#include "data/QoUserAppInfo.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Scene.h"
#include "tests/support/game/BuiltResources.h"
#include "tests/support/game/GameTest.h"

using namespace engine;

namespace {

class Backdrop : public GameTest {
protected:
    // The scene has to be running before a test steps frames, so this attaches the backdrop and
    // runs the scene in one go.
    PlayingBackground* stage(PlayingBackground* backdrop) {
        Scene* scene = Scene::create();
        scene->addChild(backdrop);
        h().run(scene);
        return backdrop;
    }
};

TEST_F(Backdrop, TilesKeepOneUnbrokenColumnAndStripsWrapByThreeGrids) {
    PlayingBackground* backdrop = stage(PlayingBackground3::create());
    EXPECT_EQ(backdrop->getpicIndex(), 3);
    const auto& tiles = backdrop->getbackgroundArray();
    const auto& strips = backdrop->getcloudArray();
    ASSERT_EQ(tiles.size(), 3u);
    ASSERT_EQ(strips.size(), 6u);

    // The third left strip starts at -239.5; the third right strip at -479 wraps at once.
    h().step();
    // One step of 1.5 points takes this strip from -479 to -480.5, and the wrap adds three grids
    // of 479, which leaves it at 956.5.
    EXPECT_FLOAT_EQ(strips[5]->getPositionY(), -480.5f + 1437);
    EXPECT_FLOAT_EQ(strips[0]->getPositionY(), 239.5f - 1.5f);
    EXPECT_FLOAT_EQ(tiles[0]->getPositionY(), -1);

    // At one point a frame, 2,000 frames outlast the 1437 points of a full round, so each of the
    // three tiles wraps at least once.
    for (int frame = 0; frame < 2000; ++frame) {
        h().step();
        float lowest = 1e9f;
        for (const auto& tile : tiles)
            lowest = std::min(lowest, tile->getPositionY());
        // Bottom between -479 and 0, and the three tiles 479 apart.
        ASSERT_GT(lowest, -479.f);
        // Zero is allowed because a tile that wraps leaves the next one, 479 higher, with its
        // bottom exactly at 0.
        ASSERT_LE(lowest, 0.f);
        std::vector<float> ys;
        for (const auto& tile : tiles)
            ys.push_back(tile->getPositionY());
        // Wrapping changes which tile is lowest, so the gaps are measured in order of height, not
        // of index.
        std::sort(ys.begin(), ys.end());
        ASSERT_FLOAT_EQ(ys[1] - ys[0], 479);
        ASSERT_FLOAT_EQ(ys[2] - ys[1], 479);
    }
}

TEST_F(Backdrop, FreezesWhenTheBattleIsFrozen) {
    PlayingBackground* backdrop = stage(PlayingBackground1::create());
    h().step(10);
    float y = backdrop->getbackgroundArray()[0]->getPositionY();
    // Called directly, so the backdrop stays a child of the scene and its tiles can still be read.
    backdrop->onExit();
    h().step(10);
    EXPECT_FLOAT_EQ(backdrop->getbackgroundArray()[0]->getPositionY(), y);
}

TEST_F(Backdrop, EachLevelReplacesTheBackdropBehindTheActors) {
    linkBuiltResources({"background1.plist", "background1.png", "background2.plist", "background2.png"});
    QoUserAppInfo::ShareUserAppInfo()->life = 3;
    PlayingScene* battle = PlayingScene::SharedPlayingScene();
    battle->startGameWithLevel(0);
    h().run(battle);
    auto backdrops = [&] {
        int count = 0;
        // Counted by tag, since a lookup by tag returns a single child and would not reveal a
        // leftover backdrop.
        for (Node* child : battle->getPlayerLayer()->getChildren())
            count += child->getTag() == 999;
        return count;
    };
    auto* first = dynamic_cast<PlayingBackground*>(battle->getPlayerLayer()->getChildByTag(999));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getpicIndex(), 1);
    EXPECT_EQ(first->getLocalZOrder(), -1);
    // The tiles are drawn without blending; the strips over them blend.
    for (const auto& tile : first->getbackgroundArray())
        EXPECT_EQ(tile->getBlendMode(), BlendMode::Opaque);
    for (const auto& strip : first->getcloudArray())
        EXPECT_EQ(strip->getBlendMode(), BlendMode::Normal);
    ASSERT_NE(first->getbackgroundArray()[0]->getTexture(), nullptr);
    // Kept as a string because the first backdrop and its tiles may be gone by the time the path
    // is looked up again.
    const std::string firstPage = first->getbackgroundArray()[0]->getTexture()->getPath();
    ASSERT_EQ(TextureCache::instance().find(firstPage), first->getbackgroundArray()[0]->getTexture());

    // Levels count from 0 and pictures from 1, so level 1 brings picture 2.
    battle->setLevel(1);
    battle->startNextLevel();
    EXPECT_EQ(backdrops(), 1);
    auto* second = dynamic_cast<PlayingBackground*>(battle->getPlayerLayer()->getChildByTag(999));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getpicIndex(), 2);
    // The first level's page is not kept: a long battle holds one backdrop at a time.
    h().step();  // the old backdrop is let go with the frame
    EXPECT_EQ(TextureCache::instance().find(firstPage), nullptr);
    EXPECT_FALSE(SpriteFrameCache::instance().isAtlasLoaded("background1.plist"));
    EXPECT_TRUE(SpriteFrameCache::instance().isAtlasLoaded("background2.plist"));
}

}  // namespace
