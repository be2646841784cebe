// Each boss in a battle on the game's own resources, flown against by the autopilot: it
// leaves pictures of the fight in the build's screens folder, for a person to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "battle/PlayingScene.h"
#include "battle/craft/Player.h"
#include "battle/enemies/EnemyCache.h"
#include "battle/enemies/bosses/BigBossFive.h"
#include "battle/enemies/bosses/BigBossFour.h"
#include "battle/enemies/bosses/BigBossOne.h"
#include "battle/enemies/bosses/BigBossThree.h"
#include "battle/enemies/bosses/BigBossTwo.h"
#include "battle/enemies/level/LevelController.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/services/Application.h"
#include "game/GameApplication.h"
#include "tests/support/game/GameTest.h"

using namespace engine;

namespace {

struct ShowCase {
    int level;  // 0..4: the level whose boss comes, over its backdrop
    std::function<bool(Enemy*)> isTheBoss;
    std::vector<double> moments;  // seconds after the boss's entrance
};

void PrintTo(const ShowCase& c, std::ostream* os) {
    *os << "boss " << c.level + 1;
}

class BossShowcase : public GameTest, public testing::WithParamInterface<ShowCase> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        FileUtils::instance().setResourceRoot(ZEPHRAK_RES_DIR);
    }
};

TEST_P(BossShowcase, LeavesPicturesOfTheBossInAction) {
    const ShowCase& c = GetParam();
    Random::shared().seed(7);  // the same fight whatever ran before
    LaunchOptions options;
    options.silent = true;
    options.battle = BattleChoice{0, c.level, true};
    std::unique_ptr<Application> game = createGameApplication(options);
    ASSERT_TRUE(game->applicationDidFinishLaunching());
    h().stepSeconds(1.0);
    PlayingScene* battle = PlayingScene::current();
    ASSERT_NE(battle, nullptr);
    battle->getPlayer()->setPlayerWeaponLevel(4, 0, 1);

    // Straight to the boss phase: the warning, the boss 6 s later, an escort every 20 s.
    battle->getLevelController()->spawnBigBoss();
    BigBoss* boss = nullptr;
    ASSERT_TRUE(h().stepUntil(
        [&] {
            for (Enemy* e : battle->getEnemyCache()->getEnemies())
                if (c.isTheBoss(e)) boss = static_cast<BigBoss*>(e);
            return boss != nullptr;
        },
        7 * 60));
    boss->setlife(1e7f);  // it stays for the pictures
    boss->setmaxLife(1e7f);
    const std::string dir = std::string(ZEPHRAK_SCREENS_DIR) + "/bosses";
    std::filesystem::create_directories(dir);
    double t = 0;
    for (double moment : c.moments) {
        h().stepSeconds(moment - t);
        t = moment;
        EXPECT_TRUE(boss->isVisible());
        EXPECT_EQ(boss->getParent(), battle->getEnemyCache());
        char name[64];
        std::snprintf(name, sizeof name, "/boss%d-%04.1fs.png", c.level + 1, moment);
        EXPECT_TRUE(h().screenshot(dir + name));
    }
}

template <typename Boss>
std::function<bool(Enemy*)> is() {
    return [](Enemy* e) { return dynamic_cast<Boss*>(e) != nullptr; };
}

// Busy moments of each cycle, seconds after the entrance.
INSTANTIATE_TEST_SUITE_P(Bosses, BossShowcase,
                         testing::Values(ShowCase{0, is<BigBossOne>(), {16.5, 22.5, 33.0}},
                                         ShowCase{1, is<BigBossTwo>(), {6.0, 34.5, 40.5}},
                                         ShowCase{2, is<BigBossThree>(), {24.0, 27.0, 34.5}},
                                         ShowCase{3, is<BigBossFour>(), {7.5, 25.5, 42.0}},
                                         ShowCase{4, is<BigBossFive>(), {3.0, 4.5, 13.5, 27.0, 37.5}}),
                         [](const testing::TestParamInfo<ShowCase>& show) {
                             return "Boss" + std::to_string(show.param.level + 1);
                         });

}  // namespace
