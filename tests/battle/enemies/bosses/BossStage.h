#pragma once
// A boss fight for the boss tests: the enemy tests' battle with the boss page beside it,
// a craft that holds its fire and keeps its shield up (so neither the boss's life nor the
// craft's changes unless a test says so), and the level's boss entering as the level
// script sends it, at the top edge, mid-width.
#include <filesystem>
#include <functional>
#include <vector>

#include "battle/craft/PlayerShootComponent.h"
#include "battle/enemies/bosses/BigBoss.h"
#include "battle/enemies/emitters/EnemyBulletEmitter.h"
#include "battle/enemies/level/LevelController.h"
#include "tests/battle/bullets/CombatStage.h"

class BossStage : public CombatStage {
protected:
    void SetUp() override {
        CombatStage::SetUp();
        namespace fs = std::filesystem;
        fs::path downloads = engine::FileUtils::instance().downloadDir();
        for (const char* file :
             {"BigBossEffect.plist", "BigBossEffect.ztex", "SmallBossEffect.plist", "SmallBossEffect.ztex"})
            fs::create_symlink(fs::path(ZEPHRAK_BUILT_ART) / file, downloads / file);
    }

    // The battle at level 0 without its script (no boss or escort of its own comes), the
    // craft past its blink, harmless and unharmed.
    void startFight() {
        startBattle();
        battle().getLevelController()->CurrentLevelEnd();
        waitUntilTheCraftCanBeHit();
        craft().getshootComponent()->setIsShoot(false);
        playerShots().cleanUpAllBullet();  // the volleys of the blink are still climbing
        craft().setShield(true);
    }

    // The boss on the stage, entering at (window width / 2, window height).
    template <typename Boss>
    Boss* enter(Boss* boss) {
        const engine::Size win = h().winSize();
        enemies().spawnEnemy(boss, {win.width / 2, win.height});
        return boss;
    }

    // The boss's guns, in the order it mounted them.
    static std::vector<EnemyBulletEmitter*> gunsOf(BigBoss* boss) {
        std::vector<EnemyBulletEmitter*> guns;
        for (engine::Node* child : boss->getChildren())
            if (auto* gun = dynamic_cast<EnemyBulletEmitter*>(child)) guns.push_back(gun);
        return guns;
    }
};
