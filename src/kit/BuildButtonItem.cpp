#include "kit/BuildButtonItem.h"

#include "kit/Caption.h"

using namespace engine;

namespace global {

ButtonItem* BuildButtonItem(const std::string& image, const std::string& text, float fontSize) {
    ButtonItem* button = ButtonItem::createItem(image, ButtonItem::kStyleShrink);
    if (!button) return nullptr;
    Size s = button->getBoundingBox().size;
    caption::addShadow(button, text, fontSize, {s.width / 2 + 1, s.height / 2 + 1});
    if (Label* label = caption::add(button, text, fontSize, {s.width / 2, s.height / 2 + 2}))
        label->setColor({255, 255, 255});
    return button;
}

}  // namespace global
