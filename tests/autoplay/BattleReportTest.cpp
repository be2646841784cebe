// The report a simulated battle leaves: written once, when the battle is decided or the run
// is stopped, with what the battle came to.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <sstream>
#include <string>

#include "autoplay/BattleReport.h"
#include "battle/PlayingScene.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/NotificationCenter.h"
#include "frame/GameEvents.h"
#include "game/GameApplication.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/game/GameTest.h"

using namespace engine;

namespace {

class BattleReportFile : public GameTest {
protected:
    // A chosen battle without the pilot, reporting to a scratch file.
    PlayingScene& startReportedBattle() {
        BattleChoice choice;
        choice.series = 0;
        choice.level = 0;
        choice.reportFile = path();
        choice.runSeed = 77;
        startChosenBattle(choice);
        h().step();
        return *PlayingScene::current();
    }
    std::string path() const { return scratch_.path() + "/report.json"; }
    bool exists() const { return std::ifstream(path()).good(); }
    rapidjson::Document read() const {
        std::ifstream in(path());
        std::stringstream text;
        text << in.rdbuf();
        rapidjson::Document json;
        json.Parse(text.str().c_str());
        return json;
    }

private:
    ScratchDir scratch_;
};

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A report is there whole or not at all: a write the disk cannot take says why and leaves the
// report that was there, with no part-written file beside it.
TEST(BattleReportWrite, AFullDiskFailsWithAReasonAndLeavesTheOldReport) {
    ScratchDir dir;
    SmallDisk disk(dir / "disk", 64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    const std::string path = disk / "report.json";
    std::string why;
    ASSERT_TRUE(writeWholeFile(path, "{\"old\":1}\n", why)) << why;
    EXPECT_EQ(readWhole(path), "{\"old\":1}\n");
    ASSERT_TRUE(disk.fill());

    EXPECT_FALSE(writeWholeFile(path, std::string(8192, ' ') + "{\"new\":2}\n", why));
    EXPECT_NE(why, "");
    EXPECT_EQ(readWhole(path), "{\"old\":1}\n");
    EXPECT_FALSE(std::ifstream(path + ".part").good());

    EXPECT_FALSE(writeWholeFile(dir / "no/such/folder/report.json", "{}", why));
    EXPECT_NE(why, "");
}

TEST(BattleReportJson, NamesEveryFieldAndLeavesFramesNotReachedNull) {
    BattleReport report;
    report.seed = 9;
    report.series = 1;
    report.level = 2;
    report.craft = 3;
    report.frames = 600;
    report.score = 4500;
    report.kills = 31;
    report.livesLeft = 2;
    report.health = 12.5f;
    report.bossReachedFrame = 540;
    report.ending = "game_over";
    rapidjson::Document json;
    json.Parse(battleReportJson(report).c_str());
    ASSERT_TRUE(json.IsObject());
    EXPECT_EQ(json["seed"].GetUint(), 9u);
    EXPECT_EQ(json["series"].GetInt(), 1);
    EXPECT_EQ(json["level"].GetInt(), 2);
    EXPECT_EQ(json["craft"].GetInt(), 3);
    EXPECT_EQ(json["frames"].GetUint64(), 600u);
    EXPECT_EQ(json["score"].GetInt(), 4500);
    EXPECT_EQ(json["kills"].GetInt(), 31);
    EXPECT_EQ(json["lives_left"].GetInt(), 2);
    EXPECT_DOUBLE_EQ(json["health"].GetDouble(), 12.5);
    EXPECT_TRUE(json["boss_reached"].GetBool());
    EXPECT_EQ(json["boss_reached_frame"].GetUint64(), 540u);
    EXPECT_FALSE(json["boss_destroyed"].GetBool());
    EXPECT_TRUE(json["boss_destroyed_frame"].IsNull());
    EXPECT_STREQ(json["ending"].GetString(), "game_over");
}

TEST_F(BattleReportFile, AWonLevelIsReportedWithBothBossFramesAndEndsTheRun) {
    PlayingScene& battle = startReportedBattle();
    h().step(10);
    uint64_t arrived = Director::instance().getTotalFrames();
    NotificationCenter::instance().postNotification(kBossArrivedNotification);
    h().step(5);
    battle.setPoint(1200);
    battle.currentLevelOver();
    EXPECT_FALSE(exists());  // the level ends between frames
    h().step();
    ASSERT_TRUE(exists());
    rapidjson::Document json = read();
    EXPECT_STREQ(json["ending"].GetString(), "level_passed");
    EXPECT_EQ(json["seed"].GetUint(), 77u);
    EXPECT_EQ(json["score"].GetInt(), 1200);
    EXPECT_EQ(json["boss_reached_frame"].GetUint64(), arrived);
    EXPECT_GT(json["boss_destroyed_frame"].GetUint64(), arrived);
    EXPECT_EQ(json["lives_left"].GetInt(), 3);
    EXPECT_TRUE(Director::instance().hasEnded());
}

TEST_F(BattleReportFile, AGameOverIsReportedOnceWithoutABoss) {
    PlayingScene& battle = startReportedBattle();
    battle.gameOver();
    ASSERT_TRUE(exists());
    rapidjson::Document json = read();
    EXPECT_STREQ(json["ending"].GetString(), "game_over");
    EXPECT_FALSE(json["boss_reached"].GetBool());
    EXPECT_FALSE(json["boss_destroyed"].GetBool());
    // A later end changes nothing: the first outcome stands.
    std::remove(path().c_str());
    battle.currentLevelOver();
    h().step();
    EXPECT_FALSE(exists());
}

TEST_F(BattleReportFile, ARunStoppedBeforeTheEndReportsWhereItGot) {
    startReportedBattle();
    h().step(120);
    EXPECT_FALSE(exists());
    h().run(Scene::create());  // the battle leaves the stage, as at a frame limit's purge
    h().step();
    ASSERT_TRUE(exists());
    rapidjson::Document json = read();
    EXPECT_STREQ(json["ending"].GetString(), "frames");
    EXPECT_GE(json["frames"].GetUint64(), 121u);
}

}  // namespace
