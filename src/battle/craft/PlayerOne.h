#pragma once
#include "battle/craft/Player.h"

// The craft as it flies: the chosen craft's pictures and side guns 20 points to each side.
class PlayerOne : public Player {
public:
    static PlayerOne* create();
    bool init() override;
    engine::Vec2 GetLeftShootPosition() override { return getPosition() + engine::Vec2{-20, 0}; }
    engine::Vec2 GetRightShootPosition() override { return getPosition() + engine::Vec2{20, 0}; }

protected:
    friend struct engine::Construct;
    PlayerOne() = default;
};
