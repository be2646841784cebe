#pragma once
#include "battle/enemies/level/EnemySpawnDetail.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

// Carries out one row of a level: makes the row's regular enemies and places them in the
// enemy pool by its rule. Rows of several enemies place them 0.45 s apart, the first 0.45 s
// after the row's release; a row of one places it at once. A controller whose row is done
// detaches itself from the level script.
class EnemySpawnController : public engine::Node {
public:
    // Places what the rule places in one call; empty here.
    virtual void SpawnSelector(engine::Ref* sender);
    // Takes the row and starts placing it.
    virtual void spawnWithDetail(EnemySpawnDetail row);

    const EnemySpawnDetail& getdetail() const { return detail; }
    int getspawnedCount() const { return spawnedCount; }

    // Seconds between two enemies of a row.
    static constexpr float kSpawnInterval = 0.45f;
    // How close to either edge a line of enemies may start.
    static constexpr float kEdgeMargin = 15;
    // The gap between two enemies of a line.
    static constexpr float kLineSpacing = 40;

protected:
    EnemySpawnController() = default;

    // The rules that place one enemy a call: `count` calls 0.45 s apart, or one call now.
    void placeOneByOne();
    // The rule placing the whole row in one call: that call, now.
    void placeAllAtOnce();
    // One enemy of the row at x (and the row's height) into the enemy pool; false, logged,
    // when no enemy of the row's kind can be made.
    bool placeEnemy(float x);
    // The row's fraction of the width, drawn once for the whole row when it says random.
    float rowFraction();
    // Ends the controller once the call under way is done.
    void finishAfterThisCall() { finished = true; }

    EnemySpawnDetail detail;
    int spawnedCount = 0;
    engine::Size winSize;

private:
    void runCall();

    int callsLeft = 0;
    bool finished = false;
};

// Single file: one enemy a call at the row's x, or each at its own random x in [40, W).
class SingleSpawnCtrl : public EnemySpawnController {
public:
    static SingleSpawnCtrl* create();
    void SpawnSelector(engine::Ref* sender) override;
    void spawnWithDetail(EnemySpawnDetail row) override;

protected:
    friend struct engine::Construct;
    SingleSpawnCtrl() = default;
};

// A line of `count` enemies 40 points apart, all at once, from the row's x toward the other
// half of the screen; the ones that would start within 15 points of an edge are left out.
class SymmetricalSpawnCtrl : public EnemySpawnController {
public:
    static SymmetricalSpawnCtrl* create();
    void SpawnSelector(engine::Ref* sender) override;
    void spawnWithDetail(EnemySpawnDetail row) override;

protected:
    friend struct engine::Construct;
    SymmetricalSpawnCtrl() = default;
};

// The same line built one enemy a call; once it reaches an edge the rest of the row stays away.
class TeamSpawnCtrl : public EnemySpawnController {
public:
    static TeamSpawnCtrl* create();
    void SpawnSelector(engine::Ref* sender) override;
    void spawnWithDetail(EnemySpawnDetail row) override;

protected:
    friend struct engine::Construct;
    TeamSpawnCtrl() = default;
};

// A stream: one enemy a call at the row's x, or each at its own random x in [30, W). A row
// of no enemies still sends one, and the controller ends with it.
class ContinuousSpawnCtrl : public EnemySpawnController {
public:
    static ContinuousSpawnCtrl* create();
    void SpawnSelector(engine::Ref* sender) override;
    void spawnWithDetail(EnemySpawnDetail row) override;

protected:
    friend struct engine::Construct;
    ContinuousSpawnCtrl() = default;
};
