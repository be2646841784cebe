#pragma once
#include "engine/scene/Sprite.h"

// The shield around the craft: a ring picture with three rings growing out of it one after
// another, half a second apart.
class ShieldEffect : public engine::Sprite {
public:
    static ShieldEffect* create();
    bool init() override;

protected:
    friend struct engine::Construct;
    ShieldEffect() = default;
};
