/*
 * A layer that asks for key input and passes the back and menu keys on to its child layers, so
 * that screens nested inside it can answer them.
 */
#include "app/BaseLayer.h"

BaseLayer* BaseLayer::create() {
    auto* layer = new BaseLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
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
