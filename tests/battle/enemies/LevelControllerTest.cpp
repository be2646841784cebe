/*
 * Drives a battle's level script frame by frame, 60 to the second, and checks when rows come,
 * where each placement rule puts their enemies, and how the script gives way to the boss phase and
 * to victory. The timing tests copy a fixture into the download directory before loadCurrentLevel
 * reads it; the placement tests end the battle's own script and release rows themselves. Results
 * are read back from the enemies on the stage, the released-row count, and the
 * EnemySpawnController children that stay under the script while a row is still placing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "battle/enemies/bosses/BigBossOne.h"
#include "battle/enemies/level/EnemySpawnController.h"
#include "battle/enemies/level/LevelController.h"
#include "battle/enemies/normal/NormalFlyFour.h"
#include "battle/enemies/normal/NormalFlyOne.h"
#include "battle/enemies/normal/NormalFlySix.h"
#include "battle/enemies/normal/NormalFlyThree.h"
#include "battle/pickups/DropArticleCache.h"
#include "engine/assets/PropertyList.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tests/battle/enemies/EnemyStage.h"

using namespace engine;

namespace {

// A row of drones (or of another kind) that hold still where they are placed, by `rule`
// from fraction x at 0.9 of the height.
EnemySpawnDetail row(int rule, float x, int count, int kind = 1) {
    EnemySpawnDetail d;
    d.enemyType = kind;
    d.moveType = 0;
    // A fraction of the 320-point width, so 0.25 puts an enemy at 80; -1 asks for a random place
    // instead.
    d.posX = x;
    d.posY = 0.9f;
    d.shootInterval = 0;
    d.spawnKind = rule;
    d.count = count;
    d.dropKind = 3;
    return d;
}

// Starts from a quiet battle and adds two ways to feed its script: a level file loaded by number,
// or single rows released by hand.
class LevelScript : public EnemyStage {
protected:
    // Puts a fixture under tests/fixtures/levels where the game looks for level n's file.
    void useLevelFile(int level, const std::string& fixture) {
        namespace fs = std::filesystem;
        fs::path config = fs::path(FileUtils::instance().downloadDir()) / "config";
        // Does nothing when the directory is already there, so tests can share it.
        fs::create_directories(config);
        // Level 0 reads level-10.plist and level 3 reads level-13.plist. Several cases write the
        // same name, and without overwrite_existing the copy would fail on a file left by an
        // earlier one.
        fs::copy_file(fs::path(ZEPHRAK_TEST_FIXTURES) / "levels" / fixture,
                      config / format("level-1%d.plist", level), fs::copy_options::overwrite_existing);
    }
    // Belongs to the current battle, so a test has to start one before it asks for the script.
    LevelController& script() { return *battle().getLevelController(); }
    // A battle whose own script is silenced, for rows a test releases itself.
    void startWithoutScript() {
        // The battle has to exist before its script can be ended. Rows passed to release()
        // afterwards are still placed, which the placement tests depend on.
        startQuietBattle();
        script().CurrentLevelEnd();
    }
    // Keeps the order of regulars(), so comparing the result with a list checks the order of
    // placement as well as the places.
    std::vector<float> xs() {
        std::vector<float> found;
        for (NormalFly* e : regulars())
            found.push_back(e->getPositionX());
        return found;
    }
    // Counts the rows still placing enemies: each has a controller under the script, and it goes
    // once the row is finished.
    size_t controllers() {
        size_t n = 0;
        // A child of another type casts to null and adds 0, so other nodes under the script do not
        // disturb the count.
        for (Node* child : script().getChildren())
            n += dynamic_cast<EnemySpawnController*>(child) != nullptr;
        return n;
    }
};

// ---- the file and its clock ----

TEST_F(LevelScript, ARowDueAtTSpawnsOnTheFrameThatPassesT) {
    startQuietBattle();
    useLevelFile(0, "timing.plist");
    script().loadCurrentLevel(0);
    // The count is taken before the script runs, so that the check at the end measures only the
    // warning this script sounds.
    const int warnings = timesPlayed("ef_warning");
    // One frame short of the row's time: 59 / 60 = 0.983 s.
    h().step(59);  // 0.983 s
    EXPECT_EQ(regulars().size(), 0u);
    h().step();  // 1.0000001 s
    ASSERT_EQ(regulars().size(), 1u);
    // Bound to a reference because typeid then reports the object's real class, not the NormalFly
    // it is reached through.
    const NormalFly& first = *regulars()[0];
    EXPECT_EQ(typeid(first), typeid(NormalFlyOne));
    EXPECT_FLOAT_EQ(regulars()[0]->getPositionX(), 80);
    EXPECT_FLOAT_EQ(regulars()[0]->getPositionY(), 0.9f * h().winSize().height);
    // Frame 149 in all, again one frame before the row is due.
    h().step(89);  // 2.483 s
    EXPECT_EQ(regulars().size(), 1u);
    EXPECT_FALSE(script().isInBossPhase());
    h().step();  // 2.5000002 s: row 1, and the script is over in the same frame
    ASSERT_EQ(regulars().size(), 2u);
    NormalFly* second = regulars()[1];
    EXPECT_FLOAT_EQ(second->getPositionX(), 240);  // cells written as numbers read the same
    EXPECT_TRUE(second->getelite());
    EXPECT_FLOAT_EQ(second->getshootInterval(), 6);
    EXPECT_TRUE(script().isInBossPhase());
    EXPECT_EQ(timesPlayed("ef_warning"), warnings + 1);
    EXPECT_EQ(script().getreleasedRows(), 2);  // the closing row never comes
}

TEST_F(LevelScript, TheBossComesSixSecondsAfterTheWarningAndAnEscortEveryTwenty) {
    startQuietBattle();
    craft().setShield(true);  // the boss's barrage would cost it a life, and a respawn its quiet gun
    useLevelFile(0, "timing.plist");
    script().loadCurrentLevel(0);
    // The script is over at frame 150, so 200 frames are enough and a script that never ends fails
    // here.
    ASSERT_TRUE(h().stepUntil([&] { return script().isInBossPhase(); }, 200));
    EXPECT_TRUE(script().isScheduled("SpawnBigBossSelector"));
    // 5.9 s and then 0.2 s more put the two checks on either side of the six-second mark.
    h().stepSeconds(5.9);
    EXPECT_TRUE(script().isScheduled("SpawnBigBossSelector"));
    h().stepSeconds(0.2);
    EXPECT_FALSE(script().isScheduled("SpawnBigBossSelector"));
    size_t bossesOnStage = 0;
    for (Enemy* e : enemies().getEnemies())
        bossesOnStage += dynamic_cast<BigBossOne*>(e) != nullptr;
    EXPECT_EQ(bossesOnStage, 1u);  // level 0's boss
    // The script's second row is elite too, so being elite does not mark an escort; the movement
    // pattern has to match as well.
    auto escorts = [&] {
        std::vector<NormalFly*> found;
        for (NormalFly* e : regulars())
            if (e->getelite() && e->getmoveType() == EnemyMoveTypeNine) found.push_back(e);
        return found;
    };
    h().stepSeconds(13.8);  // 19.9 s into the boss phase
    EXPECT_TRUE(escorts().empty());
    // 5.9 + 0.2 + 13.8 + 0.2 = 20.1 s into the boss phase, just past the first escort's time.
    h().stepSeconds(0.2);
    ASSERT_EQ(escorts().size(), 1u);
    NormalFly* escort = escorts()[0];
    EXPECT_EQ(typeid(*escort), typeid(NormalFlyOne));  // level 0's escort
    EXPECT_FLOAT_EQ(escort->getPositionX(), h().winSize().width * 0.5f);
    EXPECT_EQ(escort->getdropKind(), -1);
    EXPECT_FLOAT_EQ(escort->getshootInterval(), 3);  // 2 s, plus the second every enemy waits
    EXPECT_FLOAT_EQ(escort->getlife(), 30);          // an elite drone
    // Now 40.1 s in, just after the second escort. The released-row count stays at 2 because
    // escorts are not rows of the file.
    h().stepSeconds(20);
    EXPECT_EQ(script().getreleasedRows(), 2);
    EXPECT_EQ(escorts().size(), 1u);  // the first has left; the second has just come
}

// The script releases one row a frame even when two are due, so the enemy at 80 comes on frame 60
// and the one at 240 on frame 61.
TEST_F(LevelScript, RowsWithTheSameTimeComeInConsecutiveFrames) {
    startQuietBattle();
    useLevelFile(0, "same-time.plist");
    script().loadCurrentLevel(0);
    h().step(60);
    EXPECT_EQ(xs(), (std::vector<float>{80}));
    h().step();
    EXPECT_EQ(xs(), (std::vector<float>{80, 240}));
}

// What a damaged or absent level file should still produce when it is loaded as level 3.
struct BadFileCase {
    const char* fixture;           // null: no file at all
    std::vector<double> releases;  // seconds at which rows come
    // Also in seconds from the load; 1.0 / 60 means the first frame stepped.
    double bossPhaseAt;
};

// GoogleTest finds this by the type's namespace and uses it to name the case in a failure, where
// it would otherwise print raw bytes.
void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << (c.fixture ? c.fixture : "no file");
}

class BadFiles : public LevelScript, public testing::WithParamInterface<BadFileCase> {};

TEST_P(BadFiles, BadRowsAreSkippedAndAnEmptyScriptGoesStraightToTheBoss) {
    startQuietBattle();
    const BadFileCase& c = GetParam();
    if (c.fixture) useLevelFile(3, c.fixture);
    // Cleared just before the load, so the problems counted below come from reading and running
    // this file.
    Log::resetProblemCount();
    script().loadCurrentLevel(3);
    std::vector<double> releases;
    int rows = 0;
    double bossPhaseAt = -1;
    // Four seconds reach well past the latest time in the table, 2.5 s, so a row that came too
    // often or too late would be caught.
    for (int frame = 1; frame <= 4 * 60; ++frame) {
        h().step();
        // Notes a frame once however many rows it releases. Two rows in one frame would leave the
        // list short and fail the size check.
        if (script().getreleasedRows() > rows) releases.push_back(frame / 60.0);
        rows = script().getreleasedRows();
        // Records only the first frame of the boss phase. If it never comes, the -1 stays and
        // fails the comparison below.
        if (bossPhaseAt < 0 && script().isInBossPhase()) bossPhaseAt = frame / 60.0;
    }
    // Fatal on a mismatch, because the loop after it indexes both lists by the same number.
    ASSERT_EQ(releases.size(), c.releases.size());
    for (size_t i = 0; i < releases.size(); ++i)
        EXPECT_NEAR(releases[i], c.releases[i], 1.0 / 60);
    EXPECT_NEAR(bossPhaseAt, c.bossPhaseAt, 1.0 / 60);
    EXPECT_GT(Log::problemCount(), 0) << "what was wrong with the file is reported";
    // No row was handed a null enemy: every released row placed its enemy.
    EXPECT_EQ(regulars().size(), c.releases.size());
}

// An empty release list goes with a boss phase on the first frame: with no playable row there is
// nothing to wait for. In the other cases the phase starts with the last row or some time after
// it.
INSTANTIATE_TEST_SUITE_P(
    Files, BadFiles,
    testing::Values(
        BadFileCase{"bad-rows.plist",
                    {0.5, 2.5},
                    2.5},  // kind 11, rule 6, 3 cells
                           // A row at 1e30 s comes with the row before it, and so does the end at 1e9 s.
        BadFileCase{"far-times.plist", {0.5, 0.5 + 1.0 / 60, 1.5}, 1.5 + 1.0 / 60},
        BadFileCase{"fewer-rows.plist", {0.5, 1.0}, 1.5}, BadFileCase{"fewer-times.plist", {0.5}, 0.5},
        BadFileCase{"empty.plist", {}, 1.0 / 60}, BadFileCase{"garbage.plist", {}, 1.0 / 60},
        BadFileCase{nullptr, {}, 1.0 / 60}));

TEST_F(LevelScript, TheRowsCellsReadAsTheLevelFileWritesThem) {
    // The nine cells are, in order, kind, movement, x, y, shot interval, rule, count, drop and
    // elite.
    struct Cells {
        std::vector<std::string> cells;
        bool playable;
        int count;
        bool elite;
    };
    const std::vector<Cells> cases = {
        {{"1", "7", "0.5", "1", "0", "1", "3.7", "3", "1"}, true, 3, true},    // "3.7" reads 3
        {{"1", "7", "0.5", "1", "0", "1", "2", "3", "true"}, true, 2, false},  // only "1" is elite
        {{"1", "7", "0.5", "1", "0", "1", "2", "3", "01"}, true, 2, false},
        {{"1", "7", "0.5", "1", "0", "1", "2", "3", "1 "}, true, 2, false},
        {{"10", "12", "-1", "1", "0", "5", "2", "-1", "0"}, true, 2, false},
        {{"0", "7", "0.5", "1", "0", "1", "2", "3", "0"}, false, 0, false},  // no kind 0
        {{"1", "7", "0.5", "1", "0", "0", "2", "3", "0"}, false, 0, false},  // no rule 0
        {{"1", "7", "0.5", "1", "0", "1", "2", "3"}, false, 0, false},       // eight cells
    };
    for (const Cells& c : cases) {
        // Cells are pushed as text, so each value goes through the same conversion as a string in
        // a level file.
        PlistValue cells = PlistValue::Array{};
        for (const std::string& text : c.cells)
            cells.push(text);
        EnemySpawnDetail d;
        std::string why;
        ASSERT_EQ(EnemySpawnDetail::fromRow(cells, d, why), c.playable) << c.cells[0] << " " << c.cells[5];
        if (!c.playable) {
            EXPECT_FALSE(why.empty());
            // A refused row has to give its reason, but what it left in the detail is not checked.
            continue;
        }
        EXPECT_EQ(d.count, c.count);
        EXPECT_EQ(d.elite, c.elite);
    }
}

TEST_F(LevelScript, CellsOutOfRangeReadAsTheirDefaultsAndAreReportedOnce) {
    struct Bad {
        std::vector<std::string> cells;
        EnemySpawnDetail want;  // only the fields checked below
    };
    // Sets just the fields the test compares, in the order of their cells.
    auto detail = [](int move, float x, float y, float shot, int count, int drop) {
        EnemySpawnDetail d;
        d.moveType = move;
        d.posX = x;
        d.posY = y;
        d.shootInterval = shot;
        d.count = count;
        d.dropKind = drop;
        return d;
    };
    // In the first row every cell from movement to drop except the rule is out of range: pattern
    // 99 reads as 7, x 7 as -1 (random), y -3 as 1, the interval 1e6 as 2, the count 100000 as 1
    // and the drop 42 as 3. The last row sits on the limits and has to come through unchanged.
    const std::vector<Bad> cases = {
        {{"1", "99", "7", "-3", "1e6", "1", "100000", "42", "0"}, detail(7, -1, 1, 2, 1, 3)},
        {{"1", "0", "-0.5", "1.6", "-1", "1", "-2", "-2", "0"}, detail(7, -1, 1, 2, 1, 3)},
        {{"1", "12", "1", "0", "60", "1", "100", "-1", "0"}, detail(12, 1, 0, 60, 100, -1)},  // the edges
    };
    for (const Bad& c : cases) {
        PlistValue cells = PlistValue::Array{};
        for (const std::string& text : c.cells)
            cells.push(text);
        EnemySpawnDetail d;
        std::string why;
        Log::resetProblemCount();
        // Succeeds even with bad cells: a value out of range costs the row its value, while a bad
        // kind or rule costs it the whole row. The label carries the movement cell, so each case
        // has its own.
        ASSERT_TRUE(EnemySpawnDetail::fromRow(cells, d, why, "row " + c.cells[1])) << why;
        EXPECT_EQ(d.moveType, c.want.moveType) << c.cells[1];
        EXPECT_EQ(d.posX, c.want.posX) << c.cells[2];
        EXPECT_EQ(d.posY, c.want.posY) << c.cells[3];
        EXPECT_EQ(d.shootInterval, c.want.shootInterval) << c.cells[4];
        EXPECT_EQ(d.count, c.want.count) << c.cells[6];
        EXPECT_EQ(d.dropKind, c.want.dropKind) << c.cells[7];
        const int reported = Log::problemCount();
        // Movement 12 marks the one case without a bad cell, the only one that may report nothing.
        EXPECT_EQ(reported > 0, c.cells[1] != "12") << "bad cells are reported, good ones not";
        // Reading the same row under the same label again must leave the problem count where it
        // was.
        EnemySpawnDetail::fromRow(cells, d, why, "row " + c.cells[1]);
        EXPECT_EQ(Log::problemCount(), reported) << "reported once";
    }
}

// ---- placing a row ----

struct PlaceCase {
    const char* what;
    EnemySpawnDetail row;
    std::vector<float> xs;  // in the order they are placed
    bool oneByOne;          // 0.45 s apart, the first 0.45 s after the release
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.what;
}

// Releases one row into a battle whose script is over, so every enemy found comes from that row.
class Placements : public LevelScript, public testing::WithParamInterface<PlaceCase> {};

TEST_P(Placements, EachRulePlacesItsRow) {
    startWithoutScript();
    const PlaceCase& c = GetParam();
    script().release(c.row);
    const size_t count = c.xs.size();
    if (c.oneByOne) {
        EXPECT_TRUE(regulars().empty());
        for (size_t i = 1; i <= count; ++i) {
            // 0.45 s is exactly 27 frames, so after 26 the next enemy must still be absent and one
            // more frame must bring it.
            h().step(26);  // 0.45 s after the last is frame 27
            EXPECT_EQ(regulars().size(), i - 1) << c.what;
            h().step();
            EXPECT_EQ(regulars().size(), i) << c.what;
        }
    }
    EXPECT_EQ(xs(), c.xs) << c.what;
    for (NormalFly* e : regulars())
        EXPECT_FLOAT_EQ(e->getPositionY(), 0.9f * h().winSize().height);
    // A second is longer than two of the 0.45 s gaps, so an enemy too many would have shown
    // itself.
    h().stepSeconds(1);
    EXPECT_EQ(regulars().size(), count) << c.what << ": nothing more";
    EXPECT_EQ(controllers(), 0u) << c.what << ": a finished row leaves the script";
}

// Gives n places from `from`, each `step` further: line(256, -40, 7) runs from 256 down to 16, and
// a step of 0 repeats one place.
std::vector<float> line(float from, float step, int n) {
    std::vector<float> xs;
    for (int i = 0; i < n; ++i)
        xs.push_back(from + step * static_cast<float>(i));
    return xs;
}

// Places follow from a width of 320. Starts are held between 15 and 305: 0.02 gives 6.4, moved to
// 15, and 0.99 gives 316.8, moved to 305. Lines and teams step 40 towards the far side, and from
// the middle to the right. They stop at the edge: from 32 the seventh enemy stands at 272 and an
// eighth at 312 would be past 305, so a row of ten is cut to seven.
INSTANTIATE_TEST_SUITE_P(
    Rules, Placements,
    testing::Values(PlaceCase{"a single file of five", row(1, 0.25f, 5), line(80, 0, 5), true},
                    PlaceCase{"a single enemy, at once", row(1, 0.25f, 1), {80}, false},
                    PlaceCase{"a single file of none still sends one", row(1, 0.25f, 0), {80}, false},
                    PlaceCase{"a line from the right", row(2, 0.9f, 4), {288, 248, 208, 168}, false},
                    PlaceCase{"a line from the left, cut at the edge", row(2, 0.1f, 10), line(32, 40, 7),
                              false},
                    PlaceCase{"a line from the middle goes right", row(2, 0.5f, 3), {160, 200, 240}, false},
                    PlaceCase{"a line held 15 from the edge", row(2, 0.99f, 2), {305, 265}, false},
                    PlaceCase{"a team from the left edge", row(3, 0.02f, 4), line(15, 40, 4), true},
                    PlaceCase{"a team from the right", row(3, 0.95f, 3), {304, 264, 224}, true},
                    PlaceCase{"a team that reaches the edge", row(3, 0.8f, 9), line(256, -40, 7), true},
                    PlaceCase{"a stream", row(4, 0.75f, 3), line(240, 0, 3), true},
                    PlaceCase{"at the same time is a stream", row(5, 0.75f, 2), line(240, 0, 2), true},
                    PlaceCase{"a stream of none still sends one", row(4, 0.75f, 0), {240}, false},
                    PlaceCase{"a stream of kind 11 sends nothing", row(4, 0.75f, 1, 11), {}, false}));

TEST_F(LevelScript, RandomPlacesSingleAndStreamPerEnemyLineAndTeamPerRow) {
    startWithoutScript();
    const float W = h().winSize().width;
    // A fixed seed makes the draws below the same on every run.
    Random::shared().seed(11);
    for (int rule : {1, 4}) {
        SCOPED_TRACE(rule == 1 ? "single" : "stream");
        // Clears the enemies of the rule before, so that xs() sees this one's alone.
        enemies().removeAllChildren();
        script().release(row(rule, -1, 8));
        // Eight gaps of 0.45 s and a little more, enough for the slowest row to finish placing.
        h().stepSeconds(8 * 0.45 + 0.1);
        std::vector<float> found = xs();
        ASSERT_EQ(found.size(), 8u);
        const float margin = rule == 1 ? 40 : 30;
        for (float x : found) {
            EXPECT_GE(x, margin);
            EXPECT_LT(x, W);
        }
        // Sorted so that last minus first is the spread; one draw shared by the row would make it
        // 0.
        std::sort(found.begin(), found.end());
        EXPECT_GT(found.back() - found.front(), 40) << "each enemy draws its own place";
    }
    for (int rule : {2, 3}) {
        SCOPED_TRACE(rule == 2 ? "line" : "team");
        enemies().removeAllChildren();
        script().release(row(rule, -1, 3));
        h().stepSeconds(3 * 0.45 + 0.1);
        std::vector<float> found = xs();
        // A random start near an edge may cut the row, so two of the three enemies are enough to
        // measure a gap.
        ASSERT_GE(found.size(), 2u);
        for (size_t i = 1; i < found.size(); ++i)
            EXPECT_NEAR(std::abs(found[i] - found[i - 1]), 40, 1e-3) << "one draw for the whole row";
    }
}

TEST_F(LevelScript, AKindTheGameDoesNotHaveIsSkippedAndReported) {
    startWithoutScript();
    Log::resetProblemCount();
    // The spawn methods are called directly here, past release(), with a kind just above the range
    // and one just below.
    script().singleSpawn(row(1, 0.5f, 1, 11));
    script().symmetricalSpawn(row(2, 0.5f, 3, 0));
    EXPECT_TRUE(regulars().empty());
    EXPECT_EQ(enemies().getChildrenCount(), 0u);
    EXPECT_GT(Log::problemCount(), 0);
    EXPECT_EQ(controllers(), 0u);
}

// ---- the end of the level ----

// The boss is down: the rows still placing enemies stop, and the battle's wipe destroys the
// enemies left as any blow would, their score, kills and drops counted.
TEST_F(LevelScript, WinningTheLevelStopsTheRowsAndTheWipeDestroysTheSurvivors) {
    startQuietBattle();
    useLevelFile(0, "long-stream.plist");
    script().loadCurrentLevel(0);
    // 1.5 s: the release at 0.1, three gaps and a margin. A fourth enemy would be due at 1.9 s, so
    // the row is still at work when the level is won.
    h().stepSeconds(0.1 + 3 * 0.45 + 0.05);
    ASSERT_EQ(regulars().size(), 3u);
    ASSERT_EQ(controllers(), 1u);
    const int points = battle().getPlayerPoint();
    const int kills = battle().getdamagedEnemyCount();
    // Added up before the wipe, to be compared with the points the battle gains from it.
    int worth = 0;
    for (NormalFly* e : regulars()) {
        ASSERT_LE(e->getlife(), 100) << "one the wipe destroys";
        worth += e->getpoints();
    }
    const size_t pickups = battle().getDropArticleCache()->getChildrenCount();

    battle().currentLevelOver();  // the boss is destroyed
    h().step();
    EXPECT_EQ(controllers(), 0u);
    EXPECT_FALSE(script().isScheduled("SpawnElFlySelector"));
    // Destroyed enemies stay in the pool while they explode, so they can still be asked here.
    for (NormalFly* e : regulars())
        EXPECT_TRUE(e->getDeath());
    EXPECT_EQ(battle().getPlayerPoint(), points + worth);
    EXPECT_EQ(battle().getdamagedEnemyCount(), kills + 3);
    h().stepSeconds(0.7);  // the explosions, then the drops
    EXPECT_GT(battle().getDropArticleCache()->getChildrenCount(), pickups);
    // Longer than the 20 s between escorts, so an escort timer left running would be seen.
    h().stepSeconds(25);
    EXPECT_TRUE(regulars().empty()) << "no more rows and no escorts";
}

struct WrapCase {
    int level;
    // A pointer because type_info objects cannot be copied.
    const std::type_info* escort;
};

void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << "level " << c.level;
}

class Wrap : public LevelScript, public testing::WithParamInterface<WrapCase> {};

TEST_P(Wrap, LevelsBeyondTheFifthMeetTheFiveBossPhasesAgain) {
    startQuietBattle();
    // The battle and its script are each told the level; the load alone does not go through
    // setLevel.
    battle().setLevel(GetParam().level);
    script().loadCurrentLevel(GetParam().level);  // no such file: straight to the boss phase
    h().step();
    ASSERT_TRUE(script().isInBossPhase());
    // Just past the first escort's 20 s. The boss has come by then too, but is not among the
    // regulars, so one enemy is expected.
    h().stepSeconds(20.05);
    std::vector<NormalFly*> found = regulars();
    ASSERT_EQ(found.size(), 1u);
    const NormalFly& escort = *found[0];
    EXPECT_EQ(typeid(escort), *GetParam().escort);
    EXPECT_TRUE(found[0]->getelite());
}

// The phases repeat every five levels: 5 meets level 0's escort again, while 6 and 8 come round to
// the phases of levels 1 and 3.
INSTANTIATE_TEST_SUITE_P(Levels, Wrap,
                         testing::Values(WrapCase{0, &typeid(NormalFlyOne)},
                                         WrapCase{2, &typeid(NormalFlyFour)},
                                         WrapCase{5, &typeid(NormalFlyOne)},
                                         WrapCase{6, &typeid(NormalFlyThree)},
                                         WrapCase{8, &typeid(NormalFlySix)}));

}  // namespace
