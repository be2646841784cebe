#include "frame/PlayerControls.h"

#include <cmath>

#include "data/SharedState.h"
#include "engine/scene/Director.h"
#include "frame/BaseScene.h"

PlayerControls& PlayerControls::shared() {
    static PlayerControls controls;
    static bool registered = false;
    if (!registered) {
        registered = true;
        // Each run (and each test) starts with nothing held.
        shared_state::onReset([] {
            controls = PlayerControls{};
            registered = false;
        });
    }
    return controls;
}

void PlayerControls::setSteer(engine::Vec2 direction, bool precise) {
    float length = std::hypot(direction.x, direction.y);
    if (!std::isfinite(length))
        direction = {0, 0};
    else if (length > 1)
        direction = direction * (1 / length);
    steer_ = direction;
    precise_ = precise;
}

void PlayerControls::press(ControlCommand command) {
    // Like the back key, nothing is pressed in the middle of a fade between scenes.
    auto* scene = dynamic_cast<BaseScene*>(engine::Director::instance().getRunningScene());
    if (scene) scene->controlPressed(command);
}
