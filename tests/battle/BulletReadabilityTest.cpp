// The readability aids as the player sees them: the dark halo under enemy shots and the
// dimmed backdrop, read from the profile's switches as a battle begins, drawn on the game's
// own art and measured.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/PlayingBackground.h"
#include "battle/PlayingScene.h"
#include "battle/bullets/Bullet.h"
#include "battle/bullets/BulletCache.h"
#include "data/QoUserAppInfo.h"
#include "engine/assets/FileUtils.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Layer.h"
#include "engine/services/Application.h"
#include "game/GameApplication.h"
#include "tests/support/game/GameTest.h"

using namespace engine;

namespace {

struct Aids {
    bool halo;
    bool dim;
};

// Mean luminance of a bullet's middle and of the ring of backdrop around it.
struct Contrast {
    double core = 0;
    double ring = 0;
    double standsOut() const { return core - ring; }
};

class BulletReadability : public GameTest {
protected:
    // The second level's backdrop: the brightest of the five pages.
    static constexpr int kBrightLevel = 1;
    static constexpr int kPixelsPerPoint = 2;

    // The game's own resources, launched once as the desktop launches a battle (the battle
    // pages are enciphered with the game's texture key, which the launch sets); each test
    // then begins its own battles.
    void SetUp() override {
        GameTest::SetUp();
        FileUtils::instance().setResourceRoot(ZEPHRAK_RES_DIR);
        LaunchOptions options;
        options.silent = true;
        options.battle = BattleChoice{0, 0, false};
        game_ = createGameApplication(options);
        ASSERT_TRUE(game_->applicationDidFinishLaunching());
        h().step();
        PlayingScene::reset();
    }
    void TearDown() override {
        PlayingScene::reset();
        game_.reset();
        GameTest::TearDown();
    }

    PlayingScene& startBattleWith(Aids aids, int level = 0) {
        QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
        profile->life = 3;
        profile->bulletoutline = aids.halo;
        profile->dimbackground = aids.dim;
        PlayingScene* battle = PlayingScene::SharedPlayingScene();
        battle->startGameWithLevel(level);
        h().run(battle);
        h().step();
        return *battle;
    }

    Bullet* fireEnemyShot(PlayingScene& battle, Vec2 at, const char* frame = "1.png") {
        Bullet* shot = Bullet::create();
        battle.getBulletCache()->shootBulletAt(at, {0, 0}, frame, false, shot, 1);
        return shot;
    }

    std::unique_ptr<Application> game_;

    // Full-screen colour layers among the actor layer's children: the dimming needs none.
    static int colourLayers(PlayingScene& battle) {
        int found = 0;
        for (Node* child : battle.getPlayerLayer()->getChildren())
            found += dynamic_cast<ColorLayer*>(child) != nullptr;
        return found;
    }
    static PlayingBackground* backdropOf(PlayingScene& battle) {
        return dynamic_cast<PlayingBackground*>(battle.getPlayerLayer()->getChildByTag(999));
    }

    // The picture of the running battle, kPixelsPerPoint pixels a point, rows top to bottom.
    struct Picture {
        std::vector<uint8_t> pixels;
        int width = 0, height = 0;
        // Mean luminance of the pixels between `inner` and `outer` points from a design point.
        double meanLuminance(Vec2 at, float inner, float outer, float winHeight) const {
            const int cx = static_cast<int>(at.x * kPixelsPerPoint);
            const int cy = static_cast<int>((winHeight - at.y) * kPixelsPerPoint);
            const int reach = static_cast<int>(outer * kPixelsPerPoint);
            double sum = 0;
            int count = 0;
            for (int y = std::max(0, cy - reach); y <= std::min(height - 1, cy + reach); ++y)
                for (int x = std::max(0, cx - reach); x <= std::min(width - 1, cx + reach); ++x) {
                    const double points = std::hypot(x - cx, y - cy) / kPixelsPerPoint;
                    if (points < inner || points > outer) continue;
                    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
                    sum += (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255;
                    ++count;
                }
            return count ? sum / count : 0;
        }
    };
    Picture draw(const std::string& name) {
        const Size win = h().winSize();
        Picture picture;
        picture.width = static_cast<int>(win.width) * kPixelsPerPoint;
        picture.height = static_cast<int>(win.height) * kPixelsPerPoint;
        OffscreenRenderer target(picture.width, picture.height);
        EXPECT_TRUE(target.isReady());
        const float scale = kPixelsPerPoint * win.width / h().director().getFrameSize().width;
        target.drawFrame(*h().scene(),
                         AffineTransform{scale, 0, 0, scale, 0, 0} * h().director().designToFrameTransform());
        picture.pixels = target.readPixels();
        if (const char* dir = std::getenv("ZEPHRAK_RENDER_SHOTS"))
            target.savePng(std::string(dir) + "/readability-" + name + ".png");
        return picture;
    }

