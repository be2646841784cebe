#pragma once
#include "engine/scene/Layer.h"

// One of the three layers every game scene is built from (main, pop-up, tips). It passes
// the back and menu keys on to the screen layers it holds that are on stage and listen.
class BaseLayer : public engine::Layer {
public:
    static BaseLayer* create();
    bool init() override;

    void keyBackClicked() override;
    void keyMenuClicked() override;

protected:
    friend struct engine::Construct;
    BaseLayer() = default;
};
