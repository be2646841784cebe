/*
 * Maps a boss index to a newly created boss through that class's own create. An index outside 0 to
 * 4 gives null, so the caller has to check the result before using it.
 */
#include "battle/enemies/bosses/LevelBoss.h"

#include "battle/enemies/bosses/BigBossFive.h"
#include "battle/enemies/bosses/BigBossFour.h"
#include "battle/enemies/bosses/BigBossOne.h"
#include "battle/enemies/bosses/BigBossThree.h"
#include "battle/enemies/bosses/BigBossTwo.h"

Enemy* makeLevelBoss(int bossIndex) {
    switch (bossIndex) {
        case 0:
            return BigBossOne::create();
        case 1:
            return BigBossTwo::create();
        case 2:
            return BigBossThree::create();
        case 3:
            return BigBossFour::create();
        case 4:
            return BigBossFive::create();
        default:
            return nullptr;
    }
}
