#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include "autoplay/AutoPilot.h"
#include "battle/enemies/emitters/DuoGeBulletEmitter.h"
#include "battle/enemies/emitters/JiGuangBulletEmitter.h"
#include "battle/enemies/emitters/KuoSanBulletEmitter.h"
#include "battle/enemies/emitters/LianXuBulletEmitter.h"
#include "battle/enemies/emitters/QianFangDuoDianBulletEmitter.h"
#include "battle/enemies/emitters/QianFangDuoDianSingleBulletEmitter.h"
#include "battle/enemies/emitters/ShaoSheBulletEmitter.h"
#include "battle/enemies/emitters/TongDaoBulletEmitter.h"
#include "battle/enemies/emitters/XuanZhuanBulletEmitter.h"
#include "engine/core/Random.h"
#include "tests/battle/bullets/CombatStage.h"
#include "tests/battle/enemies/emitters/EmitterStage.h"

using namespace engine;

namespace {

// The pilot against one gun at a time: an enemy near the top of the screen drifts from side
// to side and fires its pattern at the craft again half a second after each one ends, for
// kSeconds after the craft's first blink. A run is survived when the craft loses no life
// (the fixture craft has 2.5 health: three hits cost a life).
constexpr double kSeconds = 15;
constexpr int kRuns = 10;
constexpr int kRefireFrames = 30;

struct Gun {
    const char* name;
    std::function<EnemyBulletEmitter*()> make;
};

template <typename T>
std::function<EnemyBulletEmitter*()> gun(int shootCountMax, int times) {
    return [=]() -> EnemyBulletEmitter* {
        T* emitter = T::create();
        emitter->setshootCountMax(shootCountMax);
        emitter->settimes(times);
        return emitter;
    };
}

void PrintTo(const Gun& g, std::ostream* os) {
    *os << g.name;
}

struct Flight {
    bool survived;
    int hits;
    int framesUnder;  // within 20 points of the enemy's x: where its shots go
};

class PilotUnderFire : public CombatStage, public testing::WithParamInterface<Gun> {
protected:
    Flight fly(unsigned seed) {
        Random::shared().seed(seed);
        PlayingScene* battle = &startBattle();
        AutoPilot* pilot = AutoPilot::create(seed);
        battle->addChild(pilot, 100);
        Enemy* owner = gunCarrier({160, 430});
        EnemyBulletEmitter* emitter = GetParam().make();
        owner->addChild(emitter);
        Player* craft = battle->getPlayer();

        h().stepSeconds(2.0);  // the blink after the spawn: nothing can hit the craft yet
        const int lives = craft->GetLifeCount();
        float health = craft->gethealth();
        int hits = 0, idle = kRefireFrames, under = 0;
        const int frames = static_cast<int>(kSeconds * 60);
        for (int frame = 0; frame < frames; ++frame) {
            owner->setPositionX(160 + 90 * std::sin(static_cast<float>(frame) / 80.f));
            if (!emitter->isFiring() && ++idle >= kRefireFrames) {
                emitter->ShootAt({0, -20}, craft);
                idle = 0;
            }
            h().step();
            if (craft->gethealth() < health) ++hits;
            if (std::fabs(craft->getPositionX() - owner->getPositionX()) < 20) ++under;
            health = craft->gethealth();
        }
        Flight flight{craft->GetLifeCount() == lives, hits, under};
        PlayingScene::reset();
        return flight;
    }
};

// Most runs survived, and not by hiding: the pilot still spends a fair share of the time
// under the enemy, where its own shots hit. A craft left where it spawned is hit 20 to 60
// times in the same ten runs, and survives none of them against seven of the nine guns.
TEST_P(PilotUnderFire, SurvivesMostSeededRunsWhileItHunts) {
    int survived = 0, hits = 0, under = 0;
    for (unsigned seed = 1; seed <= kRuns; ++seed) {
        Flight flight = fly(seed);
        survived += flight.survived ? 1 : 0;
        hits += flight.hits;
        under += flight.framesUnder;
    }
    const double underShare = under / (kRuns * kSeconds * 60);
    std::printf("%s: survived %d of %d runs of %.0f s, %d hits in all, under the enemy %.0f%% of the time\n",
                GetParam().name, survived, kRuns, kSeconds, hits, underShare * 100);
    RecordProperty("survived", survived);
    RecordProperty("hits", hits);
    EXPECT_GE(survived, 8);
    EXPECT_GE(underShare, 0.15);
}

INSTANTIATE_TEST_SUITE_P(Patterns, PilotUnderFire,
                         testing::Values(Gun{"ContinuousStream", gun<LianXuBulletEmitter>(10, 0)},
                                         Gun{"ChannelStream", gun<TongDaoBulletEmitter>(10, 0)},
                                         Gun{"Rings", gun<KuoSanBulletEmitter>(0, 0)},
                                         Gun{"ForwardFan", gun<QianFangDuoDianBulletEmitter>(7, 0)},
                                         Gun{"FourWayFan", gun<QianFangDuoDianSingleBulletEmitter>(0, 0)},
                                         Gun{"RotatingSpray", gun<XuanZhuanBulletEmitter>(36, 0)},
                                         Gun{"MultipleShot", gun<DuoGeBulletEmitter>(7, 0)},
                                         Gun{"Sweep", gun<ShaoSheBulletEmitter>(0, 0)},
                                         Gun{"Laser", gun<JiGuangBulletEmitter>(0, 1)}),
                         [](const testing::TestParamInfo<Gun>& pattern) { return pattern.param.name; });

}  // namespace
