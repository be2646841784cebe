#pragma once
#include "engine/core/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {

// Cross-fades from the running scene to a new one over a duration. While it runs both
// scenes are on the stage (the new one entered, the old one told its exit has started),
// touches are off, and it is the director's running scene; when it ends the old scene exits
// and the new one becomes the running scene without entering twice.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* incoming);

    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    float getDuration() const { return duration_; }
    // 0 at the start, 1 at the end: the incoming scene's share of the picture.
    float getProgress() const;

    // Called by the director as the transition takes over from `outgoing` (may be null).
    void setOutScene(Scene* outgoing) { out_ = outgoing; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) override;

protected:
    friend struct Construct;
    TransitionFade() = default;

private:
    void finish();

    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    float duration_ = 0;
    double elapsed_ = 0;
    bool finished_ = false;
};

}  // namespace engine
