#pragma once
#include <vector>

#include "battle/pickups/DropArticle.h"
#include "engine/actions/Animate.h"
#include "engine/core/RefPtr.h"

// The weapon chip (kind 1): it offers the three weapon kinds in turn, a new icon every
// 1.8 s. Collected, it powers up the weapon when it offers the kind in use (4 levels) and
// switches to the kind it offers otherwise. It drifts and bounces inside the screen, flashes
// magenta from its first icon change after 13 s and is gone at 20 s.
class BulletTypeArct : public DropArticle {
public:
    static BulletTypeArct* create();
    bool init() override;
    void setPosition(engine::Vec2 p) override { Sprite::setPosition(setPos(p)); }
    using DropArticle::setPosition;
    void spawnAt(engine::Vec2 point) override;
    void AddPropertyForShip() override;

    virtual const std::vector<engine::RefPtr<engine::Animate>>& getactionArray() { return actionArray; }
    virtual void setactionArray(std::vector<engine::RefPtr<engine::Animate>> animations) {
        actionArray = std::move(animations);
    }
    // The next weapon kind and its icon.
    void ChangeAnimation();
    int getofferedType() const { return offeredType; }

protected:
    friend struct engine::Construct;
    BulletTypeArct() = default;
    void startLook() override;
    void age() override;

private:
    int offeredType = 0;  // the PlayerShootType on offer
    std::vector<engine::RefPtr<engine::Animate>> actionArray;
};
