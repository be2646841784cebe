#pragma once
#include "engine/scene/Layer.h"

// The first screen: the logo on white while the music loads, then on to the update screen.
class LaunchLayer : public engine::ColorLayer {
public:
    static LaunchLayer* create();
    bool init() override;
    void onEnter() override;

protected:
    friend struct engine::Construct;
    LaunchLayer() = default;
};
