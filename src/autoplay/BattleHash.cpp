#include "autoplay/BattleHash.h"

#include <cmath>

#include "autoplay/BattleView.h"
#include "battle/PlayingScene.h"
#include "battle/bullets/BulletCache.h"
#include "battle/craft/Player.h"
#include "battle/enemies/EnemyCache.h"
#include "battle/pickups/DropArticleCache.h"

namespace {

// FNV-1a over 64-bit words: small, and every word changes the result.
class Fingerprint {
public:
    void add(int64_t word) {
        auto bits = static_cast<uint64_t>(word);
        for (int byte = 0; byte < 8; ++byte) {
            value_ ^= (bits >> (8 * byte)) & 0xFF;
            value_ *= 0x100000001B3ull;
        }
    }
    // A sixteenth of a point is finer than anything on screen moves, and coarse enough to be
    // a whole number the same way everywhere.
    void add(float coordinate) { add(static_cast<int64_t>(std::lround(coordinate * 16.f))); }
    void add(engine::Vec2 at) {
        add(at.x);
        add(at.y);
    }
    uint64_t value() const { return value_; }

private:
    uint64_t value_ = 0xCBF29CE484222325ull;
};

}  // namespace

uint64_t battleStateHash(PlayingScene& battle) {
    Fingerprint print;
    const BattleView view = BattleView::of(battle);
    print.add(static_cast<int64_t>(view.hasCraft));
    print.add(view.craft);
    if (Player* craft = battle.getPlayer()) {
        print.add(static_cast<int64_t>(craft->GetLifeCount()));
        print.add(craft->gethealth());
    }
    print.add(static_cast<int64_t>(battle.getPlayerPoint()));

    // Pool sizes count what is hidden or dying too: the view shows only what a player sees.
    EnemyCache* enemies = battle.getEnemyCache();
    BulletCache* bullets = battle.getBulletCache();
    BulletCache* shots = battle.getPlayerBulletCache();
    DropArticleCache* drops = battle.getDropArticleCache();
    print.add(static_cast<int64_t>(enemies ? enemies->getChildrenCount() : 0));
    print.add(static_cast<int64_t>(bullets ? bullets->getBullets().size() : 0));
    print.add(static_cast<int64_t>(shots ? shots->getBullets().size() : 0));
    print.add(static_cast<int64_t>(drops ? drops->getChildrenCount() : 0));

    for (const BattleView::Mover& enemy : view.enemies)
        print.add(enemy.at);
    for (const BattleView::Mover& bullet : view.enemyBullets)
        print.add(bullet.at);
    for (engine::Vec2 pickup : view.pickups)
        print.add(pickup);
    return print.value();
}
