#pragma once
#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

namespace engine {

// Reshapes an action's time: the inner action sees progress f(t) instead of t.
class Ease : public ActionInterval {
public:
    enum class Curve { In, Out, InOut, SineIn, SineOut, SineInOut, BackOut };

    // `rate` shapes the power curves (In, Out, InOut); the others ignore it.
    static Ease* create(ActionInterval* action, Curve curve, float rate = 2.f);
    Ease(ActionInterval* action, Curve curve, float rate);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    Ease* clone() const override;

    static float apply(Curve curve, float rate, float t);

private:
    RefPtr<ActionInterval> inner_;
    Curve curve_;
    float rate_;
};

}  // namespace engine
