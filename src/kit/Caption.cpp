/*
 * Creates caption labels under a parent node and later changes them by tag, so callers need not
 * keep label pointers.
 */
#include "kit/Caption.h"

#include "frame/Global.h"

using namespace engine;

namespace caption {

Label* add(Node* parent, const std::string& text, float fontSize, Vec2 at, int tag) {
    Label* label = Label::create(text, global::GetFontFamaliy(), fontSize);
    // Without a parent the label is returned neither placed nor attached.
    if (!label || !parent) return label;
    label->setPosition(at);
    parent->addChild(label, 0, tag);
    return label;
}

Label* addShadow(Node* parent, const std::string& text, float fontSize, Vec2 at, int tag) {
    Label* shadow = add(parent, text, fontSize, at, tag);
    if (shadow) {
        shadow->setColor(kShadowColour);
        shadow->setOpacity(kShadowOpacity);
    }
    return shadow;
}

void fitWidth(Label* label, float width) {
    if (!label) return;
    const float natural = label->getContentSize().width;
    // The content size ignores the scale, so repeated calls do not compound: 150 wide in a room of
    // 120 gives 0.8 each time.
    label->setScale(natural > width && natural > 0 ? width / natural : 1.f);
}

void setText(Node* parent, std::initializer_list<int> tags, const std::string& text) {
    if (!parent) return;
    for (int tag : tags)
        if (auto* label = dynamic_cast<Label*>(parent->getChildByTag(tag))) label->setString(text);
}

}  // namespace caption
