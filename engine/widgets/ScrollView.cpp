/*
 * Scrolls a container node inside a fixed view by changing the container's position, which is the
 * content offset. A touch drags it directly; on release the content either flings on, glides to a
 * page or back into range, or stays put. Flings and animations share one motion state, advanced by
 * a frame step that is scheduled on demand and drops itself once no finger is down and nothing
 * moves. Offset changes made here go through moveContainerTo, which tells the delegate, so motion
 * state is settled before such a call wherever the delegate might start a motion of its own.
 */
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/Ease.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// One key for scheduling, checking and dropping the step, so that it is never scheduled twice.
constexpr const char* kStepKey = "ScrollView.step";

}  // namespace

ScrollView* ScrollView::create(Size viewSize, Node* container) {
    auto* view = new ScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool ScrollView::initWithViewSize(Size viewSize, Node* container) {
    if (!Layer::init()) return false;
    setViewSize(viewSize);
    setContainer(container ? container : Node::create());
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setViewSize(Size size) {
    setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    // A node has one parent: a container that already has one stays where it is.
    if (!container || container == container_.get() || container->getParent()) return;
    // A motion under way was aimed at the old container's offsets and must not carry on with the
    // new one.
    stopMotion();
    if (container_) removeChild(container_);
    container_ = container;
    // With the anchor at the bottom-left corner, the position can be read directly as the content
    // offset.
    container->setAnchorPoint({0, 0});
    container->setPosition(0, 0);
    addChild(container);
}

// ---- offset ----

Vec2 ScrollView::getContentOffset() const {
    return container_->getPosition();
}

// A view of 100 by 200 over content of 300 by 500 gives (-200, -300). Content of 50 by 80 gives
// (0, 120): a positive y, which holds short content against the top of the view.
Vec2 ScrollView::minContainerOffset() const {
    Size view = getViewSize();
    Size content = container_->getContentSize();
    float width = content.width * container_->getScaleX();
    float height = content.height * container_->getScaleY();
    return {std::min(0.f, view.width - width), view.height - height};
}

// For short content this equals the minimum y, so the content has no room to scroll; otherwise it
// is 0. It is never below the minimum, as std::clamp requires.
Vec2 ScrollView::maxContainerOffset() const {
    return {0, std::max(0.f, minContainerOffset().y)};
}

// An axis the view does not scroll along is passed through unclamped.
Vec2 ScrollView::clampedOffset(Vec2 offset) const {
    Vec2 low = minContainerOffset(), high = maxContainerOffset();
    if (direction_ != Direction::Vertical) offset.x = std::clamp(offset.x, low.x, high.x);
    if (direction_ != Direction::Horizontal) offset.y = std::clamp(offset.y, low.y, high.y);
    return offset;
}

bool ScrollView::outOfRange(Vec2 offset) const {
    return clampedOffset(offset) != offset;
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimationDuration);
        return;
    }
    // Otherwise the next frame step would overwrite the new offset.
    stopMotion();
    moveContainerTo(offset);
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    if (seconds <= 0) {
        setContentOffset(offset, false);
        return;
    }
    startAnimation(offset, seconds);
}

void ScrollView::moveContainerTo(Vec2 offset) {
    if (container_->getPosition() == offset) return;
    container_->setPosition(offset);
    didScroll();
}

void ScrollView::didScroll() {
    if (ScrollViewDelegate* delegate = getDelegate()) {
        RefPtr<ScrollView> keep(this);  // the delegate may take the view off the stage
        delegate->scrollViewDidScroll(*this);
    }
}

// ---- paging ----

int ScrollView::getPageCount() const {
    if (pageWidth_ <= 0) return 1;
    float width = container_->getContentSize().width * container_->getScaleX();
    // A sliver of a page left over by rounding is no page.
    int pages = static_cast<int>(std::ceil(width / pageWidth_ - 1e-3f));
    return std::max(1, pages);
}

int ScrollView::getCurrentPage() const {
    if (pageWidth_ <= 0) return 0;
    // With pages 100 wide, an offset of -260 rounds to page 3, which is then limited to the last
    // page.
    long page = std::lround(-getContentOffset().x / pageWidth_);
    return static_cast<int>(std::clamp(page, 0L, static_cast<long>(getPageCount() - 1)));
}

