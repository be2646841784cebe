/*
 * Shows the crafts as a strip of pages and sells unlocks and upgrades for the one in view. init
 * builds the widgets and ends in adjustScrollView(0); swipes, arrows and purchases go through the
 * same method, which moves the strip and calls turnPage to refill the figures, bars and price from
 * the profile and the tables. The member page counts from 1, while craft indices, nowRole and
 * lockPlay count from 0. Info boxes, bars and the upgrade button may be null, and turnPage skips
 * those that are.
 */
#include "screens/CharacterLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>

#include "data/DataHandle.h"
#include "data/QoUserAppInfo.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "frame/AudioManager.h"
#include "frame/Global.h"
#include "frame/SceneManager.h"
#include "screens/ScreenFrame.h"
#include "screens/ShopTips.h"

using namespace engine;

namespace {

constexpr const char* kCharacterAtlas = "character.plist";
constexpr int kLockCoverTag = 7;
constexpr Color4B kStripColour{50, 170, 190, 255};

QoUserAppInfo& profile() {
    return *QoUserAppInfo::ShareUserAppInfo();
}

// The anchor is the lower left corner, so when showBar stretches a bar its left end stays in line
// with the others. Returns null when the bar could not be made, which showBar accepts.
BaseProgress* addBar(Node* parent, Vec2 at, float fill) {
    BaseProgress* bar = BaseProgress::create();
    if (!bar) return nullptr;
    bar->setAnchorPoint({0, 0});
    bar->setPosition(at);
    bar->setPercent(fill);
    parent->addChild(bar);
    return bar;
}

// A stat as the screen shows it: a ceiling times an upgrade percentage (or the difference of
// two), whole part. The tables are checked on load, but the product is still worked in 64
// bits and kept within an int, so no table value can overflow it.
int shownStat(int ceiling, int64_t percent) {
    // The division drops the fraction: a ceiling of 75 at 50 percent gives 3750 / 100 = 37.
    const int64_t stat = int64_t{ceiling} * percent / 100;
    return static_cast<int>(
        std::clamp<int64_t>(stat, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The percentages are subtracted first and rounded once, so a gain need not equal the difference
// of two shown stats: with a ceiling of 50, going from 31 to 32 percent gives 50 / 100 = 0, while
// the stats read 15 and 16. One side is widened to 64 bits before the subtraction, which therefore
// can't overflow.
int shownGain(int ceiling, int from, int to) {
    return shownStat(ceiling, int64_t{to} - from);
}

// The ceiling sets the bar's length and the percentage its fill: a ceiling of 150 at 70 percent
// gives a scale of 1.5 and a fill of 0.7. That keeps crafts comparable, since a higher ceiling
// draws a longer bar. Dividing by 100.0 keeps the fractions that integer division would lose.
void showBar(BaseProgress* bar, int ceiling, int percent) {
    if (!bar) return;
    bar->setScaleX(static_cast<float>(ceiling / 100.0));
    bar->setPercent(static_cast<float>(percent / 100.0));
}

}  // namespace

CharacterLayer* CharacterLayer::create() {
    return engine::create<CharacterLayer>();
}

bool CharacterLayer::init() {
    if (!Layer::init()) return false;
    SpriteFrameCache& frames = SpriteFrameCache::instance();
    frames.addSpriteFramesWithFile("common.plist");
    frames.addSpriteFramesWithFile(kCharacterAtlas);
    const Size win = global::getWinSize();
    const float W = win.width, H = win.height;
    // The height of the ad strip: the panels above it lose this much height, and the bottom panel
    // and upgrade button move up by it.
    const float A = static_cast<float>(SceneManager::fnGetAdHeight());

    screen_frame::addBackground(this);
    buttonLayer = ButtonLayer::create();
    addChild(buttonLayer, screen_frame::kButtonsZOrder);
    if (ButtonItem* shop = screen_frame::addCurrencyBar(this, buttonLayer))
        shop->setTarget(this, &CharacterLayer::menuItemCallBack);

    // Works with the panel height below so that the top edge stays put and the ad height comes off
    // the bottom. With H = 480 and A = 50 the panel is 255 high around 310, from 182.5 to 437.5;
    // with A = 0 it runs from 132.5 to the same 437.5.
    const float mainCentreY = H / 2 + 45 + A / 2;
    if (NineSlice* main =
            screen_frame::addPanel(this, "content_box1.png", {W - 30, H - 175 - A}, {W / 2, mainCentreY}))
        main->setOpacity(200);
    pageSize = {W - 56, H - 205 - A};

    // Must come before pageCount() and buildPlayers(), which both take the number of crafts from
    // roles.
    roles = DataHandle::SharedDataHandle()->getRoles();
    const int n = pageCount();
    pageContainer = Node::create();
    buildPlayers();
    // Centres the page view in the main panel. The view is 26 narrower and 30 lower than the
    // panel, which leaves a rim of 13 at the sides and 15 above and below.
    const Vec2 viewCorner{(W - pageSize.width) / 2, mainCentreY - pageSize.height / 2};
    scrollView = ScrollView::create(pageSize, pageContainer);
    if (scrollView) {
        scrollView->setDirection(ScrollView::Direction::Horizontal);
        scrollView->setTouchEnabled(false);  // the screen pages it: swipes and the arrows
        scrollView->setDelegate(this);
        scrollView->setPosition(viewCorner);
        // One page width per craft, matching the positions buildPlayers gives the pages and the
        // offsets adjustScrollView scrolls to.
        pageContainer->setContentSize({n * pageSize.width, pageSize.height});
        scrollView->setContentOffset({0, 0});
        addChild(scrollView);
    }

    const float arrowsY = H - pageSize.height / 2 - 30;
    for (auto [frame, tag, x] :
         {std::tuple{"btn_pre.png", kPreviousTag, 20.f}, std::tuple{"btn_next.png", kNextTag, W - 20}}) {
        ButtonItem* arrow = ButtonItem::createItem(frame, ButtonItem::kStyleShrink);
        if (!arrow) continue;
        arrow->setTag(tag);
        arrow->setPosition(x, arrowsY);
        arrow->setTarget(this, &CharacterLayer::menuItemCallBack);
        buttonLayer->addChild(arrow);
    }

    // The stat strip lies over the lower edge of the pages.
    float stripY = viewCorner.y;
    // On tall pages the strip climbs by half of the height beyond 254: a page 300 high lifts it by
    // 23. The strip, the stat lines and the bars share stripY and have to move together.
    if (pageSize.height > 254) stripY += (pageSize.height - 254) / 2;
    if (ColorLayer* strip = ColorLayer::create(kStripColour, pageSize.width, 53)) {
        strip->setPosition(viewCorner.x, stripY);
        addChild(strip);
    }
    if ((statsInfo = CharacterInfo::create())) {
        statsInfo->setPosition(viewCorner.x, stripY);
        addChild(statsInfo);
    }
    // The fills here hold until turnPage sets the real ones; with no crafts in the table
    // adjustScrollView returns early and they remain.
    lifeBar = addBar(this, {viewCorner.x + 70, stripY + 37}, 0.7f);
    attackBar = addBar(this, {viewCorner.x + 70, stripY + 21}, 0.8f);
    speedBar = addBar(this, {viewCorner.x + 70, stripY + 5}, 0.5f);

    if (NineSlice* bottom = screen_frame::addPanel(this, "content_box1.png", {W - 30, 85}, {W / 2, A + 85}))
        bottom->setOpacity(200);
    if (NineSlice* inner = screen_frame::addPanel(this, "content_box0.png", {W - 46, 69}, {W / 2, A + 85})) {
        craftPicture = Sprite::createWithSpriteFrameName("dl_role_01_a.png");
        craftPicture->setPosition(34, 32);
        craftPicture->setScale(0.8f);
        inner->addChild(craftPicture);
        Sprite* go = Sprite::createWithSpriteFrameName("icon-go.png");
        go->setPosition(75, 35);
        inner->addChild(go);
        if ((gainsInfo = CharacterInfo::create())) {
            gainsInfo->setPosition(83, 10);
            inner->addChild(gainsInfo);
        }
    }
    if ((upgradeButton = upgrade_button::create())) {
        upgradeButton->setPosition(W - 80, A + 85);
        upgradeButton->setTarget(this, &CharacterLayer::upgradeClick);
        buttonLayer->addChild(upgradeButton);
    }
    if (back_button* back = back_button::create()) {
        back->setTag(kBackTag);
        back->setPosition(40, 30);
        back->setTarget(this, &CharacterLayer::menuItemCallBack);
        buttonLayer->addChild(back);
    }
    if (play_button* play = play_button::create()) {
        play->setTag(kPlayTag);
        play->setPosition(W - 83, 30);
        play->setTarget(this, &CharacterLayer::menuItemCallBack);
        buttonLayer->addChild(play);
    }

    // nowRole is an index from 0 and page counts from 1. The call after it comes once the widgets
    // exist, because turnPage fills them through the members and passes over those still null.
    page = profile().nowRole + 1;
    adjustScrollView(0);

    // Swipes: heard after the buttons, and passed on.
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(1);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    setKeyEnabled(true);
    return true;
}

CharacterLayer::~CharacterLayer() {
    // The frame cache is shared, so this takes the frames from another craft screen that is still
    // alive too. That is why buildPlayers and turnPage add the atlas again before they use its
    // frames.
    SpriteFrameCache::instance().removeSpriteFramesFromFile(kCharacterAtlas);
}

// Only appends pages, so the container has to be empty: init calls it on a new node and
// rebuildAfterPurchase clears the old pages first. Page i must be child i, since lockCover looks
// pages up by that index.
void CharacterLayer::buildPlayers() {
    if (!pageContainer) return;
    SpriteFrameCache::instance().addSpriteFramesWithFile(kCharacterAtlas);
    const int lockPlay = profile().lockPlay;
    // Pages lower than 200 are raised by half of what is missing: a height of 180 gives 10.
    const float y = pageSize.height < 200 ? (200 - pageSize.height) / 2 : 0;
    for (int i = 0; i < pageCount(); ++i) {
        Layer* craftPage = Layer::create();
        craftPage->setContentSize(pageSize);
        craftPage->setPosition(i * pageSize.width, y);
        pageContainer->addChild(craftPage);

        Sprite* picture =
            Sprite::createWithSpriteFrameName(roles[static_cast<size_t>(i)]->getDisplayImg() + "b.png");
        // Hung by the top edge, so pictures of different heights line up at the top of the page.
        picture->setAnchorPoint({0.5f, 1});
        picture->setPosition(pageSize.width / 2, pageSize.height);
        craftPage->addChild(picture);

        // lockPlay is the index of the last unlocked craft: with lockPlay 1, crafts 0 and 1 are
        // open and craft 2 is the first to get a cover.
        if (i > lockPlay) {
            ColorLayer* cover = ColorLayer::create({0, 0, 0, 50}, pageSize.width, pageSize.height);
            cover->setPosition(0, 0);
            Sprite* lock = Sprite::createWithSpriteFrameName("player_lock.png");
            lock->setPosition(pageSize.width / 2, pageSize.height / 2);
            cover->addChild(lock);
            craftPage->addChild(cover, 1, kLockCoverTag);
        }
    }
}

// An index outside the pages gives null, just as an unlocked craft does, so null alone doesn't
// prove that the craft is unlocked.
Node* CharacterLayer::lockCover(int craft) const {
    if (!pageContainer || craft < 0 || craft >= static_cast<int>(pageContainer->getChildrenCount()))
        return nullptr;
    return pageContainer->getChildren()[static_cast<size_t>(craft)]->getChildByTag(kLockCoverTag);
}

// Only the sign of dx matters, so the distance of a swipe doesn't change how far it turns. At
// either end the clamp cancels the step, and it also brings a saved craft index beyond the table
// back into range.
void CharacterLayer::adjustScrollView(float dx) {
    const int n = pageCount();
    if (n == 0) return;
    if (dx < 0) ++page;
    if (dx > 0) --page;
    page = std::clamp(page, 1, n);
    // The content moves left to reveal later pages: page 3 with a width of 400 needs an offset of
    // -800.
    if (scrollView) scrollView->setContentOffset({-pageSize.width * static_cast<float>(page - 1), 0}, true);
    // Runs even when the page number did not change, because a purchase calls with 0 just to have
    // the figures and price drawn again.
    turnPage(page - 1);
}

// Needs a valid craft index; adjustScrollView ensures it by clamping. For an unlocked craft this
// also writes to the profile, so it is more than a redraw.
void CharacterLayer::turnPage(int craft) {
    // A craft screen that came and went meanwhile may have taken the page with it.
    SpriteFrameCache::instance().addSpriteFramesWithFile(kCharacterAtlas);
    QoUserAppInfo& p = profile();
    DataHandle* data = DataHandle::SharedDataHandle();
    RoleObject* role = roles[static_cast<size_t>(craft)].get();
    int lv = p.getPlayerLeve(craft);
    RoleConfigObject* cfg = data->getRoleConfig(craft, lv);

    const std::string life = format("%d", shownStat(role->getMaxLife(), cfg->getLife()));
    const std::string speed = format("%d", shownStat(role->getMaxSpeed(), cfg->getSpeed()));
    const std::string attack = format("%d", shownStat(role->getMaxAttack(), cfg->getAttack()));
    if (statsInfo) statsInfo->setData(life, speed, attack);
    if (gainsInfo) gainsInfo->setData(life, speed, attack);
    showBar(lifeBar, role->getMaxLife(), cfg->getLife());
    showBar(attackBar, role->getMaxAttack(), cfg->getAttack());
    showBar(speedBar, role->getMaxSpeed(), cfg->getSpeed());
    if (craftPicture) craftPicture->setSpriteFrame(role->getDisplayImg() + "a.png");

    const bool locked = craft > p.lockPlay;
    // A locked craft is put back to level 0 in the profile, and the gains and figures further down
    // then look to level 1 as the next.
    if (locked) {
        p.setPlayerLeve(craft, 0);
        lv = 0;
    } else {
        // The choice is saved before the check for the top level, so a fully upgraded craft is
        // also remembered as the one to fly.
        p.setrole(role);
        p.setroleconfig(cfg);
        p.nowRole = craft;
        p.SaveUserAppInfo();
        // Level 9 is the last. Returning here keeps the code below from asking for a level 10 row.
        if (lv > 8) {
            if (gainsInfo) gainsInfo->setData("Max", "Max", "Max");
            if (upgradeButton) upgradeButton->setButtonVise(false);
            return;
        }
    }

    RoleConfigObject* next = data->getRoleConfig(craft, lv + 1);
    if (gainsInfo)
        gainsInfo->setData(
            format("+%d", shownGain(role->getMaxLife(), cfg->getLife(), next->getLife())),
            format("+%d", shownGain(role->getMaxSpeed(), cfg->getSpeed(), next->getSpeed())),
            format("+%d", shownGain(role->getMaxAttack(), cfg->getAttack(), next->getAttack())));
    if (!upgradeButton) return;
    // Brings the button back after a page with a fully upgraded craft has hidden it.
    upgradeButton->setButtonVise(true);
    // An unlocked craft shows the coin price of its next level. A locked one shows its gem price
    // if that is above 0, otherwise its coin price: 30 gems and 5000 coins shows 30 with the gem
    // icon.
    if (!locked) {
        upgradeButton->setData(0, format("%d", next->getCoast()));
    } else if (role->getCoastGems() > 0) {
        upgradeButton->setData(1, format("%d", role->getCoastGems()));
    } else {
        upgradeButton->setData(0, format("%d", role->getCoastPoints()));
    }
    // Crafts unlock in order: a craft further on shows its price but is not on sale yet.
    if (locked && craft != p.lockPlay + 1) upgradeButton->setClicked(false);
}

// Checks level and order again from the profile instead of relying on the button's look. Unlocked
// crafts take the upgrade branch, which returns; the rest is for buying the next craft.
void CharacterLayer::upgradeClick(Ref*) {
    using Purchase = QoUserAppInfo::Purchase;
    QoUserAppInfo& p = profile();
    const int craft = page - 1;
    if (craft < 0 || craft >= pageCount()) return;
    const int lv = p.getPlayerLeve(craft);
    if (lv >= 9) return;

    if (craft <= p.lockPlay) {
        RoleConfigObject* next = DataHandle::SharedDataHandle()->getRoleConfig(craft, lv + 1);
        // Any result other than Bought is reported as a lack of coins and opens the coin shop.
        if (p.buyUpgrade(craft, next->getCoast()) != Purchase::Bought) {
            SceneManager::showCoins();
            shop_tips::show("Need More Coins!");
            return;
        }
        // Redraws the level's figures and the next price. The pages can stay, since an upgrade
        // changes no lock cover.
        adjustScrollView(0);
        AudioManager::playEffectMusic("pet_bullet_flash");
        shop_tips::show("Upgrade Success!");
        return;
    }

    if (craft != p.lockPlay + 1) return;  // not on sale: only the next craft is
    const RoleObject& role = *roles[static_cast<size_t>(craft)];
    // Both prices are handed over, and the result decides which message appears; only a lack of
    // coins opens the coin shop, as that is what it sells.
    switch (p.buyCraft(craft, role.getCoastGems(), role.getCoastPoints())) {
        case Purchase::Bought:
            AudioManager::playEffectMusic("buy_gold");
            shop_tips::show("Buy Success!");
            break;
        case Purchase::NeedGems:
            shop_tips::show("Need More Gems!");
            break;
        case Purchase::NeedCoins:
            SceneManager::showCoins();
            shop_tips::show("Need More Coins!");
            break;
        case Purchase::NotOnSale:
            break;
    }
    // Reached after a refusal as well as a sale; the covers are made anew from lockPlay as it then
    // stands.
    rebuildAfterPurchase();
}

// The old pages go first, or the new ones would be added behind them and the child indices would
// no longer match the crafts. The last step stays on the same page and, if its craft is now
// unlocked, makes it the one flown.
void CharacterLayer::rebuildAfterPurchase() {
    if (pageContainer) pageContainer->removeAllChildren();
    buildPlayers();
    adjustScrollView(0);
}

void CharacterLayer::menuItemCallBack(Ref* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) return;
    switch (button->getTag()) {
        case kBackTag:
            SceneManager::goMenu();
            break;
        case kPlayTag:
            SceneManager::goLevles();
            break;
        case kPreviousTag:
            // The arrows reuse the swipe signs: a finger moving right, a positive distance, goes
            // to the previous page.
            adjustScrollView(kSwipeDistance);
            break;
        case kNextTag:
            adjustScrollView(-kSwipeDistance);
            break;
        case screen_frame::kCoinShopTag:
            SceneManager::showCoins();
            break;
        default:
            Log::warn(format("craft screen: no action for button %d", button->getTag()));
            break;
    }
}

// Follows one finger at a time: a second touch is refused until the first ends. -1 stands for no
// touch, which relies on real ids being 0 or more.
bool CharacterLayer::onTouchBegan(Touch& touch) {
    if (touch_ >= 0) return false;
    touch_ = touch.getId();
    touchStart = touch.getLocation();
    return true;
}

void CharacterLayer::onTouchEnded(Touch& touch) {
    if (touch.getId() != touch_) return;
    touch_ = -1;
    const float dx = touch.getLocation().x - touchStart.x;
    // A touch from x = 200 to 140 gives -60 and turns to the next page; a travel of exactly 50
    // does nothing.
    if (std::abs(dx) > kSwipeDistance) adjustScrollView(dx);
}

// A cancelled touch still turns the page if it had moved far enough, and it frees touch_ for the
// next finger.
void CharacterLayer::onTouchCancelled(Touch& touch) {
    onTouchEnded(touch);
}

void CharacterLayer::onExit() {
    touch_ = -1;  // a frozen screen never hears this touch end
    Layer::onExit();
}

void CharacterLayer::keyBackClicked() {
    SceneManager::goMenu();
}

void CharacterLayer::keyMenuClicked() {
    SceneManager::goLevles();
}
