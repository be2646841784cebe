#pragma once
#include "engine/actions/Action.h"
#include "engine/assets/Animation.h"
#include "engine/core/RefPtr.h"

namespace engine {

class Sprite;

// Shows an animation's frames on a sprite, each for the animation's delay. Frame i is
// shown from i * delay until (i + 1) * delay after the start.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    explicit Animate(Animation* animation);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    Animate* clone() const override { return create(animation_.get()); }
    Animation* getAnimation() const { return animation_.get(); }

private:
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    Sprite* sprite_ = nullptr;  // the target, when it is a sprite; none before the start and after stop()
    int shown_ = -1;
};

}  // namespace engine
