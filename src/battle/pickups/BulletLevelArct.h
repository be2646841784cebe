#pragma once
#include "battle/pickups/DropArticle.h"

// The side-missile chip (kind 0): one more weapon boost for the boost tool. It drifts and
// bounces inside the screen, blinks magenta from 15 s and is gone at 20 s.
class BulletLevelArct : public DropArticle {
public:
    static BulletLevelArct* create();
    bool init() override;
    void setPosition(engine::Vec2 p) override { Sprite::setPosition(setPos(p)); }
    using DropArticle::setPosition;
    void spawnAt(engine::Vec2 point) override;
    void AddPropertyForShip() override;

    bool getisBlinking() const { return isBlinking; }

protected:
    friend struct engine::Construct;
    BulletLevelArct() = default;
    void startLook() override;
    void age() override;

private:
    bool isBlinking = false;
};
