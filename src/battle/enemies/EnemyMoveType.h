#pragma once

// How a regular enemy flies: one of twelve scripted patterns, numbered as the level files
// write them. A number outside 1..12 is kept as it is and leaves the enemy's vector alone.
enum EnemyMoveType : int {
    EnemyMoveTypeOne = 1,
    EnemyMoveTypeTwo = 2,
    EnemyMoveTypeThree = 3,
    EnemyMoveTypeFour = 4,
    EnemyMoveTypeFive = 5,
    EnemyMoveTypeSix = 6,
    EnemyMoveTypeSeven = 7,
    EnemyMoveTypeEight = 8,
    EnemyMoveTypeNine = 9,
    EnemyMoveTypeTen = 10,
    EnemyMoveTypeEleven = 11,
    EnemyMoveTypeTwelve = 12,
};
