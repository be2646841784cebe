/*
 * Turns the running battle into the plain positions, motions and sizes that a pilot decides from.
 * The work is in fill(), which first resets the view and then reads the craft, enemies, bullets,
 * pickups and tool buttons, each behind its own null check, so a missing part just stays empty.
 * of() wraps it for a caller without a view to reuse.
 */
#include "autoplay/BattleView.h"

#include <algorithm>

#include "battle/PlayingScene.h"
#include "battle/bullets/Bullet.h"
#include "battle/bullets/BulletCache.h"
#include "battle/craft/Player.h"
#include "battle/enemies/Enemy.h"
#include "battle/enemies/EnemyCache.h"
#include "battle/enemies/bosses/BigBoss.h"
#include "battle/enemies/normal/NormalFly.h"
#include "battle/hud/HudLayer.h"
#include "battle/hud/ToolIcon.h"
#include "battle/pickups/DropArticleCache.h"
#include "data/QoUserAppInfo.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

// The absolute scales keep a mirrored node's size positive: 40 by 60 at scale -0.5 on both axes
// gives max(20, 30) / 2 = 15. Rotation is not counted.
float radiusOf(const Node& node) {
    Size size = node.getContentSize();
    return std::max(size.width * std::abs(node.getScaleX()), size.height * std::abs(node.getScaleY())) / 2;
}

BattleView::Tool toolShown(ToolIcon* icon, int stock) {
    // A missing or hidden button reads as no stock and not ready, whatever the profile holds.
    if (!icon || !icon->isVisible()) return {};
    return {stock, icon->getisClickable() && !icon->getisInCooding()};
}

}  // namespace

BattleView BattleView::of(PlayingScene& battle) {
    BattleView view;
    fill(battle, view);
    return view;
}

void BattleView::fill(PlayingScene& battle, BattleView& view) {
    // The view may still hold the last frame, so everything is reset before any part is read.
    view.hasCraft = false;
    view.craft = {};
    view.craftVelocity = {};
    view.enemies.clear();
    view.enemyBullets.clear();
    view.pickups.clear();
    view.bomb = view.shield = view.magnet = view.boost = {};
    view.screen = Director::instance().getWinSize();
    // Without a visible craft its position stays zero, so check hasCraft before using it.
    if (Player* craft = battle.getPlayer(); craft && craft->isVisible()) {
        view.hasCraft = true;
        view.craft = craft->getPosition();
        view.craftVelocity = craft->getvelocity();
    }
    if (EnemyCache* enemies = battle.getEnemyCache()) {
        for (Node* child : enemies->getChildren()) {
            auto* enemy = dynamic_cast<Enemy*>(child);
            // The cast gives null for children that are not enemies; hidden and dying ones are
            // dropped too.
            if (!enemy || !enemy->isVisible() || enemy->getDeath()) continue;
            // A regular enemy's vector is a direction; it flies 3 points a frame along it.
            auto* regular = dynamic_cast<NormalFly*>(enemy);
            Vec2 motion = regular ? regular->motionPerFrame() : enemy->getvelocity();
            const bool boss = dynamic_cast<BigBoss*>(enemy) != nullptr;
            view.enemies.push_back({enemy->getPosition(), motion, radiusOf(*enemy), boss});
        }
    }
    if (BulletCache* bullets = battle.getBulletCache()) {
        bullets->forEachBullet([&view](Bullet* bullet) {
            // A bullet with no hits left is spent and no longer a threat.
            if (bullet->isVisible() && bullet->gethitsLeft() > 0)
                view.enemyBullets.push_back(
                    {bullet->getPosition(), bullet->getvelocity(), radiusOf(*bullet)});
        });
    }
    if (DropArticleCache* drops = battle.getDropArticleCache())
        for (Node* pickup : drops->getChildren())
            view.pickups.push_back(pickup->getPosition());
    if (HudLayer* hud = battle.getm_HudLayer()) {
        // The stock comes from the profile, the lit state from the button.
        const QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
        view.bomb = toolShown(hud->getnukeSprite(), profile->nukeCount);
        view.shield = toolShown(hud->getshieldSprite(), profile->shield);
        view.magnet = toolShown(hud->getmagnetSprite(), profile->magnet);
        view.boost = toolShown(hud->getaddSprite(), profile->addCount);
    }
}
