#pragma once
#include "engine/scene/Sprite.h"

// The banner before a boss: "WARNING" pulsing twice on a message box, then gone (1.9 s).
class Warning : public engine::Sprite {
public:
    static constexpr int kTextTag = 1;

    static Warning* create();
    bool init() override;
    // The pulse starts the first time the banner is on the stage.
    void onEnter() override;
    // The banner leaves its parent.
    void Death();

protected:
    friend struct engine::Construct;
    Warning() = default;

private:
    bool started = false;
};
