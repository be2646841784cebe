#pragma once
#include <vector>

#include "engine/core/WeakRef.h"
#include "engine/scene/Layer.h"
#include "kit/ButtonItem.h"

// The touch layer the game's buttons sit in. It listens at priority -128, swallowing the
// touches it claims, and drives its children: a touch that lands on a clickable, visible
// button presses it; sliding onto another button makes that one the one to click and
// releases the others; lifting the finger clicks the button under it, if any; a cancelled
// touch (or the layer leaving the stage) releases it without a click. One finger at a time:
// a second finger is not claimed and goes on to the handlers below.
class ButtonLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -128;

    static ButtonLayer* create();
    static ButtonLayer* createLayer() { return create(); }
    bool init() override;

    // The button the finger is on, or null.
    ButtonItem* getcurrentButton() const { return current_.get(); }

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onTouchCancelled(engine::Touch& touch) override;
    void onExit() override;

protected:
    friend struct engine::Construct;
    ButtonLayer() = default;

private:
    // The children that can take a touch now, in child order.
    std::vector<ButtonItem*> touchableButtons() const;
    ButtonItem* buttonUnder(const engine::Touch& touch) const;
    void forgetTouch();

    engine::WeakRef<ButtonItem> current_;
    int touch_ = -1;  // the finger being followed, or -1
};
