/*
 * Keeps the enemies on the stage as children of one node and answers questions about them.
 * addChild admits nothing but an Enemy, which is what lets the other methods use static_cast on
 * the children. Both spawn calls add the enemy first and start it second. The two searches walk
 * the children and pass over the dead, while the homing pick may land on a dead one and then gives
 * none.
 */
#include "battle/enemies/EnemyCache.h"

#include <algorithm>

#include "battle/enemies/Enemy.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"

using namespace engine;

namespace {

constexpr float kClearingDamage = 100.0f;

}  // namespace

EnemyCache* EnemyCache::create() {
    return engine::create<EnemyCache>();
}

bool EnemyCache::init() {
    if (!Node::init()) return false;
    currentLevelEnd = false;
    return true;
}

void EnemyCache::addChild(Node* child, int zOrder, int tag) {
    // The pool's walks read every child as an enemy; the check is paid once, here.
    if (child && !dynamic_cast<Enemy*>(child)) {
        Log::warn("enemy pool: a child that is not an enemy is refused");
        return;
    }
    Node::addChild(child, zOrder, tag);
}

void EnemyCache::spawnEnemy(Enemy* enemy, Vec2 point) {
    if (currentLevelEnd || !enemy) return;
    addChild(enemy);
    // addChild may have refused the enemy, so it is started only once this pool is its parent.
    if (enemy->getParent() == this) enemy->SpawnAt(point);
}

void EnemyCache::SpawnEnemy(Enemy* enemy, Vec2 point, EnemyMoveType moveType, int dropKind,
                            float shootInterval, bool elite) {
    if (!enemy) return;
    addChild(enemy);
    if (enemy->getParent() == this) enemy->SpawnAt(point, moveType, dropKind, shootInterval, elite);
}

void EnemyCache::clearnAllEnemy() {
    if (clearing) return;  // a boss destroyed by this walk asked again: the walk covers it
    clearing = true;
    // RefPtr keeps each enemy alive through the walk even if damage to another removes it; walking
    // getChildren() directly would break when the list changes.
    std::vector<RefPtr<Enemy>> enemies;
    enemies.reserve(getChildrenCount());
    for (Node* child : getChildren())
        enemies.emplace_back(static_cast<Enemy*>(child));
    for (auto& enemy : enemies)
        if (enemy->getParent() == this && !enemy->getDeath()) enemy->takeDamage(kClearingDamage);
    clearing = false;
}

Enemy* EnemyCache::TargetBulletGetTarget() {
    size_t count = getChildrenCount();
    if (count == 0) return nullptr;
    // Drawn in double and held below the count: a draw of 1 - 2^-31 must not index past the end.
    double draw = Random::shared().uniform() * static_cast<double>(count);
    // With 3 enemies a draw of 0.5 gives 1.5 and so index 1.
    size_t index = std::min(static_cast<size_t>(draw), count - 1);
    auto* enemy = static_cast<Enemy*>(getChildren()[index]);
    return enemy->getDeath() ? nullptr : enemy;
}

Enemy* EnemyCache::enemyAtPoint(Vec2 point) const {
    for (Node* child : getChildren()) {
        auto* enemy = static_cast<Enemy*>(child);
        if (!enemy->getDeath() && enemy->checkCollisionWithPoint(point)) return enemy;
    }
    return nullptr;
}

Enemy* EnemyCache::nearestLiveEnemy(Vec2 point) const {
    Enemy* nearest = nullptr;
    float best = 0;
    for (Node* child : getChildren()) {
        auto* enemy = static_cast<Enemy*>(child);
        if (enemy->getDeath()) continue;
        float d = (enemy->getPosition() - point).lengthSquared();
        // The first live enemy is taken whatever `best` holds; after it the strict comparison
        // keeps the earlier child on a tie. Squared distances rank the same as distances.
        if (!nearest || d < best) {
            nearest = enemy;
            best = d;
        }
    }
    return nearest;
}

std::vector<Enemy*> EnemyCache::getEnemies() const {
    std::vector<Enemy*> enemies;
    enemies.reserve(getChildrenCount());
    for (Node* child : getChildren())
        enemies.push_back(static_cast<Enemy*>(child));
    return enemies;
}
