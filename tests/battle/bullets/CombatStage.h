#pragma once
// A battle on the stage for the combat tests: the game's own bullet, effect and common
// atlases beside the fixtures, a started level (both shot pools open), and enemies a test
// places in the pool itself. Shared by the bullet, enemy and HUD tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "battle/PlayingScene.h"
#include "battle/bullets/Bullet.h"
#include "battle/bullets/BulletCache.h"
#include "battle/craft/Player.h"
#include "battle/enemies/Enemy.h"
#include "battle/enemies/EnemyCache.h"
#include "data/QoUserAppInfo.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "tests/support/game/GameTest.h"

class CombatStage : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The built pages, as downloaded resources: they resolve before the fixtures.
        namespace fs = std::filesystem;
        fs::path downloads = engine::FileUtils::instance().downloadDir();
        for (const char* file : {"BulletEffect.plist", "BulletEffect.ztex", "ShootEffect.plist",
                                 "ShootEffect.ztex", "common.plist", "common.png"})
            fs::create_symlink(fs::path(ZEPHRAK_BUILT_ART) / file, downloads / file);
    }

    // The loading screen's work: a battle at level 0, on the stage, one frame in.
    PlayingScene& startBattle() {
        QoUserAppInfo::ShareUserAppInfo()->life = 3;
        PlayingScene* battle = PlayingScene::SharedPlayingScene();
        battle->startGameWithLevel(0);
        h().run(battle);
        h().step();
        return *battle;
    }
    PlayingScene& battle() { return *PlayingScene::current(); }
    Player& craft() { return *battle().getPlayer(); }
    EnemyCache& enemies() { return *battle().getEnemyCache(); }
    BulletCache& enemyShots() { return *battle().getBulletCache(); }
    BulletCache& playerShots() { return *battle().getPlayerBulletCache(); }

    // Past the two seconds of blinking after the craft's spawn: it can be hit.
    void waitUntilTheCraftCanBeHit() {
        h().stepSeconds(2.1);
        ASSERT_TRUE(craft().isHittable());
    }

    // A plain enemy `size` points square centred at `at`, spawned as a boss is.
    template <typename E = Enemy>
    E* addEnemy(engine::Vec2 at, float life = 10, int points = 0, float size = 40) {
        E* enemy = E::create();
        enemy->setContentSize({size, size});
        enemy->setlife(life);
        enemy->setmaxLife(life);
        enemy->setpoints(points);
        enemies().spawnEnemy(enemy, at);
        return enemy;
    }

    Bullet* firePlayerShot(engine::Vec2 at, engine::Vec2 velocity, float damage = 3,
                           const std::string& frame = "dl_shot_01_0.png") {
        Bullet* shot = Bullet::create();
        playerShots().shootBulletAt(at, velocity, frame, true, shot, damage);
        return shot;
    }
    Bullet* fireEnemyShot(engine::Vec2 at, engine::Vec2 velocity, float damage = 1,
                          const std::string& frame = "3.png") {
        Bullet* shot = Bullet::create();
        enemyShots().shootBulletAt(at, velocity, frame, false, shot, damage);
        return shot;
    }
    static bool stillFlying(BulletCache& pool, Bullet* shot) {
        for (Bullet* b : pool.getBullets())
            if (b == shot) return true;
        return false;
    }
};
