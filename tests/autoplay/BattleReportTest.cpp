// The report a simulated battle leaves: written once, when the battle is decided or the run
// is stopped, with what the battle came to.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <sstream>
#include <string>

#include "autoplay/AutoPilot.h"
#include "autoplay/BattleReport.h"
#include "battle/PlayingScene.h"
#include "data/QoUserAppInfo.h"
#include "engine/assets/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/Application.h"
#include "engine/services/NotificationCenter.h"
#include "frame/GameEvents.h"
#include "frame/PlayerControls.h"
#include "game/GameApplication.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/game/GameTest.h"

using namespace engine;

namespace {

// Ends simulated battles in different ways and checks the JSON report that comes out, from the
// file write and the field names up to coins and tools. A battle starts through
// startReportedBattle, or through launch when the whole application is wanted, and both send the
// report to the same scratch path. The test then ends the battle by passing the level, losing it
// or replacing the scene, steps a frame where the ending needs one, and reads the file back. Tool
// counts are instead taken live from the recorder node found in the running scene.
class BattleReportFile : public GameTest {
protected:
    // A chosen battle without the pilot, reporting to a scratch file.
    PlayingScene& startReportedBattle() {
        BattleChoice choice;
        choice.series = 0;
        choice.level = 0;
        choice.reportFile = path();
        // An arbitrary seed that the report has to carry back unchanged; the won-level test looks
        // for 77.
        choice.runSeed = 77;
        startChosenBattle(choice);
        // The scene is dereferenced on the next line, so the battle must be on stage by the end of
        // this frame. The frame also counts towards the totals checked later.
        h().step();
        return *PlayingScene::current();
    }
    std::string path() const { return scratch_.path() + "/report.json"; }
    // Searches the node tree anew on each call and gives null when no recorder is there. The
    // filter has already proved the type, so the static_cast needs no second check.
    BattleRecorder* recorder() {
        auto found = h().findAll([](Node* node) { return dynamic_cast<BattleRecorder*>(node) != nullptr; });
        return found.empty() ? nullptr : static_cast<BattleRecorder*>(found.front());
    }
    bool exists() const { return std::ifstream(path()).good(); }
    // Check exists() first: a missing file reads as empty text, which fails to parse and leaves a
    // null document that cannot be indexed by name.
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

// Reads in binary so that the comparison is byte for byte. A file that cannot be opened gives an
// empty string.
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

    // The padding takes the new report past 8 KB, so it cannot slip into a few bytes left over on
    // the full disk.
    EXPECT_FALSE(writeWholeFile(path, std::string(8192, ' ') + "{\"new\":2}\n", why));
    EXPECT_NE(why, "");
    EXPECT_EQ(readWhole(path), "{\"old\":1}\n");
    EXPECT_FALSE(std::ifstream(path + ".part").good());

