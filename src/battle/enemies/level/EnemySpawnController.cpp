#include "battle/enemies/level/EnemySpawnController.h"

#include <algorithm>

#include "battle/PlayingScene.h"
#include "battle/enemies/EnemyCache.h"
#include "battle/enemies/normal/NormalFly.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr const char* kSpawnKey = "SpawnSelector";
constexpr float kRandomX = -1;
constexpr float kSingleMargin = 40;      // a random single enemy starts at least this far from the left
constexpr float kContinuousMargin = 30;  // ... a random stream enemy this far

// x of the n-th enemy of a line that starts at fraction f of the width.
float lineX(float f, float width, int n) {
    const float base =
        std::clamp(f * width, EnemySpawnController::kEdgeMargin, width - EnemySpawnController::kEdgeMargin);
    const float step = EnemySpawnController::kLineSpacing * static_cast<float>(n);
    return f > 0.5f ? base - step : base + step;
}

bool outsideTheLine(float x, float width) {
    return x < EnemySpawnController::kEdgeMargin || x > width - EnemySpawnController::kEdgeMargin;
}

// A random x from `margin` to the right edge.
float randomX(float margin, float width) {
    return static_cast<float>(margin + Random::shared().uniform() * (width - margin));
}

}  // namespace

// ---- the common part ----

void EnemySpawnController::SpawnSelector(Ref*) {}

void EnemySpawnController::spawnWithDetail(EnemySpawnDetail row) {
    spawnedCount = 0;
    detail = row;
    winSize = Director::instance().getWinSize();
    finished = false;
}

void EnemySpawnController::placeOneByOne() {
    if (detail.count - 1 > 0) {
        callsLeft = detail.count;
        schedule(kSpawnKey, [this](float) { runCall(); },
                 {.interval = kSpawnInterval, .repeat = detail.count - 1});
    } else {
        placeAllAtOnce();
    }
}

void EnemySpawnController::placeAllAtOnce() {
    callsLeft = 1;
    runCall();
}

void EnemySpawnController::runCall() {
    RefPtr<EnemySpawnController> keep(this);  // the call may end the controller
    --callsLeft;
    SpawnSelector(nullptr);
    if (callsLeft > 0 && !finished) return;
    // The row is done: the controller leaves the level script once its call is over.
    unscheduleAllCallbacks();
    removeFromParent(true);
}

bool EnemySpawnController::placeEnemy(float x) {
    PlayingScene* battle = PlayingScene::current();
    EnemyCache* pool = battle ? battle->getEnemyCache() : nullptr;
    if (!pool) return false;
    NormalFly* enemy = NormalFly::initWithEnemyType(detail.enemyType);
    if (!enemy) {
        Log::warnOnce(
            format("level:kind-%d", detail.enemyType),
            format("level script: no enemy of kind %d; the row's enemies are skipped", detail.enemyType));
        return false;
    }
    pool->SpawnEnemy(enemy, {x, detail.posY * winSize.height}, static_cast<EnemyMoveType>(detail.moveType),
                     detail.dropKind, detail.shootInterval, detail.elite);
    return true;
}

float EnemySpawnController::rowFraction() {
    if (detail.posX == kRandomX) detail.posX = static_cast<float>(Random::shared().uniform());
    return detail.posX;
}

// ---- single file ----

SingleSpawnCtrl* SingleSpawnCtrl::create() {
    return engine::create<SingleSpawnCtrl>();
}

void SingleSpawnCtrl::spawnWithDetail(EnemySpawnDetail row) {
    EnemySpawnController::spawnWithDetail(row);
    placeOneByOne();
}

void SingleSpawnCtrl::SpawnSelector(Ref*) {
    const float x =
        detail.posX == kRandomX ? randomX(kSingleMargin, winSize.width) : detail.posX * winSize.width;
    if (placeEnemy(x)) ++spawnedCount;
}

// ---- symmetrical line ----

SymmetricalSpawnCtrl* SymmetricalSpawnCtrl::create() {
    return engine::create<SymmetricalSpawnCtrl>();
}

void SymmetricalSpawnCtrl::spawnWithDetail(EnemySpawnDetail row) {
    EnemySpawnController::spawnWithDetail(row);
    placeAllAtOnce();
}

void SymmetricalSpawnCtrl::SpawnSelector(Ref*) {
    const float f = rowFraction();
    for (int i = 0; i < detail.count; ++i) {
        const float x = lineX(f, winSize.width, i);
        if (outsideTheLine(x, winSize.width)) continue;
        if (placeEnemy(x)) ++spawnedCount;
    }
}

// ---- a team built one by one ----

TeamSpawnCtrl* TeamSpawnCtrl::create() {
    return engine::create<TeamSpawnCtrl>();
}

void TeamSpawnCtrl::spawnWithDetail(EnemySpawnDetail row) {
    EnemySpawnController::spawnWithDetail(row);
    placeOneByOne();
}

void TeamSpawnCtrl::SpawnSelector(Ref*) {
    const float f = rowFraction();
    const float x = lineX(f, winSize.width, spawnedCount);
    if (outsideTheLine(x, winSize.width)) {
        finishAfterThisCall();  // the line has reached the edge: the rest of the row stays away
        return;
    }
    if (placeEnemy(x)) ++spawnedCount;
}

// ---- a stream ----

ContinuousSpawnCtrl* ContinuousSpawnCtrl::create() {
    return engine::create<ContinuousSpawnCtrl>();
}

void ContinuousSpawnCtrl::spawnWithDetail(EnemySpawnDetail row) {
    EnemySpawnController::spawnWithDetail(row);
    placeOneByOne();
}

void ContinuousSpawnCtrl::SpawnSelector(Ref*) {
    if (spawnedCount >= detail.count) finishAfterThisCall();  // a row of none still sends one
    ++spawnedCount;
    const float x =
        detail.posX == kRandomX ? randomX(kContinuousMargin, winSize.width) : detail.posX * winSize.width;
    placeEnemy(x);
}
