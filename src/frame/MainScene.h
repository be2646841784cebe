#pragma once
#include "frame/BaseScene.h"

// The long-lived menu scene: every menu screen is its main layer in turn. A dialog over a
// screen freezes it (the main layer's exit hook: no touches, keys or timers) until the
// dialog closes.
class MainScene : public BaseScene {
public:
    // Made on first use; the process holds one reference until reset().
    static MainScene* SharedMainScene();
    // Runs the scene's exit hook and lets the instance go (a battle is starting).
    static void reset();
    static bool exists();

    void showPopLayer(engine::Node* node) override;
    void hidePopLayer() override;

protected:
    MainScene() = default;
};
