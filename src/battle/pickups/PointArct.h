#pragma once
#include "battle/pickups/DropArticle.h"

// A medal (kind 3): 100 points. It springs out of the wreck (the pool moves it for 0.6 s),
// then falls faster and faster until it leaves the screen, or flies to the craft while the
// magnet is on. One look in five is a silver star, one in five a gem, the rest a gold coin;
// the look does not change the value.
class PointArct : public DropArticle {
public:
    static PointArct* create();
    bool init() override;
    void AddPropertyForShip() override;

    // 0 coin, 1 star, 2 gem; drawn when it enters the stage.
    int getlook() const { return look; }

    static constexpr float kSpringOutTime = 0.6f;

protected:
    friend struct engine::Construct;
    PointArct() = default;
    void startLook() override;
    void steer() override;

private:
    int look = 0;
};
