#pragma once
#include <memory>

#include "battle/enemies/level/EnemySpawnDetail.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {
class PlistValue;
}

// The level script: reads the level's file ("config/level-1N.plist"), releases its rows
// when the script's clock has passed their time (one row a frame at most, each carried out
// by a spawn controller of its own), and then hands over to the boss phase: the warning
// banner, the level's boss 6 s later and an elite escort every 20 s until the level ends.
// The file's last row only marks the end of the script and is never released. A row the
// game cannot fly is skipped, a cell out of range reads as its default and a time out of
// range as the time of the row before (each logged once, see EnemySpawnDetail); a missing
// or empty file is a script without rows, whose boss phase begins in the first frame.
class LevelController : public engine::Node {
public:
    static LevelController* create();
    bool init() override;
    void update(float dt) override;

    // Loads level n's file and starts its script from the beginning.
    void loadCurrentLevel(int level);
    // Reads the row at rowIndex (and its time) and moves on to the next.
    EnemySpawnDetail getCurrentSpawnDetail();
    // Releases a row by its placement rule, as the script does when the row's time has come
    // (an unknown rule is skipped and logged).
    void release(const EnemySpawnDetail& row);
    // Each releases a row through a spawn controller of its rule.
    void singleSpawn(EnemySpawnDetail row);
    void symmetricalSpawn(EnemySpawnDetail row);
    void teamSpawn(EnemySpawnDetail row);
    void continuousSpawn(EnemySpawnDetail row);
    void AtSameTimeSpawn(EnemySpawnDetail row);
    // The script is over: warning now, boss in 6 s, an escort every 20 s.
    void spawnBigBoss();
    // The same, with the boss `bossDelay` seconds after the warning (a practice skips the
    // script and the wait).
    void startBossPhase(float bossDelay);
    void SpawnBigBossSelector(float dt);
    void SpawnElFlySelector(float dt);
    // The level is won: the script, the boss phase and every row still placing enemies stop
    // (the battle's wipe then destroys the enemies left on the stage).
    void CurrentLevelEnd();

    double getelapsed() const { return elapsed; }
    float getnextSpawnTime() const { return nextSpawnTime; }
    int getrowIndex() const { return rowIndex; }
    const EnemySpawnDetail& getcurrentDetail() const { return currentDetail; }
    bool isInBossPhase() const { return bossPhase; }
    // Rows released so far in this level (skipped bad rows not counted).
    int getreleasedRows() const { return releasedRows; }

    // The latest time a row may have; the longest script runs about two and a half minutes.
    // A row outside 0..this comes with the row before it (reported once).
    static constexpr float kLatestRowTime = 600.0f;
    static constexpr float kBossDelay = 6.0f;
    static constexpr float kEscortInterval = 20.0f;

protected:
    friend struct engine::Construct;
    LevelController() = default;

private:
    size_t rowCount() const;
    // The time of row i, checked; a bad one reads as timeBefore.
    float rowTime(size_t i, float timeBefore) const;
    void stopRowsStillPlacing();

    EnemySpawnDetail currentDetail;
    bool currentDetailPlayable = false;
    // Kept in double: over a three-minute script a float clock drifts by frames.
    double elapsed = 0;
    float nextSpawnTime = 3.0f;
    int rowIndex = 0;
    std::shared_ptr<const engine::PlistValue> timeArray;
    std::shared_ptr<const engine::PlistValue> enemyProperty;
    engine::Size winSize;
    int level = 0;
    bool bossPhase = false;
    int releasedRows = 0;
};
