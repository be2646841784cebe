#include "autoplay/BattleView.h"

#include <algorithm>

#include "battle/PlayingScene.h"
#include "battle/bullets/Bullet.h"
#include "battle/bullets/BulletCache.h"
#include "battle/craft/Player.h"
#include "battle/enemies/Enemy.h"
#include "battle/enemies/EnemyCache.h"
#include "battle/enemies/normal/NormalFly.h"
#include "battle/pickups/DropArticleCache.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

float radiusOf(const Node& node) {
    Size size = node.getContentSize();
    return std::max(size.width * std::abs(node.getScaleX()), size.height * std::abs(node.getScaleY())) / 2;
}

}  // namespace

BattleView BattleView::of(PlayingScene& battle) {
    BattleView view;
    view.screen = Director::instance().getWinSize();
    if (Player* craft = battle.getPlayer(); craft && craft->isVisible()) {
        view.hasCraft = true;
        view.craft = craft->getPosition();
        view.craftVelocity = craft->getvelocity();
    }
    if (EnemyCache* enemies = battle.getEnemyCache()) {
        for (Node* child : enemies->getChildren()) {
            auto* enemy = dynamic_cast<Enemy*>(child);
            if (!enemy || !enemy->isVisible() || enemy->getDeath()) continue;
            // A regular enemy's vector is a direction; it flies 3 points a frame along it.
            auto* regular = dynamic_cast<NormalFly*>(enemy);
            Vec2 motion = regular ? regular->motionPerFrame() : enemy->getvelocity();
            view.enemies.push_back({enemy->getPosition(), motion, radiusOf(*enemy)});
        }
    }
    if (BulletCache* bullets = battle.getBulletCache()) {
        for (Bullet* bullet : bullets->getBullets())
            if (bullet->isVisible() && bullet->gethitsLeft() > 0)
                view.enemyBullets.push_back(
                    {bullet->getPosition(), bullet->getvelocity(), radiusOf(*bullet)});
    }
    if (DropArticleCache* drops = battle.getDropArticleCache())
        for (Node* pickup : drops->getChildren())
            view.pickups.push_back(pickup->getPosition());
    return view;
}
