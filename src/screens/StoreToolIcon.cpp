/*
 * Draws one stock as a tile with a picture, a badge and a count. init builds the parts and ends by
 * showing zero; after that setImg chooses the picture and setData the number, in either order.
 */
#include "screens/StoreToolIcon.h"

#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "engine/widgets/Label.h"
#include "frame/Global.h"

using namespace engine;

StoreToolIcon* StoreToolIcon::create() {
    return engine::create<StoreToolIcon>();
}

bool StoreToolIcon::init() {
    if (!Sprite::init()) return false;
    setSpriteFrame("content_box2.png");
    const Size s = getContentSize();

    // It has no frame until setImg names one; until then it only holds the place and the tag.
    Sprite* picture = Sprite::create();
    picture->setContentSize({31, 31});
    picture->setPosition(21, 21);
    addChild(picture, 0, kPictureTag);

    Sprite* badge = Sprite::createWithSpriteFrameName("number_c_bg.png");
    badge->setAnchorPoint({0, 1});
    badge->setPosition(0, s.height - 2);
    addChild(badge, 5, kBadgeTag);

    if (Label* count = Label::create("", global::GetFontFamaliy(), 9)) {
        count->setAnchorPoint({0, 1});
        count->setPosition(4, s.height - 4);
        addChild(count, 5, kCountTag);
    }
    // This must follow the label's creation, as setData finds the label by its tag.
    setData(0);
    return true;
}

void StoreToolIcon::setImg(const std::string& frameName) {
    if (auto* picture = dynamic_cast<Sprite*>(getChildByTag(kPictureTag))) picture->setSpriteFrame(frameName);
}

void StoreToolIcon::setData(int count) {
    val = count;
    if (auto* label = dynamic_cast<Label*>(getChildByTag(kCountTag))) label->setString(format("%d", count));
    // One or more gives content_box2.png; zero, or a negative count, gives content_box3.png.
    setSpriteFrame(count > 0 ? "content_box2.png" : "content_box3.png");
}
