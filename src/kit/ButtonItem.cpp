/*
 * Takes a button from its creation through touches to the click. The factories build it by way of
 * init and then choose its press style. Touches reach it through its own listener when it is
 * single, or from a ButtonLayer that calls the same setButtonPressed, setButtonUP and excuteFunc.
 * The held flag pairs a press with its release and guards savedScale, while singleTouch_ names the
 * finger a single button has claimed. The release look comes before the click, because the click
 * may remove the button.
 */
#include "kit/ButtonItem.h"

#include "engine/actions/Actions.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Create.h"
#include "frame/AudioManager.h"
#include "frame/Global.h"
#include "kit/ButtonLayer.h"

using namespace engine;

namespace {

constexpr Color3B kEnabledTint{255, 255, 255};
constexpr Color3B kDisabledTint{125, 125, 125};
constexpr Color3B kTextPressed{0, 255, 0};
constexpr Color3B kTextReleased{0, 0, 255};
constexpr float kTextButtonFontSize = 22;
constexpr float kJoinInterval = 1.0f;

}  // namespace

ButtonItem* ButtonItem::createItem(const std::string& frameName, int style) {
    return createItem(frameName, "", style);
}

ButtonItem* ButtonItem::createItem(const std::string& firstFrameName, const std::string& secondFrameName,
                                   int style) {
    ButtonItem* button = engine::create<ButtonItem>();
    // The autorelease pool frees a refused button at the end of the frame.
    if (!button || !button->setFrames(firstFrameName, secondFrameName)) return nullptr;
    // Set after creation, because init puts the toggle style in place and would overwrite an
    // earlier choice.
    button->pressStyle = style;
    return button;
}

ButtonItem* ButtonItem::createItemText(const std::string& text, int style) {
    ButtonItem* button = engine::create<ButtonItem>();
    if (!button) return nullptr;
    // Verdana when the resources carry it; otherwise the game's own font, so the caption
    // shows rather than an empty button.
    std::string font = FileUtils::instance().exists("Verdana") ? "Verdana" : global::GetFontFamaliy();
    button->label = Label::create(text, font, kTextButtonFontSize);
    if (!button->label) return nullptr;
    // With its lower left corner on the button's origin and the button sized to match below, the
    // label fills exactly the rectangle that isTouchItem tests.
    button->label->setAnchorPoint({0, 0});
    button->label->setPosition(0, 0);
    button->label->setColor(kTextReleased);
    button->addChild(button->label.get());
    button->setContentSize(button->label->getContentSize());
    button->pressStyle = style;
    return button;
}

bool ButtonItem::init() {
    if (!Sprite::init()) return false;
    pressStyle = kStyleToggle;
    return true;
}

bool ButtonItem::setFrames(const std::string& firstFrameName, const std::string& secondFrameName) {
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    SpriteFrame* first = cache.getSpriteFrameByName(firstFrameName);  // logs a missing one
    SpriteFrame* second = secondFrameName.empty() ? nullptr : cache.getSpriteFrameByName(secondFrameName);
    // Both lookups are judged before any field is written, so a refused call leaves the old pair
    // of frames whole. An empty second name is no failure; it stores null.
    if (!first || (!secondFrameName.empty() && !second)) return false;
    firstFrame = first;
    secondFrame = second;
    setSpriteFrame(first);
    return true;
}

void ButtonItem::showFrame(SpriteFrame* frame) {
    if (frame) setSpriteFrame(frame);  // a button without a second look keeps its picture
}

// The flag and the tint change together here. ButtonLayer, onTouchBegan and canTakeFocus read the
// flag, so the tint tells the player what they will do.
void ButtonItem::setClicked(bool clickable) {
    isClickable = clickable;
    setColor(clickable ? kEnabledTint : kDisabledTint);
}

// Showing a button also enables it: one that was greyed out before being hidden comes back
// clickable.
void ButtonItem::setButtonVise(bool visible) {
    setVisible(visible);
    setClicked(visible);
}

void ButtonItem::setOverturn(int state) {
    pressState = state;
    showFrame(state != 0 ? secondFrame.get() : firstFrame.get());
}

