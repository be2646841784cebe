#pragma once
#include <vector>

#include "battle/enemies/EnemyMoveType.h"
#include "engine/scene/Node.h"

class Enemy;

// The enemy pool: its children are exactly the enemies on the stage (anything else is
// refused), each spawned new and leaving by removing itself. It gates boss spawns at the
// end of a level, damages every live enemy at once (level end, the bomb) and answers the
// player's shots and homing bullets.
class EnemyCache : public engine::Node {
public:
    static EnemyCache* create();
    bool init() override;

    using Node::addChild;
    void addChild(engine::Node* child, int zOrder, int tag) override;

    virtual bool getCurrentLevelEnd() { return currentLevelEnd; }
    virtual void setCurrentLevelEnd(bool ended) { currentLevelEnd = ended; }
    // Bosses: dropped while the level has ended.
    virtual void spawnEnemy(Enemy* enemy, engine::Vec2 point);
    // Regular enemies and escorts, whether or not the level has ended.
    virtual void SpawnEnemy(Enemy* enemy, engine::Vec2 point, EnemyMoveType moveType, int dropKind,
                            float shootInterval, bool elite);
    // 100 damage to every live enemy. It walks a retained copy of the pool, so enemies that
    // leave or arrive meanwhile do no harm, and a call made from inside the walk (a boss
    // destroyed by it) does nothing: the outer walk already covers everyone.
    virtual void clearnAllEnemy();

    // A homing bullet's pick: one enemy drawn at random, none when the pool is empty or the
    // drawn one is dead (no second draw).
    Enemy* TargetBulletGetTarget();
    // The first live enemy in child order whose damage rectangle holds the point: the one a
    // player's shot there hits. Allocates nothing; called by every player's shot every frame.
    Enemy* enemyAtPoint(engine::Vec2 point) const;
    // The live enemy closest to a point, or none.
    Enemy* nearestLiveEnemy(engine::Vec2 point) const;
    // The enemies in child order, dead ones included.
    std::vector<Enemy*> getEnemies() const;

protected:
    friend struct engine::Construct;
    EnemyCache() = default;

private:
    bool currentLevelEnd = false;
    bool clearing = false;
};
