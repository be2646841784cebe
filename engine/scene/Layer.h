#pragma once
#include "engine/core/Color.h"
#include "engine/core/RefPtr.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Node.h"

namespace engine {

enum class Key { Back, Menu };

// OneByOne: a targeted listener (claims touches, may swallow). AllAtOnce: a standard one.
enum class TouchMode { OneByOne, AllAtOnce };

// A full-screen node that can hear touches and the back and menu keys. It listens only
// while it is on a running stage: its exit hook (a pop-up freezing the screen below, a
// paused battle) silences it and its enter hook brings it back, once each.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // A change while the layer listens takes effect at once (it listens anew).
    void setTouchMode(TouchMode mode);
    void setTouchPriority(int priority);
    void setSwallowsTouches(bool swallow);

    virtual bool onTouchBegan(Touch& touch);
    virtual void onTouchMoved(Touch& touch);
    virtual void onTouchEnded(Touch& touch);
    virtual void onTouchCancelled(Touch& touch);

    void setKeyEnabled(bool enabled) { keyEnabled_ = enabled; }
    bool isKeyEnabled() const { return keyEnabled_; }
    virtual void keyBackClicked();
    virtual void keyMenuClicked();

    void onEnter() override;
    void onExit() override;

protected:
    friend struct Construct;
    Layer() = default;

private:
    void startListening();
    void stopListening();
    void listenAgain();

    RefPtr<TouchListener> listener_;
    bool touchEnabled_ = false;
    bool keyEnabled_ = false;
    bool swallowTouches_ = false;
    TouchMode touchMode_ = TouchMode::OneByOne;
    int touchPriority_ = 0;
};

// A layer filled with one colour.
class ColorLayer : public Layer {
public:
    static ColorLayer* create(Color4B color);
    static ColorLayer* create(Color4B color, float width, float height);
    virtual bool initWithColor(Color4B color, float width, float height);
    bool initWithColor(Color4B color);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) override;

protected:
    ColorLayer() = default;
};

// Hands a key to every child of `parent` that is a running layer with keys enabled, in
// child order: how a scene (and a layer that holds screens) passes keys on.
void forwardKeyToChildLayers(Node& parent, Key key);

}  // namespace engine
