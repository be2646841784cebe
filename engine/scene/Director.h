#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"

namespace engine {

class Renderer;
class Scene;
class TransitionFade;

// No border: the design area is scaled by the larger of the two ratios so it fills the
// frame, and whatever does not fit is cut off equally on both sides.
enum class ResolutionPolicy { NoBorder, ShowAll, ExactFit };

// Runs the game: owns the scene stack, turns the frame size into design points, and steps
// every frame in a fixed order: pending scene switch, actions, timers and updates, drawing,
// then the autorelease pool is drained. Each frame advances the game by exactly the frame
// interval, whatever the wall clock says, so a run is the same on any machine.
class Director {
public:
    static Director& instance();
    // Ends everything: the engine's context goes (see Context), so the scenes exit and are
    // released, and every timer, action, touch listener, notification observer, cache, sound
    // and request in flight goes with it; the next director starts with the default settings.
    // Call it between frames, never from inside one.
    static void purge();

    void setRenderer(std::unique_ptr<Renderer> renderer);
    Renderer& getRenderer() { return *renderer_; }

    // ---- geometry ----
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size, in points: what the game lays itself out in.
    Size getWinSize() const { return designSize_; }
    Size getWinSizeInPixels() const { return designSize_ * contentScale_; }
    // The part of the design area that is on screen.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Frame pixels per design point on each axis.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setContentScaleFactor(float scale) { contentScale_ = scale; }
    float getContentScaleFactor() const { return contentScale_; }
    // A frame pixel position (origin top-left, as windows count) in design points.
    Vec2 convertFrameToDesign(Vec2 pixel) const;
    // Design points to frame pixels (origin bottom-left).
    AffineTransform designToFrameTransform() const;

    // ---- time ----
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    // While stopped (the application is in the background) frames advance nothing.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayingStats() const { return displayStats_; }
    // One frame. Returns false once end() was asked for.
    bool mainLoopStep();
    uint64_t getTotalFrames() const { return frames_; }
    // Asks the host to stop calling mainLoopStep.
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }

    // ---- scenes ----
    // Switches take effect at the start of the next frame.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    // The scene on stage: during a fade, the transition itself.
    Scene* getRunningScene() const { return running_.get(); }
    // Switches now instead of at the start of the next frame (the harness uses it).
    void applyPendingScene();
    // Called by a transition when it has finished: `incoming` takes its place on the stack.
    void finishTransition(TransitionFade* transition, Scene* incoming);

    // ---- input ----
    void dispatchBackKey();
    void dispatchMenuKey();

private:
    friend class Context;
    friend std::default_delete<Director>;
    Director();
    // The scenes leave the stage, while every service they call on their way out is here.
    ~Director();
    void switchToNextScene();

    std::unique_ptr<Renderer> renderer_;
    Size frameSize_{320, 480};
    Size designSize_{320, 480};
    ResolutionPolicy policy_ = ResolutionPolicy::NoBorder;
    float scaleX_ = 1, scaleY_ = 1;
    float contentScale_ = 1;
    double interval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool displayStats_ = false;
    bool ended_ = false;
    uint64_t frames_ = 0;

    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    bool nextIsPop_ = false;
    bool cleanupOnSwitch_ = true;
};

}  // namespace engine
