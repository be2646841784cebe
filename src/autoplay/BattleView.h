#pragma once
#include <vector>

#include "engine/core/Geometry.h"

class PlayingScene;

// What a player sees of a battle, as positions on screen: the craft, the enemies, the enemy
// bullets, the pickups and the head-up display's tool buttons. A player watching the screen also sees how
// things move and how big they are, so moving things carry their motion (points per frame) and their size.
// The desktop's pilot decides from this alone, so it can do no more than a player could.
struct BattleView {
    struct Mover {
        engine::Vec2 at;
        engine::Vec2 velocity;
        float radius = 0;   // half the larger side of what is drawn
        bool boss = false;  // a boss, as its size and the warning before it tell
    };
    // A tool button as the display shows it: the stock on it and whether it is lit.
    struct Tool {
        int stock = 0;
        bool ready = false;  // neither cooling down nor switched off
    };

    bool hasCraft = false;
    engine::Vec2 craft;
    engine::Vec2 craftVelocity;
    engine::Size screen;
    std::vector<Mover> enemies;
    std::vector<Mover> enemyBullets;
    std::vector<engine::Vec2> pickups;
    Tool bomb, shield, magnet, boost;

    static BattleView of(PlayingScene& battle);
    // The same view written into `view`, whose lists keep their room: a pilot looks every frame.
    static void fill(PlayingScene& battle, BattleView& view);
};
