#pragma once
#include <vector>

#include "engine/assets/SpriteFrame.h"
#include "engine/core/RefPtr.h"

namespace engine {

// A strip of sprite frames shown one after another, each for the same delay. A frame that
// could not be found keeps its slot (null): the strip keeps its timing, and the sprite goes
// on showing the frame before it.
class Animation : public Ref {
public:
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerFrame, int loops = 1);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    void setDelayPerUnit(float delay) { delay_ = delay; }
    float getDelayPerUnit() const { return delay_; }
    void setLoops(int loops) { loops_ = loops < 1 ? 1 : loops; }
    int getLoops() const { return loops_; }
    // Show the sprite's earlier frame again when the animation ends.
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    bool getRestoreOriginalFrame() const { return restore_; }
    float getDuration() const { return delay_ * static_cast<float>(frames_.size() * loops_); }

protected:
    Animation() = default;

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_ = 0;
    int loops_ = 1;
    bool restore_ = false;
};

}  // namespace engine