bool ButtonItem::isTouchItem(const Touch& touch) const {
    // In the button's own space its rectangle starts at 0,0 whatever its position, scale or
    // anchor, so the plain content size is enough for the test.
    Vec2 local = convertToNodeSpace(touch.getLocation());
    Size size = getContentSize();
    return Rect{0, 0, size.width, size.height}.containsPoint(local);
}

void ButtonItem::setButtonPressed() {
    if (held) return;  // the first press's scale is the one to come back to
    held = true;
    // Taken before the style acts on it. At a scale of 1.2 the shrink style shows 1.02, and
    // setButtonUP goes back to the stored 1.2 rather than dividing, so no rounding builds up.
    savedScale = getScale();
    switch (pressStyle) {
        case kStyleShrink:
            setScale(savedScale * kPressedScale);
            pressState = 1;
            break;
        case kStyleSwapFrame:
            showFrame(secondFrame.get());
            pressState = 1;
            break;
        case kStyleToggle:
            // From state 0 a press shows the second frame and stores 1; the next press shows the
            // first frame and stores 0.
            pressState = pressState ? 0 : 1;
            showFrame(pressState ? secondFrame.get() : firstFrame.get());
            break;
        case kStyleTextColour:
            if (label) label->setColor(kTextPressed);
            break;
        default:
            break;
    }
}

void ButtonItem::setButtonUP() {
    if (!held) return;  // a button the finger only slid onto was never pressed
    held = false;
    switch (pressStyle) {
        case kStyleShrink:
            setScale(savedScale);
            pressState = 0;
            break;
        case kStyleSwapFrame:
            showFrame(firstFrame.get());
            pressState = 0;
            break;
        case kStyleTextColour:
            if (label) label->setColor(kTextReleased);
            break;
        // The toggle style ends here as well: its new frame is meant to outlast the press, so
        // there is nothing to undo.
        default:
            break;
    }
}

bool ButtonItem::canTakeFocus() const {
    if (!isClickable) return false;
    if (isSingle) return true;
    // Only the direct parent counts, since a ButtonLayer drives its own children and no deeper
    // nodes. Without a parent the cast gives null and the answer is false.
    auto* layer = dynamic_cast<const ButtonLayer*>(getParent());
    return layer && layer->isTouchEnabled();
}

void ButtonItem::excuteFunc() {
    RefPtr<ButtonItem> keep(this);  // the call-back may remove the button with its layer
    // The gate stands before the sound, so a refused click is silent too. With the gate on, a
    // click at 0 s passes, one at 0.5 s returns here, and freshButton opens the gate again after 1
    // s.
    if (joinOpen) {
        if (!isFresh) return;
        isFresh = false;
        scheduleOnce(
            "freshButton", [this](float) { freshButton(); }, kJoinInterval);
    }
    if (!playSound.empty()) AudioManager::playEffectMusic(playSound);
    if (!hasTarget_ || !selector_) return;
    // The selector holds a plain pointer to the target, so it may run only after the weak
    // reference has proved the target alive. This strong reference then keeps it so until the call
    // returns.
    RefPtr<Ref> target(target_.get());
    if (!target) return;  // the target is gone: the click only sounds
    selector_(this);
}

// ---- single buttons ----

void ButtonItem::setSingle(bool single) {
    if (single == isSingle) return;
    // Off the stage just the flag changes, and onEnter starts the listener later.
    isSingle = single;
    if (!single)
        stopListening();
    else if (isRunning())
        startListening();
}

void ButtonItem::setPriority(int priority) {
    priority_ = priority;
    if (!listener_) return;
    // The dispatcher is given the priority at registration, so a new one needs a fresh listener.
    // This also drops a press in progress without a click.
    stopListening();
    startListening();
}

void ButtonItem::startListening() {
    // A listener that is set means the button is registered, so calls from both setSingle and
    // onEnter cannot register it twice.
    if (listener_) return;
    listener_ = TouchListener::create();
    listener_->swallowTouches = true;
    listener_->onBegan = [this](Touch& touch) { return onTouchBegan(touch); };
    listener_->onMoved = [this](Touch& touch) { onTouchMoved(touch); };
    listener_->onEnded = [this](Touch& touch) { onTouchEnded(touch); };
    listener_->onCancelled = [this](Touch& touch) { onTouchCancelled(touch); };
    TouchDispatcher::instance().addTargetedListener(this, listener_.get(), priority_);
}

