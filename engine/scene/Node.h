#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/TimerSettings.h"

namespace engine {

class Action;
class Renderer;

// The scene-graph node: a transform, children kept in drawing order (z-order, then order of
// arrival), enter/exit hooks, and its own timers and actions. A node that is not on a
// running stage has its timers and actions paused; its exit hook pauses them again, which
// is how a whole layer is frozen.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    static constexpr int kRepeatForever = TimerSettings::kRepeatForever;

    static Node* create();
    virtual bool init();

    // ---- tree ----
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    // Stops the child's timers and actions when `cleanup` is set (the usual case); a
    // child removed without clean-up can be added elsewhere and go on.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // In drawing order: lower z first, equal z in order of arrival.
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size() - holes_; }
    Node* getParent() const { return parent_; }
    // Moves a child to a new z-order; it then counts as the latest arrival at that z.
    void reorderChild(Node* child, int zOrder);
    void setLocalZOrder(int zOrder);
    int getLocalZOrder() const { return zOrder_; }

    // ---- geometry (design points; rotation in degrees, clockwise) ----
    // Every way of moving a node ends here, so a node's constrainPosition holds whoever moves
    // it (an action, a caller holding a plain Node*).
    void setPosition(Vec2 position) {
        if (constrained_) [[unlikely]]
            position = constrainPosition(position);
        position_ = position;
    }
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
    void setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    virtual void setContentSize(Size size) { size_ = size; }
    Size getContentSize() const { return size_; }
    void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
    void setScaleX(float sx) { scaleX_ = sx; }
    void setScaleY(float sy) { scaleY_ = sy; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    // Layers and scenes are positioned by their bottom-left corner whatever their anchor.
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    // The node's own rectangle (0, 0, content size) in its parent's space.
    Rect getBoundingBox() const;

    // ---- looks ----
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // Visible with every ancestor: a node under a hidden parent is not on screen.
    bool isShownOnScreen() const;
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }
    // When set, children are drawn with this node's opacity multiplied into theirs.
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }

    // ---- stage lifecycle ----
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops every action and timer of this node and its subtree and drops its touch handlers.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // ---- time ----
    virtual void update(float dt);
    // Calls update() every frame; lower priorities run first.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    // The timer calls take (key, callback, when), as the scheduler's do; see TimerSettings.
    void schedule(const std::string& key, std::function<void(float)> callback, TimerSettings timing = {});
    void scheduleOnce(const std::string& key, std::function<void(float)> callback, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Every timer of this node, its update step included.
    void unscheduleAllCallbacks();
    // This node's timers and actions only; the subtree is paused by its exit hook.
    void pause();
    void resume();

    // ---- actions ----
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // ---- drawing: the renderer walks the tree ----
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity);

protected:
    friend struct Construct;
    Node() = default;
    ~Node() override;

    // For a node whose position obeys a rule of its own (one kept inside an area): turn
    // it on and override constrainPosition. Nodes that leave it off move without the call.
    void setPositionConstrained(bool on) { constrained_ = on; }
    // The position the node takes when it is asked to move to `wanted`.
    virtual Vec2 constrainPosition(Vec2 wanted) { return wanted; }
    Node* parent_ = nullptr;

private:
    friend class TouchDispatcher;  // counts the listeners a node owns in touchListeners_

    // Keeps children_ ordered by (z, arrival).
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);
    // Takes a child out of children_ in constant time: its slot becomes a hole, which the
    // next compaction closes (holes at the end are dropped at once).
    void unlinkChild(Node* child);
    void compactChildren() const;

    // Each child holds one reference and knows its slot (indexInParent_). A removed child
    // leaves a null hole behind until the list is compacted: removing one child costs the
    // same among ten children or ten thousand, and the order of the rest never changes.
    // The last slot is never a hole.
    mutable std::vector<Node*> children_;
    mutable size_t holes_ = 0;
    mutable size_t indexInParent_ = 0;
    uint32_t touchListeners_ = 0;  // touch listeners this node owns (most nodes: none)
    bool leaving_ = false;         // being removed from its parent, its exit hooks running

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    bool running_ = false;
    bool cascadeOpacity_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;
    int zOrder_ = 0;
    uint64_t arrival_ = 0;  // order of arrival among siblings
    int tag_ = kInvalidTag;
    bool constrained_ = false;  // setPosition asks constrainPosition
    std::string name_;
};

}  // namespace engine
