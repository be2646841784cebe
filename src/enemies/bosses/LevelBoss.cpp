/*
 * Maps a level's boss index to a new boss, returned as a plain Enemy so callers need no boss
 * headers.
 */
#include "enemies/bosses/LevelBoss.h"

#include "enemies/bosses/BigBossFive.h"
#include "enemies/bosses/BigBossFour.h"
#include "enemies/bosses/BigBossOne.h"
#include "enemies/bosses/BigBossThree.h"
#include "enemies/bosses/BigBossTwo.h"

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
        // Negative indices land here too, so the result must be checked.
        default:
            return nullptr;
    }
}
