#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/PlayingScene.h"
#include "battle/bullets/BulletCache.h"
#include "battle/craft/Player.h"
#include "battle/enemies/Enemy.h"
#include "battle/enemies/EnemyCache.h"
#include "battle/enemies/emitters/KuoSanBulletEmitter.h"
#include "battle/enemies/emitters/QianFangDuoDianSingleBulletEmitter.h"
#include "battle/enemies/emitters/XuanZhuanBulletEmitter.h"
#include "engine/assets/FileUtils.h"
#include "engine/services/Application.h"
#include "game/GameApplication.h"
#include "tests/support/game/GameTest.h"

using namespace engine;

namespace {

// A battle as a player sees it, on the game's own resources: the autopilot flying the craft
// with its gun going, and three enemies with their guns firing at it. It leaves a picture
// of the busy moment in the build's screens folder, for a person to look at.
class Showcase : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        FileUtils::instance().setResourceRoot(ZEPHRAK_RES_DIR);
    }
};

struct Gunner {
    Enemy* enemy;
    EnemyBulletEmitter* gun;
};

Gunner gunner(const char* frame, Vec2 at, EnemyBulletEmitter* gun) {
    Enemy* enemy = Enemy::create();
    enemy->setSpriteFrame(frame);
    enemy->setlife(1e6f);
    enemy->setmaxLife(1e6f);
    PlayingScene::current()->getEnemyCache()->spawnEnemy(enemy, at);
    Size size = enemy->getContentSize();
    gun->setPosition(size.width / 2, size.height / 2);  // at the centre of the body
    enemy->addChild(gun);
    return {enemy, gun};
}

TEST_F(Showcase, ThePilotFliesThroughThreeGunsWithItsOwnVolleysGoing) {
    // Launched as the desktop's --autoplay launches it (the battle pages are enciphered
    // with the game's texture key, which the launch sets).
    LaunchOptions options;
    options.silent = true;
    options.battle = BattleChoice{0, 0, true};
    std::unique_ptr<Application> game = createGameApplication(options);
    ASSERT_TRUE(game->applicationDidFinishLaunching());
    h().stepSeconds(1.0);  // the fade into the battle
    PlayingScene* battle = PlayingScene::current();
    ASSERT_NE(battle, nullptr);

    auto* spray = XuanZhuanBulletEmitter::create();
    spray->setshootCountMax(72);
    spray->setleftOrRight(true);
    std::vector<Gunner> gunners{
        gunner("dl_bigenemy_02_1.png", {160, 470}, KuoSanBulletEmitter::create()),
        gunner("dl_enemy_03_1.png", {70, 400}, spray),
        gunner("dl_enemy_05_1.png", {250, 420}, QianFangDuoDianSingleBulletEmitter::create())};
    Player* craft = battle->getPlayer();
    craft->setPlayerWeaponLevel(5, ShootPellet, 2);  // a fan of ten pellets and wing missiles
    const int lives = craft->GetLifeCount();
    std::vector<int> idle(gunners.size(), 0);
    for (int frame = 0; frame < 150; ++frame) {
        for (size_t i = 0; i < gunners.size(); ++i)
            if (!gunners[i].gun->isFiring() && ++idle[i] >= 20) {
                gunners[i].gun->ShootAt({0, -20}, craft);
                idle[i] = 0;
            }
        h().step();
    }

    EXPECT_GE(battle->getBulletCache()->getBulletCount(), 40u);
    EXPECT_GE(battle->getPlayerBulletCache()->getBulletCount(), 5u);
    EXPECT_EQ(craft->GetLifeCount(), lives);
    std::filesystem::create_directories(ZEPHRAK_SCREENS_DIR);
    EXPECT_TRUE(h().screenshot(std::string(ZEPHRAK_SCREENS_DIR) + "/barrage.png"));
}

}  // namespace
