/*
 * Runs an interval action on bent time: each update turns linear progress into curved progress and
 * passes it to the inner action, which does the visible work. Start and stop are forwarded as
 * well, so the inner action goes through the same run as its wrapper and shares its duration.
 */
#include "engine/actions/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

Ease* Ease::create(ActionInterval* action, Curve curve, float rate) {
    return action ? autoreleased<Ease>(action, curve, rate) : nullptr;
}

Ease::Ease(ActionInterval* action, Curve curve, float rate)
    : ActionInterval(action->getDuration()), inner_(action), curve_(curve), rate_(rate) {}

Ease* Ease::clone() const {
    // The inner action is cloned as well, so the copy does not run on this one's inner object.
    auto* innerCopy = dynamic_cast<ActionInterval*>(inner_->clone());
    return innerCopy ? create(innerCopy, curve_, rate_) : nullptr;
}

void Ease::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Ease::update(float progress) {
    inner_->update(apply(curve_, rate_, progress));
}

void Ease::stop() {
    inner_->stop();
    ActionInterval::stop();
}

float Ease::apply(Curve curve, float rate, float t) {
    constexpr float pi = std::numbers::pi_v<float>;
    switch (curve) {
        case Curve::In:
            return std::pow(t, rate);
        case Curve::Out:
            return std::pow(t, 1.f / rate);
        case Curve::InOut: {
            float doubled = t * 2;
            // Two mirrored halves that meet at 0.5: with rate 2, t = 0.25 gives 0.125 and t = 0.75
            // gives 0.875.
            return doubled < 1 ? 0.5f * std::pow(doubled, rate) : 1.f - 0.5f * std::pow(2.f - doubled, rate);
        }
        case Curve::SineIn:
            return 1.f - std::cos(t * pi / 2);
        case Curve::SineOut:
            return std::sin(t * pi / 2);
        case Curve::SineInOut:
            return -0.5f * (std::cos(pi * t) - 1.f);
        case Curve::BackOut: {
            constexpr float overshoot = 1.70158f;
            float u = t - 1.f;
            // Goes past 1 before settling there: at t = 0.5, u is -0.5 and the result is about
            // 1.088, so the inner action must accept progress above 1.
            return u * u * ((overshoot + 1) * u + overshoot) + 1.f;
        }
    }
    return t;
}

}  // namespace engine
