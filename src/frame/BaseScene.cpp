#include "frame/BaseScene.h"

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/FocusRing.h"
#include "engine/widgets/Label.h"
#include "frame/Global.h"

using namespace engine;

namespace {

// Whether every word of `text` written in plain (ASCII) letters stands whole on one line:
// a box too narrow for a word breaks it between its letters.
bool wordsStayWhole(const std::string& text, const std::vector<std::string>& lines) {
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        start = end + 1;
        bool plain = !word.empty();
        for (unsigned char c : word)
            plain = plain && c < 0x80;
        if (!plain) continue;
        bool whole = false;
        for (const std::string& line : lines)
            whole = whole || line.find(word) != std::string::npos;
        if (!whole) return false;
    }
    return true;
}

// Narrows a wrapped label's box to the narrowest that keeps its number of lines and its
// words whole. Filling lines greedily in that box spreads the text evenly, where the full
// width would leave a word or two alone on the last line.
void balanceLines(Label& label) {
    const Size box = label.getDimensions();
    const size_t lineCount = label.getLineCount();
    if (lineCount < 2 || box.width <= 0) return;
    const std::string& text = label.getString();
    float keeps = box.width, breaks = 0;  // a box `keeps` the lines as they are, one `breaks` them
    while (keeps - breaks > 0.5f) {
        const float middle = (keeps + breaks) / 2;
        label.setDimensions({middle, box.height});
        if (label.getLineCount() == lineCount && wordsStayWhole(text, label.getLines()))
            keeps = middle;
        else
            breaks = middle;
    }
    label.setDimensions({keeps, box.height});
}

}  // namespace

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
        balanceLines(*label);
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

void BaseScene::controlPressed(ControlCommand command) {
    FocusRing* focus = FocusRing::of(*this);
    if (!focus) return;
    switch (command) {
        case ControlCommand::Up:
            focus->move(FocusDirection::Up);
            break;
        case ControlCommand::Down:
            focus->move(FocusDirection::Down);
            break;
        case ControlCommand::Left:
            focus->move(FocusDirection::Left);
            break;
        case ControlCommand::Right:
            focus->move(FocusDirection::Right);
            break;
        case ControlCommand::Press:
            focus->press();
            break;
        default:  // the battle's own controls mean nothing here
            break;
    }
}
