#pragma once
#include <string>

namespace engine {
class PlistValue;
}

// One row of a level file: which regular enemy, how it flies, where and how it is placed,
// how often it fires, what it drops and whether it is elite. Passed and kept by value.
struct EnemySpawnDetail {
    int enemyType = 0;        // 1..10
    int moveType = 0;         // 1..12
    float posX = 0;           // fraction of the window width; -1 is random
    float posY = 0;           // fraction of the window height
    float shootInterval = 0;  // seconds
    int spawnKind = 0;        // 1 single, 2 symmetrical, 3 team, 4 continuous, 5 at the same time
    int count = 0;
    int dropKind = 0;
    bool elite = false;  // the cell reads exactly "1"

    static constexpr size_t kCells = 9;

    // Reads the nine text cells of a row (integers as atoi reads them, decimals as strtod).
    // False, with the reason, for a row the game cannot fly: fewer than nine cells, a
    // placement rule outside 1..5 or an enemy kind outside 1..10. Any other cell outside
    // what it can take (below) reads as its default instead, reported once under `where`
    // ("level script 3, row 5"):
    //   move 1..12, else 7 (slow straight down); x -1 (random) or 0..1, else -1;
    //   y 0..1.5, else 1 (the top edge); shot 0..60 s, else 2; count 0..100, else 1;
    //   drop -1..3, else 3 (nothing).
    static bool fromRow(const engine::PlistValue& row, EnemySpawnDetail& out, std::string& whyNot,
                        const std::string& where = "level row");
};
