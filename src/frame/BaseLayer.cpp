#include "frame/BaseLayer.h"

#include "engine/core/Create.h"

BaseLayer* BaseLayer::create() {
    return engine::create<BaseLayer>();
}

bool BaseLayer::init() {
    if (!Layer::init()) return false;
    setKeyEnabled(true);  // so the scene hands it the keys it forwards
    return true;
}

void BaseLayer::keyBackClicked() {
    engine::forwardKeyToChildLayers(*this, engine::Key::Back);
}

void BaseLayer::keyMenuClicked() {
    engine::forwardKeyToChildLayers(*this, engine::Key::Menu);
}
