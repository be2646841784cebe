#pragma once
#include "engine/core/RefPtr.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"

namespace engine {

class ScrollView;

// A non-owning pointer to a delegate or data source. When the object behind it is an engine
// object it is watched like a WeakRef and reads null once destroyed; any other object must
// outlive the pointer.
template <typename T>
class InterfacePtr {
public:
    InterfacePtr& operator=(T* target) {
        target_ = target;
        Ref* object = dynamic_cast<Ref*>(target);
        object_ = object;
        watched_ = object != nullptr;
        return *this;
    }
    T* get() const { return watched_ && !object_ ? nullptr : target_; }

private:
    T* target_ = nullptr;
    WeakRef<Ref> object_;
    bool watched_ = false;
};

// Told whenever a scroll view's content moves: by a finger, a fling, a bounce or an
// animated scroll (once per frame), or by code.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView& view) = 0;
};

// A window of `viewSize` onto a larger container node that a finger drags around. Drawing
// is clipped to the window. The content offset is the container's position inside the
// window: (0, 0) shows the container's bottom-left corner at the window's, and scrolling
// towards the container's far end makes the offset negative. Content smaller than the
// window hugs its left and top edges.
//
// A drag makes the content follow the finger along the scrolling direction. Dragged past
// an end, the content springs back when the finger lifts (unless bounce is off, which stops
// it at the end instead). A finger that is still moving as it lifts flings the content on,
// slowing by a fixed factor each frame: frame-based, so a replay scrolls identically. With
// paging on, the content instead settles on the nearest whole page.
//
// Touch: a targeted handler at priority 0 that claims touches landing inside the window and
// swallows them (set priority and swallowing before the view goes on stage, as for any
// layer); setTouchEnabled(false) leaves scrolling to code. One finger at a time.
class ScrollView : public Layer {
public:
    enum class Direction { Horizontal, Vertical, Both };

    // Seconds an animated scroll, a bounce back or a page snap takes.
    static constexpr float kAnimationDuration = 0.15f;
    // Points a finger must travel before a touch becomes a drag (finger jitter is no drag).
    static constexpr float kDragThreshold = 8;
    // A fling loses this share of its speed every frame, and stops below kMinFlingSpeed
    // points per frame.
    static constexpr float kFlingDecay = 0.05f;
    static constexpr float kMinFlingSpeed = 1;

    // A fresh empty node becomes the container when none is given.
    static ScrollView* create(Size viewSize, Node* container = nullptr);
    virtual bool initWithViewSize(Size viewSize, Node* container);

    void setViewSize(Size size);
    Size getViewSize() const { return getContentSize(); }
    // The node that scrolls; its content size is what can be scrolled through. A new
    // container (one that has no parent yet) replaces the old one and starts at offset (0, 0).
    void setContainer(Node* container);
    Node* getContainer() const { return container_.get(); }

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool clipping) { clipping_ = clipping; }
    bool isClippingToBounds() const { return clipping_; }

    // A delegate that is an engine object is held weakly: once destroyed it is no longer
    // called. Any other delegate must outlive the view.
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_.get(); }

    // ---- offset ----
    // Stops any fling, bounce or animation first. The offset is taken as given, even past
    // the ends; only finger scrolling keeps to them.
    void setContentOffset(Vec2 offset, bool animated = false);
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    Vec2 getContentOffset() const;
    // The range of offsets the content rests in: min is the far end, max is (0, 0) for
    // content larger than the window.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    // The nearest offset inside that range, on the scrolling axes.
    Vec2 clampedOffset(Vec2 offset) const;

    // ---- paging (horizontal pages of one width) ----
    // Page width 0 turns paging off. With paging on, a released drag or fling settles on
    // the nearest page.
    void setPageWidth(float width) { pageWidth_ = width; }
    float getPageWidth() const { return pageWidth_; }
    // Whole pages the content holds (a partial last page counts); 1 without paging.
    int getPageCount() const;
    // The page whose left edge is nearest the window's left edge, 0-based.
    int getCurrentPage() const;
    // Scrolls so that `page` (clamped to the pages there are) starts at the window's left.
    void scrollToPage(int page, bool animated = true);

    // ---- state ----
    bool isDragging() const { return dragging_; }
    bool isTouchTracked() const { return tracking_; }
    // A fling, bounce or animated scroll is running.
    bool isMoving() const { return motion_ != Motion::None; }
    // Whether a screen point (design points) lies inside the window.
    bool containsWorldPoint(Vec2 world) const;

    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) override;

protected:
    ScrollView() = default;

    // Called after every change of the offset; the base tells the delegate.
    virtual void didScroll();
    // A touch that ended without becoming a drag, and did not land on moving content.
    virtual void onTap(Touch& touch) { (void)touch; }

private:
    enum class Motion { None, Animation, Fling };

    Vec2 restrictToDirection(Vec2 delta) const;
    void moveContainerTo(Vec2 offset);
    void startAnimation(Vec2 to, float seconds);
    void stopMotion();
    // The finger is gone: fling, snap to a page, or spring back into range.
    void settle(Vec2 velocity);
    void relocate();
    void ensureStepping();
    void step(float dt);
    void stepFling();
    void releaseTouch(Touch& touch, bool ended);
    bool outOfRange(Vec2 offset) const;

    RefPtr<Node> container_;
    InterfacePtr<ScrollViewDelegate> delegate_;
    Direction direction_ = Direction::Both;
    bool bounceable_ = true;
    bool clipping_ = true;
    float pageWidth_ = 0;

    // The finger.
    bool tracking_ = false;
    bool dragging_ = false;
    bool tapAllowed_ = false;
    Vec2 touchStart_;  // in this view's space
    Vec2 offsetAtTouch_;
    Vec2 moveThisFrame_;  // finger travel since the last frame step
    Vec2 moveLastFrame_;  // finger travel during the frame before

    // What the content does on its own.
    Motion motion_ = Motion::None;
    Vec2 animFrom_, animTo_;
    float animDuration_ = 0, animElapsed_ = 0;
    Vec2 flingVelocity_;  // points per frame
};

// Whether a screen point can reach `node` past the scroll views that hold it: false when
// the point lies outside the window of any clipping scroll view among the node and its
// ancestors, where the node is not drawn. Widgets that find their own touches (menus, button
// layers) ask it, so a part of them scrolled out of sight cannot be touched there.
bool isInsideClippingAncestors(const Node& node, Vec2 world);

}  // namespace engine
