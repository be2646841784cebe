/*
 * Builds the shop rows and their price plates as sprites whose parts are children found again by
 * tag. Each init makes the parts once, with empty texts, and setData fills them in later, so a
 * table can reuse a row for another pack without rebuilding it. A row passes its price on to its
 * plate, and the plate to the number label inside it. Selection goes through hightLight, which
 * setData also calls, so a refreshed row takes its look from the pack's own flag.
 */
#include "screens/StoreRows.h"

#include "data/QoUserAppInfo.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/NumberLabel.h"
#include "frame/Global.h"
#include "kit/Caption.h"

using namespace engine;

namespace {

constexpr Color3B kIntroColour{0, 135, 157};
// The teal of the description is lost on the blue of the row touched last; there it is lighter.
constexpr Color3B kSelectedIntroColour{175, 235, 250};

// Both plates store their label under coins_btn_buy::kPriceTag. gems_btn_buy declares the same
// value, 10, and the two must stay equal for showPrice to serve both. The result is null when the
// label could not be made.
NumberLabel* addPrice(Sprite* plate, Vec2 at) {
    NumberLabel* price = NumberLabel::create("", "numbers_green_10.png", 10, 14, '.');
    if (!price) return nullptr;
    price->setPosition(at);
    plate->addChild(price, 0, coins_btn_buy::kPriceTag);
    return price;
}

// A plate without a label is left as it is.
void showPrice(Sprite* plate, int price) {
    if (auto* label = dynamic_cast<NumberLabel*>(plate->getChildByTag(coins_btn_buy::kPriceTag)))
        label->setString(format("%d", price));
}

// A left-anchored text in a one-line box that ends before the price plate.
Label* addRowText(Node* row, float fontSize, Vec2 at, Size box, int tag) {
    Label* label = Label::create("", global::GetFontFamaliy(), fontSize, box);
    // With the anchor at the lower left corner, the position given is where the box begins,
    // whatever its size.
    label->setAnchorPoint({0, 0});
    label->setPosition(at);
    row->addChild(label, 0, tag);
    return label;
}

void showRowFrame(Sprite* row, bool selected) {
    row->setSpriteFrame(selected ? "table_item_bg_blue.png" : "table_item_bg_normal.png");
}

}  // namespace

// ---- price plates ----

coins_btn_buy* coins_btn_buy::create() {
    return engine::create<coins_btn_buy>();
}

bool coins_btn_buy::init() {
    if (!Sprite::init()) return false;
    setSpriteFrame("coins_btn_buy.png");
    // The coin plate draws its digits at nine tenths of their size; the gem plate keeps them full
    // size.
    if (NumberLabel* price = addPrice(this, {26, 6})) price->setScale(0.9f);
    return true;
}

void coins_btn_buy::setData(int price) {
    showPrice(this, price);
}

gems_btn_buy* gems_btn_buy::create() {
    return engine::create<gems_btn_buy>();
}

bool gems_btn_buy::init() {
    if (!Sprite::init()) return false;
    setSpriteFrame("gems_btn_buy.png");
    addPrice(this, {30, 5});
    return true;
}

void gems_btn_buy::setData(int price) {
    showPrice(this, price);
}

// ---- buy_item ----

buy_item* buy_item::create() {
    return engine::create<buy_item>();
}

bool buy_item::init() {
    if (!Sprite::init()) return false;
    setSpriteFrame("table_item_bg_normal.png");
    const Size s = getContentSize();
    // The texts stop where the price plate (72 points, centred 40 from the right) begins.
    const float textWidth = s.width - 40 - 36 - 45 - 2;
    // In a row 300 wide the text box is 177 wide: the title runs from 45 to 222 and its shadow,
    // one point further right and lower, to 223, while the plate begins at 224. Moving the plate
    // or the texts means changing textWidth too.
    Label* shadow = addRowText(this, 13, {46, 19}, {textWidth, 17}, kTitleShadowTag);
    shadow->setColor(caption::kShadowColour);
    shadow->setOpacity(caption::kShadowOpacity);
    addRowText(this, 13, {45, 20}, {textWidth, 17}, kTitleTag);
    addRowText(this, 9, {45, 6}, {textWidth, 12}, kIntroTag)->setColor(kIntroColour);
    // The plate's centre, 40 from the right edge, is the same 40 that textWidth subtracts.
    if (coins_btn_buy* price = coins_btn_buy::create()) {
        price->setPosition(s.width - 40, 20);
        addChild(price, 0, kPriceTag);
    }
    Sprite* picture = Sprite::createWithSpriteFrameName("min-cile-bg.png");
    picture->setPosition(22, s.height / 2);
    addChild(picture, 0, kPictureTag);
    return true;
}

void buy_item::setData(const StoreObject& pack) {
    // Set on each fill, because a reused row may still carry the blue frame and light description
    // of the pack it showed before.
    hightLight(pack.getSelected());
    // Language 0 takes the _en texts; any other value takes the plain ones.
    const bool english = QoUserAppInfo::ShareUserAppInfo()->lang == 0;
    // The title goes to both labels, since a shadow left with the old text would show behind the
    // new one.
    caption::setText(this, {kTitleShadowTag, kTitleTag}, english ? pack.getTitle_en() : pack.getTitle());
    caption::setText(this, {kIntroTag}, english ? pack.getIntro_en() : pack.getIntro());
    if (auto* price = dynamic_cast<coins_btn_buy*>(getChildByTag(kPriceTag))) price->setData(pack.getcoins());
    if (auto* picture = dynamic_cast<Sprite*>(getChildByTag(kPictureTag)))
        picture->setSpriteFrame(pack.getIcon() + ".png");
}

// The description's colour changes together with the frame, in both directions; the title and its
// shadow keep theirs.
void buy_item::hightLight(bool selected) {
    showRowFrame(this, selected);
    if (Node* intro = getChildByTag(kIntroTag))
        intro->setColor(selected ? kSelectedIntroColour : kIntroColour);
}

// ---- coins_item ----

coins_item* coins_item::create() {
    return engine::create<coins_item>();
}

bool coins_item::init() {
    if (!Sprite::init()) return false;
    setSpriteFrame("table_item_bg_normal.png");
    const Size s = getContentSize();
    // The shadow lies one point right of the amount and one below it, and setData must give both
    // the same text.
    Label* shadow = addRowText(this, 18, {41, 9}, {}, kAmountShadowTag);
    shadow->setColor(caption::kShadowColour);
    shadow->setOpacity(caption::kShadowOpacity);
    addRowText(this, 18, {40, 10}, {}, kAmountTag);
    if (gems_btn_buy* price = gems_btn_buy::create()) {
        price->setPosition(s.width - 40, 20);
        addChild(price, 0, kPriceTag);
    }
    Sprite* coin = Sprite::createWithSpriteFrameName("Coins.png");
    coin->setPosition(20, s.height / 2);
    addChild(coin, 0, kCoinTag);
    return true;
}

void coins_item::setData(const CoinsObject& pack) {
    if (auto* price = dynamic_cast<gems_btn_buy*>(getChildByTag(kPriceTag))) price->setData(pack.getgems());
    // A pack of 500 coins reads "x 500".
    caption::setText(this, {kAmountShadowTag, kAmountTag}, format("x %d", pack.getcoins()));
    hightLight(pack.getSelected());
}

void coins_item::hightLight(bool selected) {
    showRowFrame(this, selected);
}
