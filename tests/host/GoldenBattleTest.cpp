// Golden battles: seeded battles flown by the autopilot whose whole report is pinned in
// tests/fixtures/golden/, one JSON file each. The real `zephrak` program flies each again, as a
// designer runs it, from a fresh profile, and must come to the same report field by field: the
// same battle from the same seed, frame for frame. A pinned file names its own battle (its
// seed, series and level). When the game's content or rules change on purpose,
// `scripts/golden-battle --update BUILD` pins the new reports.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "tests/host/RunProgram.h"
#include "tests/support/ScratchDir.h"

namespace host {
namespace {

const std::filesystem::path kGoldenDir = std::filesystem::path(ZEPHRAK_TEST_FIXTURES) / "golden";

std::vector<std::string> pinnedBattles() {
    std::vector<std::string> names;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(kGoldenDir, missing))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string text(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> out(buffer);
    value.Accept(out);
    return buffer.GetString();
}

// One line per field that differs: changed, missing from the run, or new in it.
std::vector<std::string> differences(const rapidjson::Value& pinned, const rapidjson::Value& ran) {
    std::vector<std::string> lines;
    for (const auto& field : pinned.GetObject()) {
        const std::string name = field.name.GetString();
        auto found = ran.FindMember(field.name);
        if (found == ran.MemberEnd())
            lines.push_back(name + ": pinned " + text(field.value) + ", missing from the run");
        else if (found->value != field.value)
            lines.push_back(name + ": pinned " + text(field.value) + ", ran " + text(found->value));
    }
    for (const auto& field : ran.GetObject())
        if (!pinned.HasMember(field.name))
            lines.push_back(std::string(field.name.GetString()) + ": not pinned, ran " + text(field.value));
    return lines;
}

rapidjson::Document parse(const std::string& json) {
    rapidjson::Document document;
    document.Parse(json.c_str());
    return document;
}

class GoldenBattle : public testing::TestWithParam<std::string> {};

TEST_P(GoldenBattle, ComesToThePinnedReportFieldByField) {
    if (!std::filesystem::exists(std::string(ZEPHRAK_PROGRAM_RESOURCES) + "/HD/background1.plist"))
        GTEST_SKIP() << "the game's art is not built";
    const std::string pinnedFile = (kGoldenDir / (GetParam() + ".json")).string();
    auto pinnedText = engine::FileUtils::readFile(pinnedFile);
    ASSERT_TRUE(pinnedText) << pinnedFile;
    rapidjson::Document pinned = parse(*pinnedText);
    ASSERT_TRUE(pinned.IsObject()) << pinnedFile << " is not a JSON object";
    for (const char* key : {"seed", "series", "level"})
        ASSERT_TRUE(pinned.HasMember(key) && pinned[key].IsInt()) << pinnedFile << " names no " << key;

    engine::ScratchDir dir{"golden"};
    const std::string arguments =
        "--headless --autoplay --series " + std::to_string(pinned["series"].GetInt()) + " --level " +
        std::to_string(pinned["level"].GetInt()) + " --seed " + std::to_string(pinned["seed"].GetInt()) +
        " --report report.json --data-dir data";
    Finished run =
        runProgram(dir.path(), arguments, std::string("ZEPHRAK_RESOURCES=") + ZEPHRAK_PROGRAM_RESOURCES);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto reportText = engine::FileUtils::readFile(dir / "report.json");
    ASSERT_TRUE(reportText) << "no report from zephrak " << arguments;
    rapidjson::Document ran = parse(*reportText);
    ASSERT_TRUE(ran.IsObject()) << "the report is not a JSON object: " << *reportText;

    std::string listed;
    for (const std::string& line : differences(pinned, ran))
        listed += "\n  " + line;
    EXPECT_TRUE(listed.empty())
        << "zephrak " << arguments << " differs from " << pinnedFile << ":" << listed
        << "\n(when the change is meant, scripts/golden-battle --update pins the new report)";
}

INSTANTIATE_TEST_SUITE_P(Pinned, GoldenBattle, testing::ValuesIn(pinnedBattles()),
                         [](const testing::TestParamInfo<std::string>& battle) {
                             std::string name = battle.param;
                             std::replace_if(
                                 name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); },
                                 '_');
                             return name;
                         });

}  // namespace
}  // namespace host
