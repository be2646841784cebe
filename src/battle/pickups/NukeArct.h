#pragma once
#include "battle/pickups/DropArticle.h"

// The bomb chip (kind 2): one more screen-clearing bomb. It drifts and bounces inside the
// screen until it is collected or the next level starts.
class NukeArct : public DropArticle {
public:
    static NukeArct* create();
    bool init() override;
    void setPosition(engine::Vec2 p) override { Sprite::setPosition(setPos(p)); }
    using DropArticle::setPosition;
    void spawnAt(engine::Vec2 point) override;
    void AddPropertyForShip() override;

protected:
    friend struct engine::Construct;
    NukeArct() = default;
    void startLook() override;
};
