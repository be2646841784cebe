// The five packaged level files, read the way the level script reads them: every row a wave
// the controller and the enemies accept, and the closing row that is never released.
#include <gtest/gtest.h>

#include <cstdlib>

#include "data/DataHandle.h"
#include "tests/tools/content/PackagedContent.h"
#include "tools/tables/Tables.h"

namespace {

using engine::PlistValue;

// The level controller reads whole numbers with atoi and decimals with strtod.
int atoiCell(const PlistValue& row, size_t i) {
    return std::atoi(row[i].asString().c_str());
}
double strtodCell(const PlistValue& row, size_t i) {
    return std::strtod(row[i].asString().c_str(), nullptr);
}

class LevelFiles : public PackagedContent, public testing::WithParamInterface<int> {};

TEST_P(LevelFiles, EveryWaveIsOneTheGameCanFly) {
    const int level = GetParam();
    DataHandle* data = DataHandle::SharedDataHandle();
    data->loadWhichLevelDate(level);
    const auto times = data->getTimeArray();
    const auto waves = data->getEnemyArray();
    ASSERT_TRUE(times && waves);
    const tables::LevelScript& script = content().scripts.at(static_cast<size_t>(level));
    // The content's waves plus the closing row.
    ASSERT_EQ(times->size(), script.rows.size() + 1);
    ASSERT_EQ(waves->size(), times->size());
    ASSERT_GE(times->size(), 2u);

    double previous = 0;
    for (size_t i = 0; i < times->size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const double time = std::strtod((*times)[i].asString().c_str(), nullptr);
        EXPECT_GE(time, previous);
        previous = time;

        const PlistValue& row = (*waves)[i];
        ASSERT_EQ(row.size(), 9u);
        for (size_t c = 0; c < 9; ++c)
            ASSERT_TRUE(row[c].isString());
        EXPECT_GE(atoiCell(row, 0), 1);  // enemy kinds 1..10
        EXPECT_LE(atoiCell(row, 0), 10);
        const int move = atoiCell(row, 1);
        EXPECT_GE(move, 1);
        EXPECT_LE(move, 12);
        const double x = strtodCell(row, 2);
        EXPECT_TRUE(x == -1 || (x >= 0 && x <= 1)) << x;
        // A wanderer only wanders when it enters at mid-width; elsewhere it just falls.
        if (move == 12) {
            EXPECT_EQ(x, 0.5);
        }
        // A spiral's first loop swings 60 points outward: from nearer an edge it leaves at once.
        if (move == 5) {
            EXPECT_TRUE(x >= 0.25 && x <= 0.75) << x;
        }
        const double y = strtodCell(row, 3);
        EXPECT_GT(y, 0);  // above the top edge an enemy is off the screen and removed at once
        EXPECT_LE(y, 1);
        EXPECT_GE(strtodCell(row, 4), 0);
        EXPECT_GE(atoiCell(row, 5), 1);  // placement rules 1..5
        EXPECT_LE(atoiCell(row, 5), 5);
        EXPECT_GE(atoiCell(row, 6), 1);
        EXPECT_GE(atoiCell(row, 7), -1);  // drops -1..3
        EXPECT_LE(atoiCell(row, 7), 3);
        const std::string elite = row[8].asString();
        EXPECT_TRUE(elite == "0" || elite == "1") << elite;
    }

    // The closing row: at the time of the last wave, so the boss phase follows that wave.
    const PlistValue& last = (*waves)[waves->size() - 1];
    const tables::ScriptRow end = tables::scriptEndRow(script);
    EXPECT_EQ((*times)[times->size() - 1].asString(), script.rows.back().time);
    EXPECT_EQ(last[0].asString(), end.kind);
    EXPECT_EQ(last[6].asString(), end.count);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelFiles, testing::Values(0, 1, 2, 3, 4));

// The campaign gets harder: each level holds more enemies than the one before, and the first
// level asks for no aimed fire (kinds 4 to 7) while the last has every kind.
class Campaign : public PackagedContent {};

TEST_F(Campaign, LevelsGrowInSizeAndFirepower) {
    int previousEnemies = 0;
    for (int level = 0; level < 5; ++level) {
        DataHandle::SharedDataHandle()->loadWhichLevelDate(level);
        const auto waves = DataHandle::SharedDataHandle()->getEnemyArray();
        int enemies = 0;
        bool kinds[11] = {};
        for (size_t i = 0; i + 1 < waves->size(); ++i) {  // the closing row is never released
            enemies += atoiCell((*waves)[i], 6);
            kinds[atoiCell((*waves)[i], 0)] = true;
        }
        EXPECT_GT(enemies, previousEnemies) << "level " << level;
        previousEnemies = enemies;
        for (int kind = 1; kind <= 10; ++kind) {
            if (level == 0 && kind >= 4 && kind <= 7) {
                EXPECT_FALSE(kinds[kind]) << "the first level fires aimed shots: kind " << kind;
            }
            if (level == 4) {
                EXPECT_TRUE(kinds[kind]) << "the last level lacks kind " << kind;
            }
        }
    }
}

// Each level is a real sortie of two to three minutes before its boss, and the campaign as a
// whole flies every enemy kind and every pattern.
TEST_F(Campaign, LevelsLastTwoToThreeMinutesAndFlyEveryKindAndPattern) {
    bool kinds[11] = {}, moves[13] = {};
    for (int level = 0; level < 5; ++level) {
        DataHandle::SharedDataHandle()->loadWhichLevelDate(level);
        const auto times = DataHandle::SharedDataHandle()->getTimeArray();
        const auto waves = DataHandle::SharedDataHandle()->getEnemyArray();
        // The boss comes 6 s after the last wave.
        const double bossAt = std::strtod((*times)[times->size() - 1].asString().c_str(), nullptr) + 6;
        EXPECT_GE(bossAt, 120) << "level " << level;
        EXPECT_LE(bossAt, 180) << "level " << level;
        for (size_t i = 0; i + 1 < waves->size(); ++i) {
            kinds[atoiCell((*waves)[i], 0)] = true;
            moves[atoiCell((*waves)[i], 1)] = true;
        }
    }
    for (int kind = 1; kind <= 10; ++kind)
        EXPECT_TRUE(kinds[kind]) << "no level flies kind " << kind;
    for (int move = 1; move <= 12; ++move)
        EXPECT_TRUE(moves[move]) << "no level flies pattern " << move;
}

}  // namespace
