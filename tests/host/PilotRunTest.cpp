// The autopilot's models and the chosen run's craft, upgrade and tools, as a designer runs them: the
// real `zephrak` program, headless, from a fresh profile.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <string>

#include "engine/assets/FileUtils.h"
#include "tests/host/RunProgram.h"
#include "tests/support/ScratchDir.h"

namespace host {
namespace {

class PilotRun : public testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(ZEPHRAK_PROGRAM_RESOURCES) + "/HD/background1.plist"))
            GTEST_SKIP() << "the game's art is not built";
    }
    // One headless battle of series 0 on the data directory `data`; the report's text.
    std::string fly(const std::string& flags, const std::string& data = "data") {
        std::filesystem::remove(dir_ / "report.json");
        const std::string arguments =
            "--headless --autoplay --series 0 --report report.json --data-dir " + data + " " + flags;
        Finished run =
            runProgram(dir_.path(), arguments, std::string("ZEPHRAK_RESOURCES=") + ZEPHRAK_PROGRAM_RESOURCES);
        EXPECT_EQ(run.exitCode, 0) << arguments << "\n" << run.err;
        return engine::FileUtils::readFile(dir_ / "report.json").value_or("");
    }
    static rapidjson::Document parse(const std::string& json) {
        rapidjson::Document document;
        document.Parse(json.c_str());
        return document;
    }

    engine::ScratchDir dir_{"pilot-run"};
};

// The hand's noise and the tools come from the pilot's own source, seeded from --seed: the same
// seed flies the same battle, and the models fly it differently.
TEST_F(PilotRun, AModelFliesTheSameFromTheSameSeedAndModelsDiffer) {
    const std::string novice = fly("--level 1 --seed 4 --pilot novice", "a");
    ASSERT_FALSE(novice.empty());
    EXPECT_EQ(fly("--level 1 --seed 4 --pilot novice", "b"), novice);

    auto flown = [](const rapidjson::Document& report) {
        return std::to_string(report["frames"].GetUint64()) + " " + std::to_string(report["score"].GetInt()) +
               " " + std::to_string(report["kills"].GetInt()) + " " + report["ending"].GetString();
    };
    rapidjson::Document noviceReport = parse(novice);
    EXPECT_STREQ(noviceReport["pilot"].GetString(), "novice");
    EXPECT_GT(noviceReport["tools_used"].GetInt(), 0);
    rapidjson::Document perfect = parse(fly("--level 1 --seed 4", "c"));
    EXPECT_STREQ(perfect["pilot"].GetString(), "perfect");
    EXPECT_EQ(perfect["tools_used"].GetInt(), 0);  // the perfect pilot leaves the tools alone
    rapidjson::Document skilled = parse(fly("--level 1 --seed 4 --pilot skilled", "d"));
    EXPECT_NE(flown(noviceReport), flown(perfect));
    EXPECT_NE(flown(noviceReport), flown(skilled));
    EXPECT_NE(flown(skilled), flown(perfect));
}

// --craft and --upgrade fly this run only: the runs after it, on the same profile, fly the
// profile's own craft at that craft's own upgrade level.
TEST_F(PilotRun, TheChosenCraftAndUpgradeAreNotSaved) {
    rapidjson::Document chosen = parse(fly("--level 0 --seed 1 --frames 300 --craft 2 --upgrade 5"));
    ASSERT_TRUE(chosen.IsObject());
    EXPECT_EQ(chosen["craft"].GetInt(), 2);
    EXPECT_EQ(chosen["upgrade"].GetInt(), 5);

    rapidjson::Document sameCraft = parse(fly("--level 0 --seed 1 --frames 300 --craft 2"));
    ASSERT_TRUE(sameCraft.IsObject());
    EXPECT_EQ(sameCraft["craft"].GetInt(), 2);
    EXPECT_EQ(sameCraft["upgrade"].GetInt(), 0);  // craft 2 is still locked on the profile

    rapidjson::Document own = parse(fly("--level 0 --seed 1 --frames 300"));
    ASSERT_TRUE(own.IsObject());
    EXPECT_EQ(own["craft"].GetInt(), 0);
    EXPECT_EQ(own["upgrade"].GetInt(), 0);
}

// --tools sets the four tools' stock for this battle only: a pilot that uses the tools has none
// to use with 0 (this battle drops none either), and the next battle on the same profile flies
// with the first run's three of each again.
TEST_F(PilotRun, TheChosenToolStockIsNotSaved) {
    rapidjson::Document none = parse(fly("--level 1 --seed 4 --pilot novice --tools 0", "tools"));
    ASSERT_TRUE(none.IsObject());
    EXPECT_EQ(none["tools_used"].GetInt(), 0);
    // Its replay would begin on the profile's own stock and fly another battle: none is kept.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "tools/replays")) << "a --tools battle was kept";

    rapidjson::Document own = parse(fly("--level 1 --seed 4 --pilot novice", "tools"));
    ASSERT_TRUE(own.IsObject());
    EXPECT_GT(own["tools_used"].GetInt(), 0);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "tools/replays"));  // an ordinary battle is kept
    // On fresh profiles the same battle with nine of each uses more than with the first three.
    rapidjson::Document three = parse(fly("--level 1 --seed 4 --pilot novice", "three"));
    rapidjson::Document nine = parse(fly("--level 1 --seed 4 --pilot novice --tools 9", "nine"));
    ASSERT_TRUE(three.IsObject() && nine.IsObject());
    EXPECT_GT(nine["tools_used"].GetInt(), three["tools_used"].GetInt());
}

}  // namespace
}  // namespace host
