#pragma once
// A battle for the tests of the regular enemies and the level script: the combat stage with
// the game's own enemy pages loaded beside the fixtures' craft (whose frames the built pages
// do not have), and helpers to place an enemy as a level row would.
#include <filesystem>
#include <string>
#include <vector>

#include "battle/craft/PlayerShootComponent.h"
#include "battle/enemies/normal/NormalFly.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "tests/battle/bullets/CombatStage.h"

class EnemyStage : public CombatStage {
protected:
    void SetUp() override {
        CombatStage::SetUp();
        namespace fs = std::filesystem;
        fs::path downloads = engine::FileUtils::instance().downloadDir();
        for (const char* file : {"ships.ztex", "SmallBossEffect.plist", "SmallBossEffect.ztex"})
            fs::create_symlink(fs::path(ZEPHRAK_BUILT_ART) / file, downloads / file);
        // The built enemy frames under a name of their own, so the fixtures' "ships.plist"
        // still gives the craft its pictures.
        fs::create_symlink(fs::path(ZEPHRAK_BUILT_ART) / "ships.plist", downloads / "built-ships.plist");
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile("built-ships.plist");
    }

    // A battle whose craft holds its fire, so that nothing but the test hurts the enemies.
    PlayingScene& startQuietBattle() {
        PlayingScene& b = startBattle();
        if (PlayerShootComponent* gun = craft().getshootComponent()) gun->setIsShoot(false);
        return b;
    }

    // An enemy of a kind placed through the pool, as a spawn controller places it.
    NormalFly* spawn(int kind, engine::Vec2 at, int move, float shot = 0, bool elite = false, int drop = 3) {
        NormalFly* enemy = NormalFly::initWithEnemyType(kind);
        if (!enemy) return nullptr;
        enemies().SpawnEnemy(enemy, at, static_cast<EnemyMoveType>(move), drop, shot, elite);
        return enemy;
    }
    std::vector<NormalFly*> regulars() {
        std::vector<NormalFly*> found;
        for (Enemy* e : enemies().getEnemies())
            if (auto* r = dynamic_cast<NormalFly*>(e)) found.push_back(r);
        return found;
    }
    static bool inPool(EnemyCache& pool, Enemy* enemy) {
        for (Enemy* e : pool.getEnemies())
            if (e == enemy) return true;
        return false;
    }
};
