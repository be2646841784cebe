/*
 * Runs the scene stack, the main loop step and the mapping between design coordinates and frame
 * pixels. Scene requests only edit the stack and record the incoming scene in next_; the running
 * scene changes later, in switchToNextScene(), at the start of an animating step or through
 * applyPendingScene(). Until then running_ and the top of the stack may differ. The scales are
 * derived from frame size, design size and policy together, and both drawing and input conversion
 * go through the same transform.
 */
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Transition.h"
#include "engine/services/Context.h"

namespace engine {

Director& Director::instance() {
    return Context::current().director();
}

Director::Director() : renderer_(std::make_unique<NullRenderer>()) {}

Director::~Director() {
    if (Scene* scene = running_.get()) {
        if (scene->isRunning()) scene->onExit();
        scene->cleanup();
    }
    // Scenes lower in the stack get only cleanup(), with no onExit(), as they are not on stage.
    // The running scene is skipped because it was cleaned up above.
    for (auto& scene : stack_)
        if (scene != running_) scene->cleanup();
    next_ = nullptr;
    running_ = nullptr;
    stack_.clear();
}

void Director::purge() {
    Context::endCurrent();
}

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
    // A null renderer is replaced, so renderer_ can be dereferenced without a check in
    // mainLoopStep().
    renderer_ = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
}

// ---- geometry ----

void Director::setFrameSize(Size pixels) {
    frameSize_ = pixels;
    // The scales depend on the frame size, so they are worked out again with the design size and
    // policy already held.
    setDesignResolutionSize(designSize_.width, designSize_.height, policy_);
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) return;
    designSize_ = {width, height};
    policy_ = policy;
    scaleX_ = frameSize_.width / width;
    scaleY_ = frameSize_.height / height;
    switch (policy) {
        case ResolutionPolicy::NoBorder:
            // A 480 x 320 design in a 960 x 800 frame gives scales 2 and 2.5. NoBorder takes 2.5
            // and crops the sides; ShowAll takes 2 and leaves bands above and below.
            scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::ShowAll:
            scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::ExactFit:
            break;
    }
}

Size Director::getVisibleSize() const {
    if (policy_ != ResolutionPolicy::NoBorder) return designSize_;
    // With that 960 x 800 frame at scale 2.5, 384 x 320 of the design is visible, and
    // getVisibleOrigin() gives (48, 0).
    return {frameSize_.width / scaleX_, frameSize_.height / scaleY_};
}

Vec2 Director::getVisibleOrigin() const {
    Size visible = getVisibleSize();
    return {(designSize_.width - visible.width) / 2, (designSize_.height - visible.height) / 2};
}

AffineTransform Director::designToFrameTransform() const {
    // The design area is centred in the frame.
    float offsetX = (frameSize_.width - designSize_.width * scaleX_) / 2;
    float offsetY = (frameSize_.height - designSize_.height * scaleY_) / 2;
    return {scaleX_, 0, 0, scaleY_, offsetX, offsetY};
}

Vec2 Director::convertFrameToDesign(Vec2 pixel) const {
    // Frame pixels count down from the top, design units up from the bottom, so y is flipped
    // before the transform is inverted.
    Vec2 bottomUp{pixel.x, frameSize_.height - pixel.y};
    return designToFrameTransform().inverted().apply(bottomUp);
}

// ---- time ----

bool Director::mainLoopStep() {
    if (ended_) return false;
    if (animating_) {
        // Switching comes before the updates, so a scene requested during this step's callbacks
        // waits for the next step and no scene is swapped out in the middle of its own update.
        switchToNextScene();
        float dt = static_cast<float>(interval_);
        ++frames_;  // during frame N's callbacks getTotalFrames() is N
        ActionManager::instance().update(dt);
        Scheduler::instance().tick(dt);
        if (running_ && renderer_->drawsAnything()) {
            renderer_->beginFrame();
            running_->visit(*renderer_, designToFrameTransform(), 1.f);
            renderer_->endFrame();
        }
    }
    AutoreleasePool::instance().drain();
    return !ended_;
}

// ---- scenes ----

void Director::runWithScene(Scene* scene) {
    if (!scene || running_ || next_) {
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (stack_.empty()) {
        pushScene(scene);
        return;
    }
    // The stack changes at once, while running_ keeps the old scene alive until the switch.
    stack_.back() = scene;
    next_ = scene;
    nextIsPop_ = false;
    cleanupOnSwitch_ = true;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    stack_.emplace_back(scene);
    next_ = scene;
    nextIsPop_ = false;
    // The outgoing scene stays on the stack and may come back, so it must keep its state.
    cleanupOnSwitch_ = false;
}

void Director::popScene() {
    if (stack_.empty()) return;
    stack_.pop_back();
    if (stack_.empty()) {
        end();
        return;
    }
    next_ = stack_.back();
    nextIsPop_ = true;
    cleanupOnSwitch_ = true;
}

void Director::applyPendingScene() {
    switchToNextScene();
}

void Director::switchToNextScene() {
    if (!next_) return;
    // next_ is emptied before any callback runs, so a scene requested from onExit() or onEnter()
    // is kept for the next switch. The outgoing reference keeps the old scene alive through its
    // last callbacks.
    RefPtr<Scene> incoming = std::move(next_);
    next_ = nullptr;
    RefPtr<Scene> outgoing = running_;
    auto* transition = dynamic_cast<TransitionFade*>(incoming.get());
    bool outgoingIsTransition = dynamic_cast<TransitionFade*>(outgoing.get()) != nullptr;

    if (outgoing && !transition) {
        // A plain switch: the old scene leaves the stage now.
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        if (cleanupOnSwitch_ || outgoingIsTransition) outgoing->cleanup();
    }
    running_ = incoming;
    if (transition) {
        // The transition takes the stage and keeps the old scene drawn until it ends.
        if (outgoing && outgoingIsTransition) {
            // A transition interrupted by another is closed here, and the new one starts with no
            // out scene.
            outgoing->onExit();
            outgoing->cleanup();
            outgoing = nullptr;
        }
        transition->setOutScene(outgoing.get());
        transition->onEnter();
        transition->onEnterTransitionDidFinish();
        return;
    }
    incoming->onEnter();
    incoming->onEnterTransitionDidFinish();
}

void Director::finishTransition(TransitionFade* transition, Scene* incoming) {
    // A transition that is no longer the running scene changes nothing.
    if (running_.get() != transition) return;
    // Replacing the stack entry and running_ may drop the last other references, and the
    // transition is still used below.
    RefPtr<TransitionFade> keep(transition);
    for (auto& scene : stack_)
        if (scene.get() == transition) scene = incoming;
    running_ = incoming;
    // The transition leaves without taking the incoming scene with it.
    transition->Node::onExit();
    transition->Node::cleanup();
}

// ---- input ----

void Director::dispatchBackKey() {
    if (running_ && !dynamic_cast<TransitionFade*>(running_.get())) running_->keyBackClicked();
}

void Director::dispatchMenuKey() {
    if (running_ && !dynamic_cast<TransitionFade*>(running_.get())) running_->keyMenuClicked();
}

}  // namespace engine