void ScrollView::scrollToPage(int page, bool animated) {
    if (pageWidth_ <= 0) return;
    page = std::clamp(page, 0, getPageCount() - 1);
    // The last page may be narrower than the view: with a view and pages 100 wide and content of
    // 250, page 2 starts at -200 but the offset stops at -150.
    Vec2 target = clampedOffset({-static_cast<float>(page) * pageWidth_, getContentOffset().y});
    setContentOffset(target, animated);
}

// ---- motion ----

Vec2 ScrollView::restrictToDirection(Vec2 delta) const {
    switch (direction_) {
        case Direction::Horizontal:
            return {delta.x, 0};
        case Direction::Vertical:
            return {0, delta.y};
        case Direction::Both:
            return delta;
    }
    return delta;
}

// Starts from the current offset, so replacing an animation half way causes no jump.
void ScrollView::startAnimation(Vec2 to, float seconds) {
    if (getContentOffset() == to) {
        stopMotion();
        return;
    }
    motion_ = Motion::Animation;
    animFrom_ = getContentOffset();
    animTo_ = to;
    animDuration_ = seconds;
    animElapsed_ = 0;
    ensureStepping();
}

// Leaves the frame step scheduled; it removes itself on its next run if it is no longer needed.
void ScrollView::stopMotion() {
    motion_ = Motion::None;
    flingVelocity_ = {};
}

// Velocity is in points per frame, not per second. With paging on, even a fast release goes to the
// nearest page instead of flinging.
void ScrollView::settle(Vec2 velocity) {
    if (pageWidth_ <= 0 && velocity.length() >= kMinFlingSpeed) {
        motion_ = Motion::Fling;
        flingVelocity_ = velocity;
        ensureStepping();
        return;
    }
    relocate();
}

void ScrollView::relocate() {
    Vec2 offset = getContentOffset();
    // With pages 100 wide, -130 snaps to -100 and -160 to -200.
    if (pageWidth_ > 0) offset.x = -std::round(-offset.x / pageWidth_) * pageWidth_;
    Vec2 target = clampedOffset(offset);
    if (target == getContentOffset())
        stopMotion();
    else
        startAnimation(target, kAnimationDuration);
}

void ScrollView::ensureStepping() {
    if (!isScheduled(kStepKey)) schedule(kStepKey, [this](float dt) { step(dt); });
}

void ScrollView::step(float dt) {
    // Travel is kept for two frames, so a release early in a frame, before any movement, can still
    // use the one before.
    if (tracking_) {
        moveLastFrame_ = moveThisFrame_;
        moveThisFrame_ = {};
    }
    if (motion_ == Motion::Animation) {
        animElapsed_ += dt;
        // Frame times are summed: an end within a hair of the elapsed time has come.
        float t = animElapsed_ + kActionTimeEpsilon >= animDuration_ ? 1.f : animElapsed_ / animDuration_;
        Vec2 at =
            t >= 1 ? animTo_ : animFrom_ + (animTo_ - animFrom_) * Ease::apply(Ease::Curve::SineOut, 0, t);
        // Cleared before the move, because the delegate called from it may start a new motion that
        // must survive.
        if (t >= 1) motion_ = Motion::None;
        moveContainerTo(at);
    } else if (motion_ == Motion::Fling) {
        stepFling();
    }
    // Checked last, so a motion begun during this step keeps the step alive.
    if (!tracking_ && motion_ == Motion::None) unschedule(kStepKey);
}

void ScrollView::stepFling() {
    Vec2 next = getContentOffset() + flingVelocity_;
    // The speed drops by a fixed share per frame, whatever the frame's length.
    flingVelocity_ *= 1 - kFlingDecay;
    if (outOfRange(next)) {
        if (bounceable_) {
            moveContainerTo(next);
            relocate();  // springs back from where it overshot
        } else {
            stopMotion();
            moveContainerTo(clampedOffset(next));
        }
        return;
    }
    moveContainerTo(next);
    // The delegate may have stopped or replaced the fling during the move; only a fling still
    // running is ended here.
    if (motion_ == Motion::Fling && flingVelocity_.length() < kMinFlingSpeed) relocate();
}

