#pragma once
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"

namespace engine {

// The root of what is on screen. It passes the back and menu keys to its key-enabled layers.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    virtual void keyBackClicked() { forwardKeyToChildLayers(*this, Key::Back); }
    virtual void keyMenuClicked() { forwardKeyToChildLayers(*this, Key::Menu); }

protected:
    friend struct Construct;
    Scene() = default;
};

}  // namespace engine
