#include "frame/BaseScene.h"

#include "engine/actions/Actions.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Label.h"
#include "frame/Global.h"

using namespace engine;

BaseScene* BaseScene::create() {
    return engine::create<BaseScene>();
}

bool BaseScene::init() {
    if (!Scene::init()) return false;
    mainLayer = BaseLayer::create();
    popLayer = BaseLayer::create();
    tipsLayer = BaseLayer::create();
    if (!mainLayer || !popLayer || !tipsLayer) return false;
    addChild(mainLayer, 0);
    addChild(popLayer, 0);
    addChild(tipsLayer, 0);
    return true;
}

void BaseScene::cleanTipsLayer(Node* node) {
    if (node) node->removeFromParent(true);
}

void BaseScene::showLayer(Node* node) {
    if (!node) {
        Log::warn("showLayer: no screen to show");
        return;
    }
    mainLayer->removeAllChildren(true);
    mainLayer->addChild(node);
}

void BaseScene::showPopLayer(Node* node) {
    if (!node) {
        Log::warn("showPopLayer: no pop-up to show");
        return;
    }
    popLayer->removeAllChildren(true);
    popLayer->addChild(node);
}

void BaseScene::hidePopLayer() {
    popLayer->removeAllChildren(true);
}

void BaseScene::showTipsLayer(const std::string& text) {
    Size win = global::getWinSize();
    Sprite* box = Sprite::createWithSpriteFrameName("alert_box_bg.png");
    box->setPosition(0.5f * win.width, 0.7f * win.height);

    Label* label =
        Label::create(text, global::GetFontFamaliy(), 16, {win.width / 2, 0}, Label::Alignment::Center);
    if (label) {
        Rect bounds = box->getBoundingBox();
        label->setPosition(bounds.size.width / 2, bounds.size.height / 2);
        box->addChild(label);
    }
    tipsLayer->addChild(box);

    box->setCascadeOpacityEnabled(true);  // the text fades with its box
    box->runAction(
        Sequence::create({DelayTime::create(1.0f), MoveBy::create(0.5f, {0, 0.1f * win.height}),
                          FadeOut::create(0.3f), CallFunc::create([this, box] { cleanTipsLayer(box); })}));
}
