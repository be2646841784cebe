/*
 * Keeps the focus on one widget of a scene, moves it in four directions, presses the focused
 * widget and draws a frame round it. The ring is itself a child of the scene, found again by its
 * name, and its parent is the root that move() searches. Whether a widget may hold the focus is
 * worked out afresh at each use, so moving, pressing and drawing agree on widgets that were hidden
 * or scrolled away since.
 */
#include "engine/widgets/FocusRing.h"

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Create.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ScrollView.h"

namespace engine {
namespace {

constexpr const char* kRingName = "focus ring";
// How much a step sideways of the way asked counts against a widget, beside a step along it.
constexpr float kAcrossWeight = 2;

// Two opposite corners are converted, and the minimum and absolute difference keep the size
// positive when a node is mirrored: corners (30, 10) and (10, 50) give x 10, y 10, width 20,
// height 40.
Rect worldRect(const Node& node) {
    Size s = node.getContentSize();
    Vec2 a = node.convertToWorldSpace({0, 0});
    Vec2 b = node.convertToWorldSpace({s.width, s.height});
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

Vec2 middleOf(const Node& node) {
    Rect r = worldRect(node);
    return {r.midX(), r.midY()};
}

bool onStage(const Node& node) {
    for (const Node* n = &node; n; n = n->getParent())
        if (!n->isRunning() || !n->isVisible()) return false;
    return true;
}

// Taking the focus, on stage, and with its middle in sight: not scrolled out of a clipping
// view, nor off the screen.
bool canFocus(const Node& node) {
    auto* focusable = dynamic_cast<const Focusable*>(&node);
    if (!focusable || !focusable->canTakeFocus() || !onStage(node)) return false;
    Vec2 middle = middleOf(node);
    Size win = Director::instance().getWinSize();
    return middle.x >= 0 && middle.y >= 0 && middle.x <= win.width && middle.y <= win.height &&
           isInsideClippingAncestors(node, middle);
}

// The widgets on stage, in the scene's drawing order.
std::vector<Node*> widgetsUnder(Node& root) {
    std::vector<Node*> found;
    std::function<void(Node&)> walk = [&](Node& node) {
        // A hidden node ends the walk for its whole subtree. A parent is listed before its
        // children.
        if (!node.isRunning() || !node.isVisible()) return;
        if (canFocus(node)) found.push_back(&node);
        for (Node* child : node.getChildren())
            walk(*child);
    };
    walk(root);
    return found;
}

Vec2 unitOf(FocusDirection direction) {
    switch (direction) {
        case FocusDirection::Up:
            return {0, 1};
        case FocusDirection::Down:
            return {0, -1};
        case FocusDirection::Left:
            return {-1, 0};
        case FocusDirection::Right:
            return {1, 0};
    }
    // Reached only by a value outside the enumerators; with a zero vector move() finds no
    // candidate and the focus stays.
    return {0, 0};
}

}  // namespace

FocusRing* FocusRing::of(Scene& scene) {
    if (auto* ring = dynamic_cast<FocusRing*>(scene.getChildByName(kRingName))) return ring;
    FocusRing* ring = engine::create<FocusRing>();
    if (!ring) return nullptr;
    ring->setName(kRingName);
    scene.addChild(ring, kZOrder);
    return ring;
}

bool FocusRing::init() {
    if (!Node::init()) return false;
    setColor({255, 214, 64});
    return true;
}

// A widget that cannot take the focus now reads as none, but focused_ is not cleared here: once in
// sight again, it has the focus back unless move() chose another.
Node* FocusRing::focused() const {
    Node* node = focused_.get();
    return node && canFocus(*node) ? node : nullptr;
}

void FocusRing::move(FocusDirection direction) {
    Node* root = getParent();
    if (!root) return;
    std::vector<Node*> widgets = widgetsUnder(*root);
    if (widgets.empty()) return;
    Node* from = focused();
    if (!from) {
        focused_ = widgets.front();
        return;
    }
    const Vec2 way = unitOf(direction);
    const Vec2 start = middleOf(*from);
    Node* best = nullptr;
    float bestScore = 0;
    for (Node* widget : widgets) {
        if (widget == from) continue;
        Vec2 offset = middleOf(*widget) - start;
        float along = offset.x * way.x + offset.y * way.y;
        // The half-unit margin keeps widgets practically level with the current one from counting
        // as lying ahead.
        if (along <= 0.5f) continue;  // not that way
        float across = std::fabs(offset.x * way.y - offset.y * way.x);
        // The lowest score wins. Going right from (100, 100), a widget at (200, 100) scores 100,
        // while a nearer one at (150, 140) scores 50 + 2 * 40 = 130 and loses. On a tie the
        // earlier in drawing order stays.
        float score = along + kAcrossWeight * across;
        if (!best || score < bestScore) {
            best = widget;
            bestScore = score;
        }
    }
    if (best) focused_ = best;
}

// Sends a touch down and up at the widget's middle, so it goes the way of a real touch. True means
// the touch was sent, not that the widget reacted.
bool FocusRing::press() {
    Node* widget = focused();
    if (!widget) return false;
    Vec2 at = middleOf(*widget);
    auto& touches = TouchDispatcher::instance();
    touches.touchBegan(kTouchId, at);
    touches.touchEnded(kTouchId, at);
    return true;
}

void FocusRing::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) {
    Node* widget = focused();
    if (!widget) return;
    // The ring stands at the scene's origin, so its own space is the scene's.
    Rect r = worldRect(*widget);
    const float t = kThickness;
    Color4B color = vertexColor(getColor(), opacity);
    auto bar = [&](float x0, float y0, float x1, float y1) {
        renderer.drawQuad(
            nullptr, BlendMode::Normal,
            {Vertex{nodeToWorld.apply({x0, y0}), color, {}}, Vertex{nodeToWorld.apply({x1, y0}), color, {}},
             Vertex{nodeToWorld.apply({x1, y1}), color, {}}, Vertex{nodeToWorld.apply({x0, y1}), color, {}}});
    };
    // Bottom and top reach over the corners and the sides fill only the height between, so no bars
    // overlap and a translucent ring is not blended twice there.
    bar(r.minX() - t, r.minY() - t, r.maxX() + t, r.minY());  // bottom
    bar(r.minX() - t, r.maxY(), r.maxX() + t, r.maxY() + t);  // top
    bar(r.minX() - t, r.minY(), r.minX(), r.maxY());          // left
    bar(r.maxX(), r.minY(), r.maxX() + t, r.maxY());          // right
}

}  // namespace engine
