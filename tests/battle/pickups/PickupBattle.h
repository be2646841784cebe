#pragma once
#include <vector>

#include "battle/PlayingScene.h"
#include "battle/craft/Player.h"
#include "battle/enemies/level/LevelController.h"
#include "battle/pickups/DropArticle.h"
#include "battle/pickups/DropArticleCache.h"
#include "engine/core/Random.h"
#include "tests/support/game/GameTest.h"

// A seeded battle on the stage with its pickup pool, and short ways to reach the pickups.
class PickupBattle : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Random::shared().seed(12);
        battle_ = PlayingScene::SharedPlayingScene();
        battle_->startGameWithLevel(0);
        h().run(battle_);
        h().step();
        // No waves: what happens to the pickups is the tests' doing alone.
        if (engine::Node* script = battle_->getLevelController()) script->unscheduleAllCallbacks();
    }

    PlayingScene& battle() { return *battle_; }
    Player& craft() { return *battle_->getPlayer(); }
    DropArticleCache& pool() { return *battle_->getDropArticleCache(); }
    // The pickups in the order they were dropped.
    std::vector<DropArticle*> pickups() {
        std::vector<DropArticle*> all;
        for (engine::Node* child : pool().getChildren())
            if (auto* article = dynamic_cast<DropArticle*>(child)) all.push_back(article);
        return all;
    }
    DropArticle* only() {
        auto all = pickups();
        return all.size() == 1 ? all.front() : nullptr;
    }
    // Puts the craft out of the way of pickups near the bottom left.
    void craftAt(engine::Vec2 p) { craft().setPosition(p); }

private:
    PlayingScene* battle_ = nullptr;
};
