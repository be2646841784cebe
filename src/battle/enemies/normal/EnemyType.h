#pragma once

// The ten regular enemy kinds, numbered as the level files write them: kind n is the class
// NormalFly + the number word (1 = NormalFlyOne ... 10 = NormalFlyTen).
enum EnemyType : int {
    EnemyTypeOne = 1,
    EnemyTypeTwo = 2,
    EnemyTypeThree = 3,
    EnemyTypeFour = 4,
    EnemyTypeFive = 5,
    EnemyTypeSix = 6,
    EnemyTypeSeven = 7,
    EnemyTypeEight = 8,
    EnemyTypeNine = 9,
    EnemyTypeTen = 10,
};
