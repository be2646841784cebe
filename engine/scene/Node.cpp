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

// Once this many holes make up half of a child list, the list is compacted: walks stay short
// and each removal still costs constant time on average.
constexpr size_t kHolesBeforeCompaction = 16;

// The child lists of nodes that are gone, emptied and kept for the next node that gets a
// child: a battle makes and drops enemies all the time (each with its life bar and parts),
// and each would otherwise allocate a list of its own. Only small lists are kept, and only so
// many, so a layer that once held hundreds does not lend its room to a sprite. Never freed: a
// node may go after the program's statics do.
constexpr size_t kSpareChildListsKept = 512;
constexpr size_t kLargestSpareChildList = 32;

std::vector<std::vector<Node*>>& spareChildLists() {
    static auto* lists = [] {
        auto* made = new std::vector<std::vector<Node*>>();
        made->reserve(kSpareChildListsKept);
        return made;
    }();
    return *lists;
}

// The children a hook walks over, copied (a hook may remove its siblings or itself) and
// retained (none is freed under the walk). Every walk shares one stack, as hooks nest the way
// the tree does, so once the stack has grown no walk allocates.
class ChildWalk {
public:
    // A nested walk starts where the enclosing one ended, so walks must end in the reverse order
    // of their start, as local variables do.
    explicit ChildWalk(const std::vector<Node*>& children) : start_(stack().size()) {
        for (Node* child : children)
            if (child) {
                child->retain();
                stack().push_back(child);
            }
        end_ = stack().size();
    }
    ~ChildWalk() {
        // A release may free a node whose destructor walks children of its own: above end_.
        for (size_t i = start_; i < end_; ++i)
            stack()[i]->release();
        // Cut back only after the releases, since the loop still reads these slots.
        stack().resize(start_);
    }
    ChildWalk(const ChildWalk&) = delete;
    ChildWalk& operator=(const ChildWalk&) = delete;

    size_t size() const { return end_ - start_; }
    // Looked up by index each time: a nested walk may grow the vector and move its storage.
    Node* operator[](size_t i) const { return stack()[start_ + i]; }

private:
    static std::vector<Node*>& stack() {
        static std::vector<Node*> nodes;
        return nodes;
    }
    size_t start_, end_;
};

}  // namespace

Node* Node::create() {
    return engine::create<Node>();
}

bool Node::init() {
    return true;
}

Node::~Node() {
    for (Node* child : children_)
        if (child) {
            child->parent_ = nullptr;
            child->release();
        }
    children_.clear();
    auto& spare = spareChildLists();
    if (children_.capacity() > 0 && children_.capacity() <= kLargestSpareChildList &&
        spare.size() < kSpareChildListsKept)
        spare.push_back(std::move(children_));
    ActionManager::instance().removeAllActionsFromTarget(this);
    Scheduler::instance().unscheduleAll(this);
    if (touchListeners_) TouchDispatcher::instance().removeHandlersOf(this);
}

// ---- tree ----

void Node::addChild(Node* child) {
    addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    // To move a child to another parent, remove it from the old one first; otherwise the call does
    // nothing.
    if (!child || child == this || child->parent_) return;  // a node has one parent
    child->retain();
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child, zOrder);
    // The child is fully linked before its hooks run, so they can use the parent or even remove
    // the child again.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    if (children_.capacity() == 0 && !spareChildLists().empty()) {
        children_ = std::move(spareChildLists().back());
        spareChildLists().pop_back();
    }
    child->zOrder_ = zOrder;
    child->arrival_ = nextArrival();
    if (children_.empty() || children_.back()->zOrder_ <= zOrder) {  // the usual case: last in order
        child->indexInParent_ = children_.size();
        children_.push_back(child);
        return;
    }
    compactChildren();
    auto at = std::upper_bound(children_.begin(), children_.end(), zOrder,
                               [](int z, const Node* other) { return z < other->zOrder_; });
    size_t index = static_cast<size_t>(at - children_.begin());
    children_.insert(at, child);
    for (size_t i = index; i < children_.size(); ++i)
        children_[i]->indexInParent_ = i;
}

void Node::unlinkChild(Node* child) {
    size_t index = child->indexInParent_;
    children_[index] = nullptr;
    ++holes_;
    // Keeps the last slot a real child, which insertChild and removeAllChildren rely on. Removing
    // the last child of (A, hole, B) trims two slots and leaves just A with no holes.
    while (!children_.empty() && !children_.back()) {
        children_.pop_back();
        --holes_;
    }
    // Both conditions must hold: 16 holes in 40 slots stay, 20 in 40 are compacted.
    if (holes_ >= kHolesBeforeCompaction && holes_ * 2 >= children_.size()) compactChildren();
}

