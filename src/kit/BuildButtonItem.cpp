/*
 * Builds captioned buttons in two layers: BuildButtonItem puts a shadow and a white label on one
 * image, and BuildPanelButton joins two such buttons into a menu item with normal and pressed
 * looks.
 */
#include "kit/BuildButtonItem.h"

#include "frame/LangText.h"
#include "kit/Caption.h"

using namespace engine;

namespace global {

ButtonItem* BuildButtonItem(const std::string& image, const std::string& text, float fontSize) {
    ButtonItem* button = ButtonItem::createItem(image, ButtonItem::kStyleShrink);
    if (!button) return nullptr;
    Size s = button->getBoundingBox().size;
    // On a 100 by 40 button the shadow lands at (51, 21) and the text at (50, 22).
    caption::addShadow(button, text, fontSize, {s.width / 2 + 1, s.height / 2 + 1});
    if (Label* label = caption::add(button, text, fontSize, {s.width / 2, s.height / 2 + 2}))
        label->setColor({255, 255, 255});
    return button;
}

engine::MenuItem* BuildPanelButton(const char* plate, const char* pressedPlate, const char* textKey, int tag,
                                   float scale, engine::MenuItem::Callback onClick) {
    const std::string text = LangText::LocalString(textKey);
    ButtonItem* normal = BuildButtonItem(plate, text, 16);
    ButtonItem* pressed = BuildButtonItem(pressedPlate, text, 15);
    engine::MenuItemImage* item = engine::MenuItemImage::create(normal, pressed, std::move(onClick));
    // A missing plate reaches create as a null button, so the result is checked before it is
    // scaled and tagged.
    if (!item) return nullptr;
    item->setScale(scale);
    item->setTag(tag);
    return item;
}

}  // namespace global
