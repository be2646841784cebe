#include "engine/scene/Node.h"

#include "engine/core/Create.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/ActionManager.h"
#include "engine/core/RefPtr.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

// A copy of the children that keeps each alive while hooks run: a hook may remove its
// siblings or itself.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
    return {children.begin(), children.end()};
}

}  // namespace

Node* Node::create() {
    return engine::create<Node>();
}

bool Node::init() {
    return true;
}

Node::~Node() {
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    ActionManager::instance().removeAllActionsFromTarget(this);
    Scheduler::instance().unscheduleAll(this);
    TouchDispatcher::instance().removeHandlersOf(this);
}

// ---- tree ----

void Node::addChild(Node* child) {
    addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child == this || child->parent_) return;  // a node has one parent
    child->retain();
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child, zOrder);
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    child->zOrder_ = zOrder;
    child->arrival_ = nextArrival();
    auto at = std::upper_bound(children_.begin(), children_.end(), zOrder,
                               [](int z, const Node* other) { return z < other->zOrder_; });
    children_.insert(at, child);
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) detachChild(static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::detachChild(size_t index, bool cleanup) {
    Node* child = children_[index];
    RefPtr<Node> keep(child);  // alive through its exit hook
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The exit hook may have changed the list: find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty())
        detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

void Node::reorderChild(Node* child, int zOrder) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    insertChild(child, zOrder);
}

void Node::setLocalZOrder(int zOrder) {
    if (parent_)
        parent_->reorderChild(this, zOrder);
    else
        zOrder_ = zOrder;
}

// ---- geometry ----

AffineTransform Node::nodeToParentTransform() const {
    // Translate to the position, rotate (clockwise), scale, then move the anchor to the origin.
    float cosR = 1, sinR = 0;  // most nodes never turn: spare them the trigonometry
    if (rotation_ != 0) {
        double radians = -static_cast<double>(rotation_) * std::numbers::pi / 180.0;
        cosR = static_cast<float>(std::cos(radians));
        sinR = static_cast<float>(std::sin(radians));
    }
    AffineTransform t{cosR * scaleX_, sinR * scaleX_, -sinR * scaleY_,
                      cosR * scaleY_, position_.x,    position_.y};
    Vec2 anchor = getAnchorPointInPoints();
    if (ignoreAnchor_) {
        // Position names the bottom-left corner: shift so the anchor lands where it would.
        t.tx += anchor.x;
        t.ty += anchor.y;
    }
    t.tx -= t.a * anchor.x + t.c * anchor.y;
    t.ty -= t.b * anchor.x + t.d * anchor.y;
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().apply(Rect{0, 0, size_.width, size_.height});
}

bool Node::isShownOnScreen() const {
    for (const Node* node = this; node; node = node->parent_)
        if (!node->visible_) return false;
    return true;
}

// ---- lifecycle ----

void Node::onEnter() {
    running_ = true;
    for (auto& child : snapshot(children_))
        if (child->parent_ == this) child->onEnter();
    resume();
}

void Node::onEnterTransitionDidFinish() {
    for (auto& child : snapshot(children_))
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    for (auto& child : snapshot(children_))
        if (child->parent_ == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
    pause();
    running_ = false;
    for (auto& child : snapshot(children_))
        if (child->parent_ == this) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    TouchDispatcher::instance().removeHandlersOf(this);
    for (auto& child : snapshot(children_))
        child->cleanup();
}

// ---- time ----

void Node::update(float) {}

void Node::scheduleUpdate(int priority) {
    Scheduler::instance().scheduleUpdate(
        this, priority, [this](float dt) { update(dt); }, !running_);
}

void Node::unscheduleUpdate() {
    Scheduler::instance().unscheduleUpdate(this);
}

void Node::schedule(const std::string& key, std::function<void(float)> callback, TimerSettings timing) {
    Scheduler::instance().schedule(this, key, std::move(callback), timing, !running_);
}

void Node::scheduleOnce(const std::string& key, std::function<void(float)> callback, float delay) {
    Scheduler::instance().scheduleOnce(this, key, std::move(callback), delay, !running_);
}

void Node::unschedule(const std::string& key) {
    Scheduler::instance().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return Scheduler::instance().isScheduled(this, key);
}

void Node::unscheduleAllCallbacks() {
    Scheduler::instance().unscheduleAll(this);
}

void Node::pause() {
    Scheduler::instance().pauseTarget(this);
    ActionManager::instance().pauseTarget(this);
}

void Node::resume() {
    Scheduler::instance().resumeTarget(this);
    ActionManager::instance().resumeTarget(this);
}

// ---- actions ----

Action* Node::runAction(Action* action) {
    ActionManager::instance().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    ActionManager::instance().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    ActionManager::instance().removeAction(action);
}
void Node::stopActionByTag(int tag) {
    ActionManager::instance().removeActionByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return ActionManager::instance().getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
    return ActionManager::instance().numberOfRunningActions(this);
}

// ---- drawing ----

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) {
    if (!visible_) return;
    AffineTransform world = parentToWorld * nodeToParentTransform();
    float opacity = parentOpacity * (static_cast<float>(opacity_) / 255.f);
    float childOpacity = cascadeOpacity_ ? opacity : parentOpacity;
    size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i)
        children_[i]->visit(renderer, world, childOpacity);
    draw(renderer, world, opacity);
    for (; i < children_.size(); ++i)
        children_[i]->visit(renderer, world, childOpacity);
}

void Node::draw(Renderer&, const AffineTransform&, float) {}

}  // namespace engine
