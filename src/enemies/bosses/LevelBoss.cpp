#include "enemies/bosses/LevelBoss.h"

#include "enemies/Enemy.h"

// The five bosses are not in the game yet: until they are, no level has one, and the level
// script's boss phase goes on with its escorts alone.
Enemy* makeLevelBoss(int) {
    return nullptr;
}
