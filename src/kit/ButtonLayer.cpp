#include "kit/ButtonLayer.h"

#include "engine/core/Create.h"
#include "engine/widgets/ScrollView.h"

using namespace engine;

ButtonLayer* ButtonLayer::create() {
    return engine::create<ButtonLayer>();
}

bool ButtonLayer::init() {
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

std::vector<ButtonItem*> ButtonLayer::touchableButtons() const {
    std::vector<ButtonItem*> buttons;
    for (Node* child : getChildren()) {
        auto* button = dynamic_cast<ButtonItem*>(child);
        // A hidden button (a panel not shown yet) cannot be tapped.
        if (button && button->getisClickable() && button->isShownOnScreen()) buttons.push_back(button);
    }
    return buttons;
}

ButtonItem* ButtonLayer::buttonUnder(const Touch& touch) const {
    // A layer inside a clipping scroll view (a page of a strip) is touched only where it shows.
    if (!isInsideClippingAncestors(*this, touch.getLocation())) return nullptr;
    for (ButtonItem* button : touchableButtons())
        if (button->isTouchItem(touch)) return button;
    return nullptr;
}

bool ButtonLayer::onTouchBegan(Touch& touch) {
    if (touch_ >= 0) return false;
    ButtonItem* button = buttonUnder(touch);
    if (!button) return false;
    touch_ = touch.getId();
    current_ = button;
    button->setButtonPressed();
    return true;
}

void ButtonLayer::onTouchMoved(Touch& touch) {
    if (touch.getId() != touch_) return;
    ButtonItem* under = buttonUnder(touch);
    // Every button the finger has left lets go, wherever it stands among the children.
    for (Node* child : getChildren()) {
        auto* button = dynamic_cast<ButtonItem*>(child);
        if (button && button != under) button->setButtonUP();
    }
    current_ = under;
}

void ButtonLayer::onTouchEnded(Touch& touch) {
    if (touch.getId() != touch_) return;
    touch_ = -1;
    RefPtr<ButtonLayer> keep(this);  // the click may close the layer
    RefPtr<ButtonItem> button(current_.get());
    current_ = nullptr;
    if (!button) return;
    button->setButtonUP();
    // Disabled while the finger was down (a pause), or taken away: no click.
    if (button->getParent() == this && button->getisClickable()) button->excuteFunc();
}

void ButtonLayer::onTouchCancelled(Touch& touch) {
    if (touch.getId() != touch_) return;
    forgetTouch();
}

void ButtonLayer::onExit() {
    forgetTouch();  // the touch will not end here any more
    Layer::onExit();
}

void ButtonLayer::forgetTouch() {
    touch_ = -1;
    if (ButtonItem* button = current_.get()) button->setButtonUP();
    current_ = nullptr;
}
