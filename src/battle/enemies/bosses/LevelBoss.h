#pragma once

class Enemy;

// The boss that closes a level, new and not yet on the stage: BigBossOne for boss index 0,
// BigBossTwo for 1, BigBossThree for 2, BigBossFour for 3, BigBossFive for 4; null for any
// other index. The level script asks for it six seconds after the boss warning.
Enemy* makeLevelBoss(int bossIndex);
