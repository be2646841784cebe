#pragma once
#include "engine/scene/Sprite.h"
#include "engine/widgets/ProgressTimer.h"

// The game's one horizontal bar (health of the craft and of enemies, craft statistics,
// loading): the empty track "progressBG.png" with the fill "progress.png" over it, filling
// from the left. Callers give a fraction and the fill slides there in 0.1 s; they size and
// place the bar as any node, and the fill follows because it is the track's child.
class BaseProgress : public engine::Sprite {
public:
    static BaseProgress* create();
    bool init() override;

    // Slides the fill from where it stands to `fraction` of the track in 0.1 s. The fraction
    // is held to [0, 1] (what cannot be read as one, such as 0 / 0, shows empty); a new call
    // takes over from one still sliding.
    void setPercent(float fraction);

    engine::ProgressTimer* getbar() const { return bar; }

protected:
    friend struct engine::Construct;
    BaseProgress() = default;

private:
    engine::ProgressTimer* bar = nullptr;  // child
};
