/*
 * Checks the score book that MyDateabase keeps for each difficulty: nine places in falling order,
 * a date beside each score, and a best score. Tests file records through `insert`, then read them
 * back as bare scores or as whole records. The fixture replaces the wall clock with its own
 * `clock`, so the dates to expect are known exactly. The last test also looks beneath the book, at
 * the keys its values are stored under.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "data/AESUserDefault.h"
#include "data/MyDateabase.h"
#include "data/WallClock.h"
#include "engine/services/SettingsStore.h"
#include "tests/support/game/GameTest.h"

namespace {

class ScoreBook : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        clock = 1394215509;  // a spring evening of 2014
        // The lambda reads `clock` at each call, so a test moves time just by assigning to the
        // member.
        WallClock::setSource([this] { return clock; });
    }
    void TearDown() override {
        // The source captures `this`, so it has to go before the fixture is destroyed; a later
        // date lookup would otherwise read a dead object.
        WallClock::setSource(nullptr);
        GameTest::TearDown();
    }
    static void insert(int difficulty, int score) {
        UserScores* record = UserScores::create();
        record->setNanDu(difficulty);
        record->setiScores(score);
        MyDateabase::inserScores(record);
    }
    static std::vector<int> scores(int difficulty) {
        std::vector<int> out;
        for (const auto& record : MyDateabase::getScoresList(difficulty))
            out.push_back(record->getiScores());
        return out;
    }
    // Builds the expected text with this process's own time zone, so the comparisons hold wherever
    // the tests run.
    static std::string localDate(std::time_t at) {
        std::tm t{};
        localtime_r(&at, &t);
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &t);
        return text;
    }

    std::time_t clock = 0;
};

TEST_F(ScoreBook, ANewBookHasNineEmptyPlaces) {
    const auto list = MyDateabase::getScoresList(0);
    ASSERT_EQ(list.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(list[i]->getorderid(), i);
        EXPECT_EQ(list[i]->getNanDu(), 0);
        EXPECT_EQ(list[i]->getiScores(), 0);
        EXPECT_EQ(list[i]->getdate(), "");
        EXPECT_FALSE(list[i]->getSelected());
    }
    EXPECT_EQ(MyDateabase::getMaxScores(0), 0);
}

struct InsertCase {
    const char* name;
    std::vector<int> inserted;
    std::vector<int> book;
};

// GoogleTest finds this overload by argument lookup and shows the case's name in its messages
// instead of its contents.
void PrintTo(const InsertCase& c, std::ostream* os) {
    *os << c.name;
}

class Inserting : public ScoreBook, public testing::WithParamInterface<InsertCase> {};

TEST_P(Inserting, KeepsTheBestNineInScoreOrder) {
    for (int score : GetParam().inserted)
        insert(0, score);
    EXPECT_EQ(scores(0), GetParam().book);
}

// Also the book left after a second 100 is filed: a tie with the ninth place changes nothing,
// whereas 150 replaces that 100.
const std::vector<int> kNineDown = {900, 800, 700, 600, 500, 400, 300, 200, 100};

INSTANTIATE_TEST_SUITE_P(
    Books, Inserting,
    testing::Values(
        InsertCase{"OneIntoAnEmptyBook", {1500}, {1500, 0, 0, 0, 0, 0, 0, 0, 0}},
        InsertCase{"ZeroNeverEnters", {0}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        InsertCase{"OutOfOrder", {300, 900, 100, 500}, {900, 500, 300, 100, 0, 0, 0, 0, 0}},
        InsertCase{
            "ATieWithTheNinthIsDropped", {100, 200, 300, 400, 500, 600, 700, 800, 900, 100}, kNineDown},
        InsertCase{"OneFiftyPushesTheHundredOut",
                   {100, 200, 300, 400, 500, 600, 700, 800, 900, 150},
                   {900, 800, 700, 600, 500, 400, 300, 200, 150}},
        InsertCase{"TenScoresKeepNine", {5, 3, 8, 1, 9, 2, 7, 4, 6, 10}, {10, 9, 8, 7, 6, 5, 4, 3, 2}}),
    [](const testing::TestParamInfo<InsertCase>& c) { return std::string(c.param.name); });

TEST_F(ScoreBook, EachScoreKeepsTheLocalDateItWasMadeOn) {
    // Kept because `clock` moves on before the second insert. The later 2000 takes place 0 and
    // pushes 1500 to place 1, so the older date must move down with its score.
    const std::time_t first = clock;
    insert(0, 1500);
    clock += 3600 * 24 * 40 + 61;  // forty days, a minute and a second later
    insert(0, 2000);
    const auto list = MyDateabase::getScoresList(0);
    EXPECT_EQ(list[0]->getdate(), localDate(clock));
    EXPECT_EQ(list[1]->getdate(), localDate(first));
    EXPECT_EQ(list[2]->getdate(), "");
    EXPECT_TRUE(std::regex_match(list[0]->getdate(), std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})")));
    EXPECT_EQ(MyDateabase::get_date_now(), localDate(clock));
}

TEST_F(ScoreBook, TheBestScoreOnlyRises) {
    insert(0, 500);
    insert(0, 300);
    EXPECT_EQ(MyDateabase::getMaxScores(0), 500);
    // Neither a direct set to 100 nor a filed zero may lower the 500; 501 then shows that a gain
    // of one point is enough.
    MyDateabase::setMaxScores(0, 100);
    insert(0, 0);
    EXPECT_EQ(MyDateabase::getMaxScores(0), 500);
    insert(0, 501);
    EXPECT_EQ(MyDateabase::getMaxScores(0), 501);
}

TEST_F(ScoreBook, EachDifficultyHasItsOwnBook) {
    insert(1, 700);
    insert(2, 300);
    EXPECT_EQ(scores(0), std::vector<int>(9, 0));
    EXPECT_EQ(scores(1).front(), 700);
    EXPECT_EQ(scores(2).front(), 300);
    EXPECT_EQ(MyDateabase::getMaxScores(1), 700);
    EXPECT_EQ(MyDateabase::getMaxScores(0), 0);
    EXPECT_EQ(MyDateabase::getScoresList(2).front()->getNanDu(), 2);
}

TEST_F(ScoreBook, SurvivesARestartUnderItsOwnKeysEnciphered) {
    insert(0, 1200);
    insert(0, 800);
    restart();
    EXPECT_EQ(scores(0), (std::vector<int>{1200, 800, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(MyDateabase::getScoresList(0)[0]->getdate(), localDate(clock));

    AESUserDefault* store = AESUserDefault::sharedUserDefault();
    EXPECT_EQ(store->getIntegerForKey("MaxScores_0"), 1200);
    // The key ends in difficulty and place, so `_0_1` is the second place of difficulty 0, holding
    // 800.
    EXPECT_EQ(store->getIntegerForKey("ScoresItem_0_1"), 800);
    EXPECT_EQ(store->getStringForKey("ScoresItemDate_0_0"), localDate(clock));
    engine::SettingsStore& file = AESUserDefault::sharedUserDefault()->settings();
    // The raw settings know the entry only by its enciphered name. Looking it up this way relies
    // on the same name enciphering to the same text each time.
    EXPECT_FALSE(file.has("ScoresItem_0_0"));
    EXPECT_TRUE(file.has(AESUserDefault::encipher("ScoresItem_0_0")));
}

}  // namespace
