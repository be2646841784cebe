/*
 * A layer turns its touch settings into one listener at the dispatcher, which exists only while
 * the layer is running with touch enabled. Enter and exit create and remove it, and a setting
 * changed in between re-registers it. The colour layer draws its own rectangle as an untextured
 * quad, and the key helper passes back and menu presses down to child layers.
 */
#include "engine/scene/Layer.h"

#include "engine/core/Create.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

Layer* Layer::create() {
    return engine::create<Layer>();
}

bool Layer::init() {
    if (!Node::init()) return false;
    // Position names the bottom-left corner, while the anchor still makes rotation and scale work
    // about the centre.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    // Off stage only the flag is stored; onEnter reads it later.
    if (!isRunning()) return;
    if (enabled)
        startListening();
    else
        stopListening();
}

void Layer::setTouchMode(TouchMode mode) {
    touchMode_ = mode;
    listenAgain();
}

void Layer::setTouchPriority(int priority) {
    touchPriority_ = priority;
    listenAgain();
}

void Layer::setSwallowsTouches(bool swallow) {
    swallowTouches_ = swallow;
    listenAgain();
}

void Layer::listenAgain() {
    // Without a listener the new setting just waits in its field for the next startListening.
    if (!listener_) return;
    stopListening();
    startListening();
}

void Layer::startListening() {
    if (listener_) return;  // an enter hook run twice must not listen twice
    listener_ = TouchListener::create();
    listener_->swallowTouches = swallowTouches_;
    // The callbacks hold a bare pointer to the layer, so the listener must leave the dispatcher
    // before the layer dies; onExit sees to that. They call the virtual handlers, so a subclass's
    // overrides are reached.
    listener_->onBegan = [this](Touch& touch) { return onTouchBegan(touch); };
    listener_->onMoved = [this](Touch& touch) { onTouchMoved(touch); };
    listener_->onEnded = [this](Touch& touch) { onTouchEnded(touch); };
    listener_->onCancelled = [this](Touch& touch) { onTouchCancelled(touch); };
    if (touchMode_ == TouchMode::OneByOne)
        TouchDispatcher::instance().addTargetedListener(this, listener_, touchPriority_);
    else
        TouchDispatcher::instance().addStandardListener(this, listener_, touchPriority_);
}

void Layer::stopListening() {
    if (!listener_) return;
    TouchDispatcher::instance().removeListener(listener_);
    listener_ = nullptr;
}

bool Layer::onTouchBegan(Touch&) {
    // A subclass must override this and return true to claim a touch.
    return false;
}
void Layer::onTouchMoved(Touch&) {}
void Layer::onTouchEnded(Touch&) {}
void Layer::onTouchCancelled(Touch&) {}
void Layer::keyBackClicked() {}
void Layer::keyMenuClicked() {}

void Layer::onEnter() {
    Node::onEnter();
    if (touchEnabled_) startListening();
}

void Layer::onExit() {
    // Stops before the children exit, the mirror of onEnter, where the children enter first.
    stopListening();
    Node::onExit();
}

ColorLayer* ColorLayer::create(Color4B color) {
    Size win = Director::instance().getWinSize();
    return create(color, win.width, win.height);
}

ColorLayer* ColorLayer::create(Color4B color, float width, float height) {
    auto* layer = new ColorLayer();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ColorLayer::initWithColor(Color4B color, float width, float height) {
    if (!Layer::init()) return false;
    // The alpha goes into the node's opacity, so changing the opacity later fades the layer.
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    // Must follow Layer::init, which sets the size to the whole window.
    setContentSize({width, height});
    return true;
}

bool ColorLayer::initWithColor(Color4B color) {
    Size win = Director::instance().getWinSize();
    return initWithColor(color, win.width, win.height);
}

void ColorLayer::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) {
    Size size = getContentSize();
    // The opacity given by visit already includes the node's own and whatever its parents passed
    // down.
    Color4B color = vertexColor(getColor(), opacity);
    renderer.drawQuad(
        nullptr, BlendMode::Normal,
        {Vertex{nodeToWorld.apply({0, 0}), color, {}}, Vertex{nodeToWorld.apply({size.width, 0}), color, {}},
         Vertex{nodeToWorld.apply({size.width, size.height}), color, {}},
         Vertex{nodeToWorld.apply({0, size.height}), color, {}}});
}

void forwardKeyToChildLayers(Node& parent, Key key) {
    // Copied and retained because a key handler may remove layers or add new ones.
    std::vector<RefPtr<Node>> children(parent.getChildren().begin(), parent.getChildren().end());
    for (auto& child : children) {
        auto* layer = dynamic_cast<Layer*>(child.get());
        // Checked at each layer's turn, so one that an earlier handler removed or stopped no
        // longer gets the key.
        if (!layer || !layer->isRunning() || !layer->isKeyEnabled() || layer->getParent() != &parent)
            continue;
        if (key == Key::Back)
            layer->keyBackClicked();
        else
            layer->keyMenuClicked();
    }
}

}  // namespace engine