void Node::compactChildren() const {
    if (holes_ == 0) return;
    size_t kept = 0;
    for (Node* child : children_)
        if (child) {
            child->indexInParent_ = kept;
            // Writes at or before the slot being read, so no child is overwritten before it has
            // moved.
            children_[kept++] = child;
        }
    children_.resize(kept);
    holes_ = 0;
}

// The reference is to the live list, which adding or removing children changes; copy it before
// running code that may do so.
const std::vector<Node*>& Node::getChildren() const {
    compactChildren();
    return children_;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child && child->parent_ == this) detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Removing a child that is already leaving (its own exit hook, or a sibling's that it set
    // off, asks again) waits for the removal under way.
    if (child->leaving_) return;
    RefPtr<Node> keep(child);  // alive through its exit hook
    // Marks the removal as under way until the hooks and cleanup are done.
    child->leaving_ = true;
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the node keeps its timers and actions, paused, and carries on when added to
    // a running parent again.
    if (cleanup) child->cleanup();
    child->leaving_ = false;
    // The exit hook may have taken the child away already (or moved it elsewhere).
    if (child->parent_ != this) return;
    unlinkChild(child);
    child->parent_ = nullptr;
    // Gives back the reference addChild took; the node may then die when `keep` goes.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty())
        detachChild(children_.back(), cleanup);  // the last slot is never a hole
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// Looks at direct children only and returns the first match in drawing order.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child && child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child && child->name_ == name) return child;
    return nullptr;
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    // Moves the slot only: no hooks run and the reference is kept.
    unlinkChild(child);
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
        // Negated because y points up and positive rotation is clockwise: at 90 degrees the cosine
        // is 0 and the sine -1, so the node's x axis points down.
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
    // Makes the anchor land on the position. With position (200, 100), anchor (50, 25) in points
    // and scale 2, the offset becomes (100, 50), and the anchor maps back to (200, 100). With the
    // anchor ignored it is (150, 75).
    t.tx -= t.a * anchor.x + t.c * anchor.y;
    t.ty -= t.b * anchor.x + t.d * anchor.y;
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor multiplies from the left, so the nearest parent applies first and the root
    // last.
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const {
    // In the parent's coordinates, from the node's own size; children sticking out are not
    // counted.
    return nodeToParentTransform().apply(Rect{0, 0, size_.width, size_.height});
}

bool Node::isShownOnScreen() const {
    for (const Node* node = this; node; node = node->parent_)
        if (!node->visible_) return false;
    return true;
}

// ---- lifecycle ----

void Node::onEnter() {
    // Set before the children are copied: a child added by a hook from here on enters through
    // addChild, and not being in the copy it does not enter twice.
    running_ = true;
    ChildWalk children(children_);
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]->parent_ == this) children[i]->onEnter();
    resume();
}

void Node::onEnterTransitionDidFinish() {
    ChildWalk children(children_);
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]->parent_ == this) children[i]->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    ChildWalk children(children_);
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]->parent_ == this) children[i]->onExitTransitionDidStart();
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so a child added by one of their hooks does not enter a
    // node that is leaving.
    running_ = false;
    ChildWalk children(children_);
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]->parent_ == this) children[i]->onExit();
}

void Node::cleanup() {
    // Unlike pause, this drops actions and timers for good, here and in the whole subtree.
    stopAllActions();
    unscheduleAllCallbacks();
    if (touchListeners_) TouchDispatcher::instance().removeHandlersOf(this);
    ChildWalk children(children_);
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->cleanup();
}

// ---- time ----

void Node::update(float) {}

void Node::scheduleUpdate(int priority) {
    // The last argument is true off stage, so a timer set up before the node enters waits for the
    // resume in onEnter. The same goes for the other timers and for runAction.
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
    // A hidden node hides its whole subtree.
    if (!visible_) return;
    AffineTransform world = parentToWorld * nodeToParentTransform();
    // With a parent opacity of 0.5 and an own value of 128 this gives about 0.25. Children get
    // that when opacity cascades, otherwise the parent's 0.5.
    float opacity = parentOpacity * (static_cast<float>(opacity_) / 255.f);
    float childOpacity = cascadeOpacity_ ? opacity : parentOpacity;
    compactChildren();  // drawing walks a list without holes
    size_t i = 0;
    // The list is sorted, so one index serves both loops: children below zero are drawn behind the
    // node, the rest in front.
    for (; i < children_.size() && (!children_[i] || children_[i]->zOrder_ < 0); ++i)
        if (Node* child = children_[i]) child->visit(renderer, world, childOpacity);
    draw(renderer, world, opacity);
    for (; i < children_.size(); ++i)
        if (Node* child = children_[i]) child->visit(renderer, world, childOpacity);
}

// A plain node draws nothing itself and serves to group its children.
void Node::draw(Renderer&, const AffineTransform&, float) {}

}  // namespace engine
