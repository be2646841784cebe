#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "battle/PlayingScene.h"
#include "battle/bullets/BulletCache.h"
#include "battle/bullets/JiGuangBullet.h"
#include "battle/bullets/KuoSanDanMu.h"
#include "battle/bullets/TargetBullet.h"
#include "battle/craft/Player.h"
#include "battle/enemies/Enemy.h"
#include "battle/enemies/EnemyCache.h"
#include "engine/assets/FileUtils.h"
#include "engine/services/Application.h"
#include "game/GameApplication.h"
#include "tests/support/game/GameTest.h"

using namespace engine;

namespace {

// The special bullets as a player sees them, on the game's own resources: the craft's laser
// and wing missiles against three enemies while a spread carrier bursts overhead. It leaves
// a picture in the build's screens folder, for a person to look at.
class SpecialShowcase : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        FileUtils::instance().setResourceRoot(ZEPHRAK_RES_DIR);
    }
};

Enemy* target(const char* frame, Vec2 at) {
    Enemy* enemy = Enemy::create();
    enemy->setSpriteFrame(frame);
    enemy->setlife(1e6f);
    enemy->setmaxLife(1e6f);
    PlayingScene::current()->getEnemyCache()->spawnEnemy(enemy, at);
    return enemy;
}

template <typename T>
size_t countOf(BulletCache* pool) {
    size_t n = 0;
    for (Bullet* shot : pool->getBullets())
        if (dynamic_cast<T*>(shot)) ++n;
    return n;
}

TEST_F(SpecialShowcase, TheLaserAndTheWingMissilesUnderASpreadBurst) {
    LaunchOptions options;
    options.silent = true;
    options.battle = BattleChoice{0, 0, false};  // the craft holds still: the picture is of its guns
    std::unique_ptr<Application> game = createGameApplication(options);
    ASSERT_TRUE(game->applicationDidFinishLaunching());
    h().stepSeconds(1.0);  // the fade into the battle
    PlayingScene* battle = PlayingScene::current();
    ASSERT_NE(battle, nullptr);

    Player* craft = battle->getPlayer();
    craft->setPlayerWeaponLevel(5, ShootLaser, 3);
    target("dl_bigenemy_01_1.png", {160, 430});
    target("dl_enemy_01_1.png", {60, 330});
    target("dl_enemy_06_1.png", {265, 360});

    h().stepSeconds(0.5);
    KuoSanDanMu* carrier = KuoSanDanMu::create();
    battle->getBulletCache()->shootBulletAt({230, 330}, {0, -1}, "dl_pe_b_061.png", false, carrier, 1);
    h().stepSeconds(0.3);
    battle->shootAddWeapon();  // the boost: six missiles a wing, five times a second
    h().stepSeconds(0.9);      // the carrier has burst and its second ring is out

    EXPECT_GE(countOf<JiGuangBullet>(battle->getPlayerBulletCache()), 3u);
    EXPECT_GE(countOf<TargetBullet>(battle->getPlayerBulletCache()), 12u);
    EXPECT_GE(battle->getBulletCache()->getBulletCount(), 48u);
    std::filesystem::create_directories(ZEPHRAK_SCREENS_DIR);
    EXPECT_TRUE(h().screenshot(std::string(ZEPHRAK_SCREENS_DIR) + "/special-bullets.png"));
}

}  // namespace