void ButtonItem::stopListening() {
    if (!listener_) return;
    TouchDispatcher::instance().removeListener(listener_.get());
    listener_ = nullptr;
    singleTouch_ = -1;
    setButtonUP();  // a touch that will never end here must not leave the button pressed
}

void ButtonItem::onEnter() {
    Sprite::onEnter();
    if (isSingle) startListening();
}

void ButtonItem::onExit() {
    // The handlers capture this button by plain pointer, so they are taken out of the dispatcher
    // as it leaves the stage.
    stopListening();
    Sprite::onExit();
}

bool ButtonItem::onTouchBegan(Touch& touch) {
    // Returning false leaves the touch unclaimed. A second finger is refused while singleTouch_
    // holds the first one's number, which may be 0; that is why -1 stands for none.
    if (singleTouch_ >= 0 || !isClickable || !isShownOnScreen() || !isTouchItem(touch)) return false;
    singleTouch_ = touch.getId();
    setButtonPressed();
    return true;
}

// Sliding off does not release a single button, and onTouchEnded does not look at where the finger
// lifts.
void ButtonItem::onTouchMoved(Touch&) {}

void ButtonItem::onTouchEnded(Touch& touch) {
    if (touch.getId() != singleTouch_) return;
    // Cleared before the click, so a call-back that takes the button off the stage or changes its
    // priority finds no touch in progress.
    singleTouch_ = -1;
    RefPtr<ButtonItem> keep(this);
    setButtonUP();
    excuteFunc();
}

void ButtonItem::onTouchCancelled(Touch& touch) {
    if (touch.getId() != singleTouch_) return;
    singleTouch_ = -1;
    setButtonUP();
}

// ---- attention animations ----

void ButtonItem::setButtonShake(int n) {
    // The moves are relative, so the distances of a round must add up to 0 or the button would
    // creep away. Sideways the offsets run 8, -7, 3, -2, 3, 0; up and down they run 8, -17, 0, -5,
    // 2, 0. Each round moves for 0.35 s and rests for 2 s.
    const bool sideways = n >= 1;
    auto by = [sideways](float duration, float distance) -> FiniteTimeAction* {
        return MoveBy::create(duration, sideways ? Vec2{distance, 0} : Vec2{0, distance});
    };
    Sequence* shake = sideways ? Sequence::create({by(0.05f, 8), by(0.1f, -15), by(0.05f, 10), by(0.05f, -5),
                                                   by(0.05f, 5), by(0.05f, -3), DelayTime::create(2)})
                               : Sequence::create({by(0.05f, 8), by(0.1f, -25), by(0.05f, 17), by(0.05f, -5),
                                                   by(0.05f, 7), by(0.05f, -2), DelayTime::create(2)});
    runAction(RepeatForever::create(shake));
}

void ButtonItem::setButtonSizeChange() {
    // These scales are absolute, not factors of the current one, so the button rests at 1.0
    // between rounds whatever its scale was before.
    runAction(RepeatForever::create(Sequence::create(
        {ScaleTo::create(0.07f, 1.2f), ScaleTo::create(0.1f, 0.9f), ScaleTo::create(0.05f, 1.1f),
         ScaleTo::create(0.05f, 1.0f), ScaleTo::create(0.07f, 1.1f), ScaleTo::create(0.07f, 1.0f),
         DelayTime::create(4)})));
}

void ButtonItem::setButtonRotate() {
    // The angles are absolute too, and the last one is 0, so the button stands upright during the
    // 2 s rest.
    runAction(RepeatForever::create(
        Sequence::create({RotateTo::create(0.05f, 6), RotateTo::create(0.1f, -5), RotateTo::create(0.05f, 4),
                          RotateTo::create(0.05f, -4), RotateTo::create(0.05f, 2), RotateTo::create(0.05f, 0),
                          DelayTime::create(2)})));
}