// ---- touch ----

bool ScrollView::containsWorldPoint(Vec2 world) const {
    Size view = getViewSize();
    return Rect{0, 0, view.width, view.height}.containsPoint(convertToNodeSpace(world));
}

bool ScrollView::onTouchBegan(Touch& touch) {
    if (tracking_ || !isRunning() || !isShownOnScreen() || !containsWorldPoint(touch.getLocation()))
        return false;
    // A finger that stops moving content only stops it: that is no tap on what lies there.
    tapAllowed_ = !isMoving();
    // Follows the isMoving call, which has to see the motion before it is cleared.
    stopMotion();
    tracking_ = true;
    dragging_ = false;
    touchStart_ = convertToNodeSpace(touch.getLocation());
    offsetAtTouch_ = getContentOffset();
    moveThisFrame_ = moveLastFrame_ = {};
    // Needed even with nothing moving, since the step is what separates one frame's finger travel
    // from the next.
    ensureStepping();
    return true;
}

void ScrollView::onTouchMoved(Touch& touch) {
    if (!tracking_) return;
    Vec2 at = convertToNodeSpace(touch.getLocation());
    // Several moves can arrive within one frame, so their travel is summed.
    moveThisFrame_ += restrictToDirection(at - convertToNodeSpace(touch.getPreviousLocation()));
    // Once past the threshold the touch stays a drag, even if the finger returns to where it
    // began.
    if (!dragging_ && at.distance(touchStart_) >= kDragThreshold) dragging_ = true;
    if (!dragging_) return;
    stopMotion();
    // Measured from the start of the touch rather than added move by move, so bounds met on the
    // way leave no lasting shift between finger and content.
    Vec2 target = offsetAtTouch_ + restrictToDirection(at - touchStart_);
    moveContainerTo(bounceable_ ? target : clampedOffset(target));
}

void ScrollView::onTouchEnded(Touch& touch) {
    releaseTouch(touch, true);
}

void ScrollView::onTouchCancelled(Touch& touch) {
    releaseTouch(touch, false);
}

void ScrollView::releaseTouch(Touch& touch, bool ended) {
    if (!tracking_) return;
    bool wasDrag = dragging_;
    tracking_ = dragging_ = false;
    // The finger's speed as it lifted: its travel in the frame under way, or in the last
    // whole frame when it has not moved since.
    Vec2 velocity = moveThisFrame_ != Vec2{} ? moveThisFrame_ : moveLastFrame_;
    settle(wasDrag ? velocity : Vec2{});
    // Last: a tap may remove the view.
    if (ended && !wasDrag && tapAllowed_) onTap(touch);
}

void ScrollView::onExit() {
    // Off the stage the finger's end is never heard: let it go and spring back on return.
    if (tracking_) {
        tracking_ = dragging_ = false;
        settle({});
    }
    Layer::onExit();
}

void ScrollView::cleanup() {
    Layer::cleanup();  // drops the frame step with every other timer
    tracking_ = dragging_ = false;
    // With the step gone nothing would advance a leftover motion.
    stopMotion();
}

// ---- drawing ----

bool isInsideClippingAncestors(const Node& node, Vec2 world) {
    // Starts at the node itself, so a clipping scroll view is also tested against its own bounds.
    for (const Node* at = &node; at; at = at->getParent()) {
        const auto* view = dynamic_cast<const ScrollView*>(at);
        if (view && view->isClippingToBounds() && !view->containsWorldPoint(world)) return false;
    }
    return true;
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) {
    if (!isVisible()) return;
    if (!clipping_) {
        Layer::visit(renderer, parentToWorld, parentOpacity);
        return;
    }
    Size view = getViewSize();
    // The rectangle is in the view's own space, so the view's transform is applied on top of its
    // parent's.
    renderer.pushClip(Rect{0, 0, view.width, view.height}, parentToWorld * nodeToParentTransform());
    Layer::visit(renderer, parentToWorld, parentOpacity);
    renderer.popClip();
}

}  // namespace engine