    // A missing parent folder is a failure as well: the write does not create the path for itself.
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
    // The reached frame is set and the destroyed frame is not, so one report shows both forms: 540
    // gives true and a number, an unset frame gives false and null.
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
    // Taken just before the notification with no step between, so it is the very frame the
    // recorder should note.
    uint64_t arrived = Director::instance().getTotalFrames();
    NotificationCenter::instance().postNotification(kBossArrivedNotification);
    // These frames keep the boss's end strictly later than its arrival.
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
    // Frames become seconds at 60 a second: a boss that arrives at frame 11 and falls at frame 17
    // was fought for 6 / 60 = 0.1 s.
    EXPECT_DOUBLE_EQ(json["boss_fight_seconds"].GetDouble(),
                     static_cast<double>(json["boss_destroyed_frame"].GetUint64() - arrived) / 60.0);
}

TEST_F(BattleReportFile, AGameOverIsReportedOnceWithoutABoss) {
    PlayingScene& battle = startReportedBattle();
    battle.gameOver();
    // No step comes first: a game over writes its report at once, while a passed level waits for
    // the next frame.
    ASSERT_TRUE(exists());
    rapidjson::Document json = read();
    EXPECT_STREQ(json["ending"].GetString(), "game_over");
    EXPECT_FALSE(json["boss_reached"].GetBool());
    EXPECT_FALSE(json["boss_destroyed"].GetBool());
    // With no boss the length is null, not zero, so it cannot be taken for a very short fight.
    EXPECT_TRUE(json["boss_fight_seconds"].IsNull());
    // A later end changes nothing: the first outcome stands.
    std::remove(path().c_str());
    // With the file removed, a second write would show by bringing it back. The step gives a
    // passed level the frame it needs to report.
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
    // One frame from the start and 120 stepped here make 121; the scene change may add more, hence
    // the lower bound.
    EXPECT_GE(json["frames"].GetUint64(), 121u);
}

// A boss still being fought when the run stops has been fought until then.
TEST_F(BattleReportFile, ABossFightCutShortLastsUntilTheRunStops) {
    startReportedBattle();
    const uint64_t arrived = Director::instance().getTotalFrames();
    NotificationCenter::instance().postNotification(kBossArrivedNotification);
    h().step(90);
    h().run(Scene::create());
    h().step();
    rapidjson::Document json = read();
    // With no destroyed frame the fight runs to the report's last frame. Arrival at frame 1 and 91
    // frames in all would give 90 / 60 = 1.5 s. Both numbers must be on the director's count for
    // this to hold.
    EXPECT_DOUBLE_EQ(json["boss_fight_seconds"].GetDouble(),
                     static_cast<double>(json["frames"].GetUint64() - arrived) / 60.0);
}

// The coins the report gives are those the profile received, however the battle ends.
struct CoinsCase {
    // Serves twice: it picks how the test ends the battle and is the text expected in the report.
    const char* ending;
    int score;
};

// GoogleTest finds this by argument type, so it must stay in the same namespace as CoinsCase.
void PrintTo(const CoinsCase& c, std::ostream* out) {
    *out << c.ending;
}

class BattleReportCoins : public BattleReportFile, public testing::WithParamInterface<CoinsCase> {};

TEST_P(BattleReportCoins, AreWhatTheProfileReceived) {
    PlayingScene& battle = startReportedBattle();
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    // The profile is shared and may already hold coins, so the test compares the gain, not the
    // total.
    const int before = profile->coins;
    battle.setPoint(GetParam().score);
    const std::string ending = GetParam().ending;
    if (ending == "level_passed")
        battle.currentLevelOver();
    else if (ending == "game_over")
        battle.gameOver();
    else
        h().run(Scene::create());
    h().step();
    ASSERT_TRUE(exists());
    rapidjson::Document json = read();
    EXPECT_STREQ(json["ending"].GetString(), GetParam().ending);
    EXPECT_EQ(json["coins_earned"].GetInt(), QoUserAppInfo::ShareUserAppInfo()->coins - before);
    // A finished battle pays one coin per full 100 points, rounded down: 1250 gives 12 and 730
    // gives 7. For a stopped run the report need only agree with the profile.
    if (ending != "frames") {
        EXPECT_EQ(json["coins_earned"].GetInt(), GetParam().score / 100);
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, BattleReportCoins,
                         testing::Values(CoinsCase{"level_passed", 1250}, CoinsCase{"game_over", 730},
                                         CoinsCase{"frames", 990}));

// The tools, on the game's own resources (the display's buttons are drawn from them),
// launched as the desktop's --autoplay launches a battle.
class BattleReportTools : public BattleReportFile {
protected:
    void SetUp() override {
        BattleReportFile::SetUp();
        FileUtils::instance().setResourceRoot(ZEPHRAK_RES_DIR);
    }
    void launch(bool pilot, const std::string& model = "perfect") {
        LaunchOptions options;
        options.silent = true;
        BattleChoice choice;
        choice.series = 0;
        choice.level = 1;
        choice.pilot = pilot;
        choice.pilotModel = model;
        choice.reportFile = path();
        options.battle = choice;
        // Kept in a member because the application must outlive this call and run for the rest of
        // the test.
        game_ = createGameApplication(options);
        ASSERT_TRUE(game_->applicationDidFinishLaunching());
        h().stepSeconds(1.0);  // the fade into the battle
        ASSERT_NE(recorder(), nullptr);
    }

private:
    std::unique_ptr<Application> game_;
};

// A tool counts when it fires: a press on a tool still cooling down fires nothing.
TEST_F(BattleReportTools, ToolsUsedCountsTheToolsThatFired) {
    // The pilot stays off, so the presses below are the only source of tools fired.
    launch(false);
    EXPECT_EQ(recorder()->report().toolsUsed, 0);
    struct Press {
        ControlCommand command;
        int counted;  // the count after the press
    };
    // Presses come one frame apart, so a repeat falls within the cooldown: the second Bomb leaves
    // the count at 1 and the second Magnet at 3. Cooldowns are separate, since Shield fires right
    // after Bomb.
    for (Press press : {Press{ControlCommand::Bomb, 1}, Press{ControlCommand::Bomb, 1},
                        Press{ControlCommand::Shield, 2}, Press{ControlCommand::Magnet, 3},
                        Press{ControlCommand::Magnet, 3}, Press{ControlCommand::Boost, 4}}) {
        PlayerControls::shared().press(press.command);
        h().step();
        EXPECT_EQ(recorder()->report().toolsUsed, press.counted) << static_cast<int>(press.command);
    }
}

// The pilot's own tally of the tools it fired and the report's agree.
TEST_F(BattleReportTools, AHumanPilotsToolsAreCounted) {
    launch(true, "skilled");
    h().stepSeconds(90.0);
    auto found = h().findAll([](Node* node) { return dynamic_cast<AutoPilot*>(node) != nullptr; });
    ASSERT_EQ(found.size(), 1u);
    const int fired = static_cast<AutoPilot*>(found.front())->toolsUsed();
    // Without this, a pilot that fired nothing would pass with zero equal to zero.
    EXPECT_GT(fired, 0);
    EXPECT_EQ(recorder()->report().toolsUsed, fired);
}

}  // namespace