    // Where the plain battle's backdrop is brightest around a shot's place, away from the
    // craft and the tool buttons, on the frame the shots are measured on.
    Vec2 brightestSpot() {
        startBattleWith({false, false}, kBrightLevel);
        h().step();
        const Picture picture = draw("plain-backdrop");
        Vec2 best;
        double brightest = -1;
        for (float y = 150; y <= 450; y += 4)
            for (float x = 12; x <= 250; x += 4) {
                const double l = picture.meanLuminance({x, y}, 0, 10, h().winSize().height);
                if (l > brightest) {
                    brightest = l;
                    best = {x, y};
                }
            }
        PlayingScene::reset();
        return best;
    }

    // One resting enemy shot at `at` in a battle with the given aids, drawn: the shot's
    // middle (within 2 points of its centre) against the backdrop 7 to 10 points away,
    // where only its halo, if any, lies.
    Contrast measure(Aids aids, Vec2 at) {
        PlayingScene& battle = startBattleWith(aids, kBrightLevel);
        fireEnemyShot(battle, at);
        h().step();
        const Picture picture = draw(std::to_string(aids.halo) + std::to_string(aids.dim));
        const float winHeight = h().winSize().height;
        Contrast c;
        c.core = picture.meanLuminance(at, 0, 2, winHeight);
        c.ring = picture.meanLuminance(at, 7, 10, winHeight);
        PlayingScene::reset();
        return c;
    }
};

TEST_F(BulletReadability, AnEnemyShotOverTheBrightestBackdropStandsOutMoreWithTheAidsOn) {
    const Vec2 at = brightestSpot();
    const Contrast plain = measure({false, false}, at);
    const Contrast halo = measure({true, false}, at);
    const Contrast dim = measure({false, true}, at);
    const Contrast both = measure({true, true}, at);
    // The backdrop there is bright enough for the shot to need help at all.
    ASSERT_GT(plain.ring, 0.3) << "at " << at.x << ", " << at.y;
    for (const auto& [what, aided] :
         {std::pair{"halo", halo}, std::pair{"dimming", dim}, std::pair{"both", both}}) {
        SCOPED_TRACE(what);
        EXPECT_GT(aided.standsOut(), plain.standsOut() + 0.1);
        // The aids darken what is around the shot, never the shot itself.
        EXPECT_NEAR(aided.core, plain.core, 0.03);
    }
    EXPECT_GT(both.standsOut(), std::max(halo.standsOut(), dim.standsOut()));
}

// In a tight ring the shots overlap their neighbours' halos: every halo lies under every
// shot, so a shot fired first is not darkened by the one fired next to it.
TEST_F(BulletReadability, NoHaloDarkensANeighbouringShot) {
    auto firstShotMiddle = [&](bool halo) {
        PlayingScene& battle = startBattleWith({halo, false}, kBrightLevel);
        const Vec2 first{100, 300};
        fireEnemyShot(battle, first);
        fireEnemyShot(battle, {first.x + 7, first.y});
        h().step();
        const double middle = draw(std::string("neighbours-") + (halo ? "halo" : "plain"))
                                  .meanLuminance(first, 0, 2, h().winSize().height);
        PlayingScene::reset();
        return middle;
    };
    const double plain = firstShotMiddle(false);
    EXPECT_NEAR(firstShotMiddle(true), plain, 0.02);
}

TEST_F(BulletReadability, TheSwitchesAsTheBattleBeginsDecideTheHaloAndTheDimming) {
    for (Aids aids : {Aids{true, true}, Aids{false, false}, Aids{true, false}, Aids{false, true}}) {
        SCOPED_TRACE(std::string("halo ") + (aids.halo ? "on" : "off") + ", dimming " +
                     (aids.dim ? "on" : "off"));
        PlayingScene& battle = startBattleWith(aids);
        Bullet* enemyShot = fireEnemyShot(battle, {100, 300});
        Bullet* playerShot = Bullet::create();
        battle.getPlayerBulletCache()->shootBulletAt({200, 200}, {0, 1}, "dl_pe_a_041_1.png", true,
                                                     playerShot, 1);
        EXPECT_EQ(battle.getBulletCache()->getHalo(enemyShot) != nullptr, aids.halo);
        EXPECT_EQ(battle.getPlayerBulletCache()->getHalo(playerShot), nullptr)
            << "the player's shots are not haloed";

        // The backdrop itself is darkened, with no layer over it, and the next level's
        // backdrop is darkened once, as the first was.
        for (int level : {0, 1}) {
            SCOPED_TRACE("level " + std::to_string(level));
            if (level == 1) battle.startNextLevel();
            EXPECT_EQ(colourLayers(battle), 0);
            PlayingBackground* backdrop = backdropOf(battle);
            ASSERT_NE(backdrop, nullptr);
            EXPECT_EQ(battle.getPlayerLayer()->getChildren()[0], backdrop) << "under every actor";
            EXPECT_EQ(backdrop->isDimmed(), aids.dim);
            const uint8_t shade = aids.dim ? PlayingBackground::kDimmedShade : 255;
            ASSERT_EQ(backdrop->getChildrenCount(), 9u);
            for (Node* piece : backdrop->getChildren()) {
                const Color3B c = piece->getColor();
                EXPECT_EQ(c.r, shade);
                EXPECT_EQ(c.g, shade);
                EXPECT_EQ(c.b, shade);
            }
        }
        PlayingScene::reset();
        h().step();
    }
}

// The tinted backdrop is the picture a black veil at 70 of 255 over the plain one gave, on
// the brightest backdrop with its strips blended over the tiles, within rounding.
TEST_F(BulletReadability, TheDimmedBackdropLooksAsABlackVeilOverThePlainOneWould) {
    PlayingScene& battle = startBattleWith({false, false}, kBrightLevel);
    PlayingBackground* backdrop = backdropOf(battle);
    ASSERT_NE(backdrop, nullptr);
    ColorLayer* veil = ColorLayer::create({0, 0, 0, 70});
    battle.getPlayerLayer()->addChild(veil, -1);
    const Picture veiled = draw("veiled");
    battle.getPlayerLayer()->removeChild(veil);
    const Picture plain = draw("undimmed");
    backdrop->setDimmed(true);
    const Picture tinted = draw("tinted");
    ASSERT_EQ(veiled.pixels.size(), tinted.pixels.size());

    int worst = 0;
    size_t darkened = 0;
    for (size_t i = 0; i < tinted.pixels.size(); ++i) {
        if (i % 4 == 3) continue;
        worst = std::max(worst, std::abs(int(tinted.pixels[i]) - int(veiled.pixels[i])));
        darkened += tinted.pixels[i] + 8 < plain.pixels[i];
    }
    EXPECT_LE(worst, 2);
    // The picture compared is not black: most of it is bright enough to show the dimming.
    EXPECT_GT(darkened, tinted.pixels.size() / 4);

    backdrop->setDimmed(false);
    EXPECT_EQ(draw("undimmed-again").pixels, plain.pixels);
}

}  // namespace
