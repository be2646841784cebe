/*
 * Plays a level as a timed script that stays one row ahead of its clock. loadCurrentLevel takes
 * the two tables from DataHandle, clears what the previous level left and holds row 0 in
 * currentDetail; update then releases the held row through a spawn controller and fetches the
 * next. When rowIndex reaches the row count, control passes from the per-frame update to two keyed
 * timers, one for the boss and one for the escorts. The spawn controllers are children with
 * callbacks of their own, so ending or reloading a level has to stop them separately.
 */
#include "battle/enemies/level/LevelController.h"

#include <vector>

#include "battle/PlayingScene.h"
#include "battle/enemies/EnemyCache.h"
#include "battle/enemies/bosses/LevelBoss.h"
#include "battle/enemies/level/EnemySpawnController.h"
#include "battle/enemies/normal/NormalFly.h"
#include "data/DataHandle.h"
#include "data/DecimalText.h"
#include "data/TableReader.h"
#include "engine/assets/PropertyList.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/services/NotificationCenter.h"
#include "frame/GameEvents.h"

using namespace engine;

namespace {

constexpr const char* kBossKey = "SpawnBigBossSelector";
constexpr const char* kEscortKey = "SpawnElFlySelector";
// There are five bosses and five backdrops; a series with more levels meets them again in turn.
constexpr int kBosses = 5;
// The escort of each boss: a blinking elite regular enemy that hovers, then dives.
constexpr int kEscortKinds[kBosses] = {EnemyTypeOne, EnemyTypeThree, EnemyTypeFour, EnemyTypeSix,
                                       EnemyTypeSeven};
// Kind four, the escort at index 2, ignores this value and uses its own fixed interval.
constexpr float kEscortShotInterval = 2.0f;
constexpr int kEscortDrop = -1;  // a random weapon or bomb pickup

}  // namespace

LevelController* LevelController::create() {
    return engine::create<LevelController>();
}

// Schedules nothing: the node stays idle until loadCurrentLevel or startBossPhase is called.
bool LevelController::init() {
    if (!Node::init()) return false;
    rowIndex = 0;
    nextSpawnTime = 3.0f;
    winSize = Director::instance().getWinSize();
    return true;
}

size_t LevelController::rowCount() const {
    return timeArray ? timeArray->size() : 0;
}

void LevelController::loadCurrentLevel(int n) {
    level = n;
    DataHandle* data = DataHandle::SharedDataHandle();
    data->loadWhichLevelDate(n);
    timeArray = data->getTimeArray();
    enemyProperty = data->getEnemyArray();
    // The time table alone sets the script's length, so enemy rows beyond it are not reached.
    const size_t waves = enemyProperty ? enemyProperty->size() : 0;
    if (rowCount() == 0)
        Log::warn(format("level script %d: no rows; the boss phase begins at once", n));
    else if (waves != rowCount())
        Log::warn(format("level script %d: %zu times but %zu rows; rows without both are skipped", n,
                         rowCount(), waves));

    // A new level begins from nothing: the last level's boss phase and rows are over.
    unscheduleAllCallbacks();
    stopRowsStillPlacing();
    bossPhase = false;
    releasedRows = 0;
    elapsed = 0;
    rowIndex = 0;
    // Needs rowIndex back at 0: this fetches row 0 and leaves rowIndex at 1, one past the row
    // held.
    currentDetail = getCurrentSpawnDetail();
    unscheduleUpdate();
    scheduleUpdate();
}

EnemySpawnDetail LevelController::getCurrentSpawnDetail() {
    const auto i = static_cast<size_t>(rowIndex);
    EnemySpawnDetail row;
    currentDetailPlayable = false;
    // The time is taken before the row is checked, so a skipped row still uses up its place in the
    // script. For later rows nextSpawnTime still holds the previous row's time; for row 0 it would
    // be a leftover, hence the 0.
    if (i < rowCount()) nextSpawnTime = rowTime(i, i == 0 ? 0.0f : nextSpawnTime);
    if (i < rowCount()) {
        // Stands as the reason when the enemy table is missing or too short, because fromRow is
        // then not called.
        std::string whyNot = "the row has no time or no enemies";
        if (enemyProperty && i < enemyProperty->size() &&
            EnemySpawnDetail::fromRow((*enemyProperty)[i], row, whyNot,
                                      format("level script %d, row %zu", level, i)))
            currentDetailPlayable = true;
        else
            Log::warnOnce(format("level-row:%d:%zu:%s", level, i, whyNot.c_str()),
                          format("level script %d, row %zu is skipped: %s", level, i, whyNot.c_str()));
    }
    rowIndex = rowIndex + 1;
    return row;
}

// With times 5, 900 and 12, row 1 gets 5 and goes out one frame after row 0. A NaN fails both
// comparisons and is replaced in the same way.
float LevelController::rowTime(size_t i, float timeBefore) const {
    const float time = readLeadingFloat(TableReader::cellText((*timeArray)[i]));
    if (time >= 0 && time <= kLatestRowTime) return time;
    // A time far off would hold the script (and the boss) back for ever: the row follows the
    // one before it instead.
    Log::warnOnce(
        format("level-time:%d:%zu:%g", level, i, static_cast<double>(time)),
        format("level script %d, row %zu: time %g is outside 0..%g s; it comes with the row before (%g s)",
               level, i, static_cast<double>(time), static_cast<double>(kLatestRowTime),
               static_cast<double>(timeBefore)));
    return timeBefore;
}

