#pragma once
#include <vector>

#include "engine/core/Geometry.h"

class PlayingScene;

// What a player sees of a battle, as positions on screen: the craft, the enemies, the enemy
// bullets and the pickups. The desktop's pilot decides from this alone, so it can do no more
// than a player could.
struct BattleView {
    bool hasCraft = false;
    engine::Vec2 craft;
    engine::Size screen;
    std::vector<engine::Vec2> enemies;
    std::vector<engine::Vec2> enemyBullets;
    std::vector<engine::Vec2> pickups;

    static BattleView of(PlayingScene& battle);
};
