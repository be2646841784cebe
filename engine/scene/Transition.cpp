/*
 * Runs a cross-fade as a scene that holds the outgoing and incoming scenes. The outgoing one must
 * be set before onEnter(), which starts both sides; update() then counts time until finish() hands
 * the stage to the incoming scene. If the transition is replaced early, onExit() and cleanup()
 * wind down both scenes instead, and finished_ tells the two endings apart.
 */
#include "engine/scene/Transition.h"

#include <algorithm>

#include "engine/core/Create.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* incoming) {
    if (!incoming) return nullptr;
    auto* transition = engine::create<TransitionFade>();
    if (!transition) return nullptr;
    transition->in_ = incoming;
    transition->duration_ = std::max(0.f, duration);
    return transition;
}

float TransitionFade::getProgress() const {
    if (duration_ <= 0) return 1.f;
    return static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    TouchDispatcher::instance().setEnabled(false);
    if (out_) out_->onExitTransitionDidStart();
    in_->onEnter();
    elapsed_ = 0;
    finished_ = false;
    scheduleUpdate();
}

void TransitionFade::update(float dt) {
    elapsed_ += dt;
    // The small tolerance absorbs rounding in the summed steps: with a duration of 1, an elapsed
    // 0.999995 already ends the fade instead of costing another frame.
    if (elapsed_ + 1e-5 >= duration_) finish();
}

void TransitionFade::finish() {
    if (finished_) return;
    // Set before the director is called, so that an onExit() or cleanup() of this transition from
    // then on leaves the incoming scene running.
    finished_ = true;
    unscheduleUpdate();
    // Holds this object until the function returns, since the director may drop its reference
    // during the handover.
    RefPtr<TransitionFade> keep(this);
    if (out_) {
        out_->onExit();
        out_->cleanup();
        out_ = nullptr;
    }
    TouchDispatcher::instance().setEnabled(true);
    Director::instance().finishTransition(this, in_);
    in_->onEnterTransitionDidFinish();
}

void TransitionFade::onExit() {
    Scene::onExit();
    // Replaced before it ended: the incoming scene leaves with it.
    if (!finished_) {
        TouchDispatcher::instance().setEnabled(true);
        if (in_->isRunning()) in_->onExit();
    }
}

void TransitionFade::cleanup() {
    Scene::cleanup();
    if (!finished_) {
        in_->cleanup();
        if (out_) {
            out_->onExit();
            out_->cleanup();
        }
    }
    out_ = nullptr;
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) {
    // Each scene is drawn whole into a layer of its own, then the two are mixed: the old at
    // 1 - progress, the new added at progress, so mid-way every pixel is half of each.
    float progress = getProgress();
    if (out_) {
        renderer.beginLayer();
        out_->visit(renderer, parentToWorld, 1.f);
        renderer.endLayer(parentOpacity * (1.f - progress), BlendMode::Normal);
    }
    renderer.beginLayer();
    in_->visit(renderer, parentToWorld, 1.f);
    // The parent's opacity is applied here, once per layer, which is why the scenes are visited at
    // 1. At parent opacity 0.5 and progress 0.25 the layers weigh 0.375 and 0.125.
    renderer.endLayer(parentOpacity * progress, out_ ? BlendMode::Additive : BlendMode::Normal);
}

}  // namespace engine