void LevelController::update(float dt) {
    elapsed += dt;
    if (elapsed > nextSpawnTime) {
        // The release must precede the fetch, which overwrites both currentDetail and its playable
        // flag.
        if (currentDetailPlayable) release(currentDetail);
        currentDetail = getCurrentSpawnDetail();
    }
    // Tested every frame, outside the time check, so that a script without rows ends too. With
    // three rows, releasing row 1 fetches row 2 and sets rowIndex to 3, so the boss phase starts
    // in that same frame without waiting for row 2's time.
    if (static_cast<size_t>(rowIndex) >= rowCount()) {
        unscheduleUpdate();
        spawnBigBoss();
    }
}

void LevelController::release(const EnemySpawnDetail& row) {
    switch (row.spawnKind) {
        case 1:
            singleSpawn(row);
            break;
        case 2:
            symmetricalSpawn(row);
            break;
        case 3:
            teamSpawn(row);
            break;
        case 4:
            continuousSpawn(row);
            break;
        case 5:
            AtSameTimeSpawn(row);
            break;
        default:
            Log::warn(format("level script %d: placement rule %d is unknown; the row is skipped", level,
                             row.spawnKind));
            // Returns before the counter, so releasedRows leaves this row out.
            return;
    }
    ++releasedRows;
}

namespace {

// Ctrl must derive from EnemySpawnController, or stopRowsStillPlacing will not find it among the
// children. It is attached before it starts placing, so the script already holds it by then.
template <typename Ctrl>
void startController(Node* script, const EnemySpawnDetail& row) {
    Ctrl* ctrl = Ctrl::create();
    if (!ctrl) return;
    script->addChild(ctrl);
    ctrl->spawnWithDetail(row);
}

}  // namespace

void LevelController::singleSpawn(EnemySpawnDetail row) {
    startController<SingleSpawnCtrl>(this, row);
}

void LevelController::symmetricalSpawn(EnemySpawnDetail row) {
    startController<SymmetricalSpawnCtrl>(this, row);
}

void LevelController::teamSpawn(EnemySpawnDetail row) {
    startController<TeamSpawnCtrl>(this, row);
}

void LevelController::continuousSpawn(EnemySpawnDetail row) {
    startController<ContinuousSpawnCtrl>(this, row);
}

// Rule 5 runs the same controller as rule 4, so a change to ContinuousSpawnCtrl affects both.
void LevelController::AtSameTimeSpawn(EnemySpawnDetail row) {
    continuousSpawn(row);
}

void LevelController::spawnBigBoss() {
    startBossPhase(kBossDelay);
}

void LevelController::startBossPhase(float bossDelay) {
    // A direct call can come while the script is still running; left scheduled, update would reach
    // the end of the rows and start the boss phase a second time.
    unscheduleUpdate();
    // Drops timers from an earlier call, so calling again restarts the wait. Controllers still
    // placing enemies are left to finish during the boss phase.
    unscheduleAllCallbacks();
    bossPhase = true;
    scheduleOnce(
        kBossKey, [this](float dt) { SpawnBigBossSelector(dt); }, bossDelay);
    schedule(kEscortKey, [this](float dt) { SpawnElFlySelector(dt); }, {.interval = kEscortInterval});
    if (PlayingScene* battle = PlayingScene::current()) battle->showWarning();
}

void LevelController::SpawnBigBossSelector(float) {
    PlayingScene* battle = PlayingScene::current();
    EnemyCache* pool = battle ? battle->getEnemyCache() : nullptr;
    // The level comes from the battle, not from this script's own number. A negative one is turned
    // away because % keeps the sign: -1 % 5 is -1, no valid index. Level 7 gives 2, the third
    // boss.
    if (!pool || battle->getLevel() < 0) return;
    Enemy* boss = makeLevelBoss(battle->getLevel() % kBosses);
    if (!boss) {
        Log::warn(format("level %d has no boss yet: its boss phase goes on with the escorts alone",
                         battle->getLevel()));
        return;
    }
    // The boss goes to the pool before the notification, so observers hear of it only after it has
    // been handed over.
    pool->spawnEnemy(boss, {winSize.width * 0.5f, winSize.height});
    NotificationCenter::instance().postNotification(kBossArrivedNotification, boss);
}

void LevelController::SpawnElFlySelector(float) {
    PlayingScene* battle = PlayingScene::current();
    EnemyCache* pool = battle ? battle->getEnemyCache() : nullptr;
    if (!pool || battle->getLevel() < 0) return;
    NormalFly* escort = NormalFly::initWithEnemyType(kEscortKinds[battle->getLevel() % kBosses]);
    if (!escort) return;
    pool->SpawnEnemy(escort, {winSize.width * 0.5f, winSize.height}, EnemyMoveTypeNine, kEscortDrop,
                     kEscortShotInterval, true);
}

void LevelController::stopRowsStillPlacing() {
    // Gathered first because removing a child while walking getChildren() would disturb the walk;
    // the RefPtr keeps each controller alive until its turn is done.
    std::vector<RefPtr<Node>> rows;
    for (Node* child : getChildren())
        if (dynamic_cast<EnemySpawnController*>(child)) rows.emplace_back(child);
    for (auto& row : rows) {
        row->unscheduleAllCallbacks();
        row->removeFromParent(true);
    }
}

// Also cancels a boss whose delay is still running. bossPhase keeps its value until the next
// loadCurrentLevel.
void LevelController::CurrentLevelEnd() {
    unscheduleUpdate();
    unscheduleAllCallbacks();
    stopRowsStillPlacing();
}
