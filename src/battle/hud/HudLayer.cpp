/*
 * Builds the battle's head-up display and turns its buttons into actions on the battle. init
 * creates the button layer, tools, status bar and hidden panels; afterwards the battle's score,
 * health and lives come in through the reset and draw methods. A tool click passes toolCanAct,
 * acts on the current PlayingScene and, except for the nuke, ends in spendTool, which saves the
 * stock in the shared profile. Freezing stops the player layer and the display's own battle timers
 * together, so the two must be held and released as a pair.
 */
#include "battle/hud/HudLayer.h"

#include <algorithm>
#include <vector>

#include "battle/PlayingScene.h"
#include "battle/craft/Player.h"
#include "battle/hud/TipIcon.h"
#include "battle/hud/ToolIcon.h"
#include "battle/hud/Warning.h"
#include "data/QoUserAppInfo.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/services/NotificationCenter.h"
#include "engine/widgets/Menu.h"
#include "frame/AudioManager.h"
#include "frame/GameEvents.h"
#include "frame/LangText.h"
#include "frame/SceneManager.h"
#include "kit/BaseProgress.h"
#include "kit/BuildButtonItem.h"
#include "kit/ButtonLayer.h"
#include "kit/CurrencyCounters.h"
#include "kit/GameBox.h"
#include "kit/ReadyButtons.h"

using namespace engine;

namespace {

constexpr float kWeaponNoticeSeconds = 10;
constexpr float kPanelButtonScale = 0.8f;
constexpr float kPanelButtonGap = 12;
constexpr float kPanelButtonsY = 45;

// The revive button: the gem price plate captioned "Relive" and its price, pressed a little
// smaller in place. The price shows whatever the shop switch: the revive spends gems even
// while the shop that sells them is closed.
MenuItem* reliveButton(MenuItem::Callback onClick) {
    const std::string text =
        format("%s %d", LangText::LocalString("Relive").c_str(), PlayingScene::kReliveGems);
    // The menu item needs a separate node for each state, so two plates with the same text are
    // built.
    upgrade_button* normal = upgrade_button::create();
    upgrade_button* pressed = upgrade_button::create();
    if (!normal || !pressed) return nullptr;
    normal->setData(1, text);
    pressed->setData(1, text);
    MenuItemImage* item = MenuItemImage::create(normal, pressed, std::move(onClick));
    if (!item) return nullptr;
    constexpr float kPressedScale = 0.9f;
    Size s = item->getContentSize();
    pressed->setScale(kPressedScale);
    // Half of the size lost to scaling becomes the offset: a 100 by 40 plate shrinks to 90 by 36
    // and moves by (5, 2), which leaves an equal margin on both sides.
    pressed->setPosition(s.width * (1 - kPressedScale) / 2, s.height * (1 - kPressedScale) / 2);
    item->setScale(kPanelButtonScale);
    // addGemsUnderRelive finds the button again by this tag.
    item->setTag(HudLayer::kLeftButtonTag);
    return item;
}

// The player's gems under the revive button, below the box: what the revive would spend
// from, shown again every second.
void addGemsUnderRelive(GameBox* panel) {
    gems* counter = gems::create();
    if (!counter) return;
    // The lookup goes by tag, so the panel's buttons must have been added before this runs;
    // otherwise the counter falls back to the middle of the box.
    Node* menu = panel->getContentlayer()->getChildByTag(HudLayer::kPanelMenuTag);
    Node* relive = menu ? menu->getChildByTag(HudLayer::kLeftButtonTag) : nullptr;
    // The button's position is relative to its menu, so the two are added: a menu at 150 with a
    // button at -60 puts the counter at 90.
    const float x = relive ? menu->getPositionX() + relive->getPositionX() : GameBox::kBoxWidth / 2;
    constexpr float kBelowTheBox = -20;
    counter->setPosition(x, kBelowTheBox);
    panel->getContentlayer()->addChild(counter, 0, HudLayer::kGemsCounterTag);
}

// The two buttons of a panel, side by side in the lower part of its box.
void addPanelButtons(GameBox* panel, MenuItem* left, MenuItem* right) {
    // Buttons that could not be built are left out, so a panel that lost one still shows the
    // other.
    std::vector<MenuItem*> items;
    for (MenuItem* item : {left, right})
        if (item) items.push_back(item);
    Menu* menu = Menu::createWithItems(items);
    if (!menu) return;
    menu->setPosition(GameBox::kBoxWidth / 2, kPanelButtonsY);
    menu->alignItemsHorizontallyWithPadding(kPanelButtonGap);
    panel->getContentlayer()->addChild(menu, 0, HudLayer::kPanelMenuTag);
}

// Pauses or resumes a node and everything under it, without taking it off the stage.
void holdTree(Node* node, bool hold) {
    // The node is used at once and must not be null. The recursion reaches grandchildren too, and
    // a node without children ends it.
    hold ? node->pause() : node->resume();
    for (Node* child : node->getChildren())
        holdTree(child, hold);
}

}  // namespace

HudLayer* HudLayer::create() {
    return engine::create<HudLayer>();
}

bool HudLayer::init() {
    // The frames are registered before any child is built, because addStatusBar asks for sprites
    // by frame name.
    SpriteFrameCache::instance().addSpriteFramesWithFile("UIHudAndDrop.plist");
    if (!Layer::init()) return false;
    winSize = Director::instance().getWinSize();

    // Must exist before addTools, which adds the tool icons and the pause button to it without
    // testing it.
    buttonLayer = ButtonLayer::create();
    if (!buttonLayer) return false;
    addChild(buttonLayer);
    addTools();
    addStatusBar();
    playerLifeSprite = Sprite::create();
    playerLifeSprite->setPosition(15, 10);
    addChild(playerLifeSprite);
    addPanels();
    setKeyEnabled(true);
    return true;
}

void HudLayer::addTools() {
    const float W = winSize.width, H = winSize.height;
    weaponSprite = TipIcon::create();
    if (weaponSprite) {
        weaponSprite->setPosition(W - 30, 0.8f * H);
        weaponSprite->setTag(TipIcon::kWeaponTip);
        // The notice is built hidden with its ten seconds already set; showResetWeapon later only
        // has to start the timer.
        weaponSprite->setImg("pwoer_add1.png", kWeaponNoticeSeconds);
        weaponSprite->setVisible(false);
        addChild(weaponSprite);
    }

    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    // The cooldown of the shield and of the magnet is also how long they last.
    struct ToolRow {
        // Address of the member that receives the icon, so one loop can fill four different
        // fields.
        ToolIcon** icon;
        int tag;
        const char* picture;
        float cooldown;
        float y;
        int stock;
        void (HudLayer::*onClick)(Ref*);
    };
    // The stocks are copied here once; later changes reach the icons through updateTool or the
    // click handlers.
    const ToolRow rows[] = {
        {&shieldSprite, ToolIcon::kShieldTool, "dl_ui_c_shield", 15, kShieldY, profile->shield,
         &HudLayer::playerClickShield},
        {&magnetSprite, ToolIcon::kMagnetTool, "dl_ui_c_magnet", 60, kMagnetY, profile->magnet,
         &HudLayer::playerClickMagnet},
        {&nukeSprite, ToolIcon::kNukeTool, "dl_ui_c_b3", 2, kNukeY, profile->nukeCount,
         &HudLayer::playerClickNuke},
        {&addSprite, ToolIcon::kAddWeaponTool, "dl_ui_c_043", 5, kAddWeaponY, profile->addCount,
         &HudLayer::playerClickAddWeapon},
    };
    for (const ToolRow& row : rows) {
        ToolIcon* icon = ToolIcon::create();
        if (!icon) {
            Log::error(format("the head-up display has no tool button %d", row.tag));
            // One missing tool does not stop the display from being built: its member is not
            // assigned, and the other methods test for null before using it.
            continue;
        }
        icon->setTag(row.tag);
        icon->setTarget(this, row.onClick);
        icon->setImg(row.picture, row.cooldown);
        icon->setData(row.stock);
        icon->placeInColumn(profile->lefthand, row.y);
        buttonLayer->addChild(icon);
        *row.icon = icon;
    }

    pauseMenuxxx = ButtonItem::createItem("pause.png", "start.png", ButtonItem::kStyleSwapFrame);
    if (pauseMenuxxx) {
        pauseMenuxxx->setTarget(this, &HudLayer::pauseGame);
        pauseMenuxxx->setPosition(W - 20, H - 20);
        buttonLayer->addChild(pauseMenuxxx);
    }
}

void HudLayer::addStatusBar() {
    const float H = winSize.height;
    Sprite* star = Sprite::createWithSpriteFrameName("icon_star.png");
    star->setPosition(20, H - 40);
    addChild(star);

    pointLabel = NumberLabel::create("0", "numbers_green_10.png", 10, 14, '.');
    if (pointLabel) {
        pointLabel->setPosition(40, H - 45);
        addChild(pointLabel);
    }

    Sprite* hp = Sprite::createWithSpriteFrameName("txt_hp.png");
    hp->setPosition(20, H - 15);
    addChild(hp);

    bloodProgress = BaseProgress::create();
    if (bloodProgress) {
        bloodProgress->setAnchorPoint({0, 0});
        bloodProgress->setPosition(40, H - 20);
        // The bar starts full, before the first call of resetPayerHealthBar.
        bloodProgress->getbar()->setPercentage(100);
        bloodProgress->setScaleX(0.6f);
        addChild(bloodProgress);
    }
}

GameBox* HudLayer::addPanel(const char* titleKey) {
    GameBox* panel = GameBox::create();
    if (!panel) {
        Log::error(format("the head-up display has no \"%s\" panel", titleKey));
        return nullptr;
    }
    // Panels start hidden in the centre of the screen and belong to this layer. On failure the
    // caller gets null and must skip the buttons.
    panel->setVisible(false);
    panel->setPosition(winSize.width / 2, winSize.height / 2);
    panel->setTitle(LangText::LocalString(titleKey));
    addChild(panel);
    return panel;
}

void HudLayer::addPanels() {
    // Turns a member function taking a Ref into the callback a menu item expects. The result holds
    // a bare pointer to this layer, so the buttons must not outlive it.
    auto call = [this](void (HudLayer::*callback)(Ref*)) {
        return [this, callback](MenuItem* sender) { (this->*callback)(sender); };
    };
    // The assignment inside the condition stores the panel and tests it in one step, so buttons
    // are added only to a panel that exists.
    if ((gameOverSprite = addPanel("Game Over")))
        addPanelButtons(
            gameOverSprite, reliveButton(call(&HudLayer::Relive)),
            global::BuildPanelButton("common_btn_03.png", "common_btn_03_se.png", "Back", kRightButtonTag,
                                     kPanelButtonScale, call(&HudLayer::backToMainMenu)));
    // Comes after the buttons, whose tags it needs to line the counter up.
    if (gameOverSprite) addGemsUnderRelive(gameOverSprite);
    if ((gamePassSprite = addPanel("Game Pass")))
        addPanelButtons(
            gamePassSprite,
            global::BuildPanelButton("common_btn_07.png", "common_btn_07_se.png", "Top Scores",
                                     kLeftButtonTag, kPanelButtonScale, call(&HudLayer::PaiHangBang)),
            global::BuildPanelButton("common_btn_03.png", "common_btn_03_se.png", "Back", kRightButtonTag,
                                     kPanelButtonScale, call(&HudLayer::backToMainMenu)));
    if ((passCurrentLevelSprite = addPanel("Level Pass")))
        addPanelButtons(
            passCurrentLevelSprite,
            global::BuildPanelButton("common_btn_07.png", "common_btn_07_se.png", "Back", kLeftButtonTag,
                                     kPanelButtonScale, call(&HudLayer::backToMainMenu)),
            global::BuildPanelButton("common_btn_03.png", "common_btn_03_se.png", "Next Level",
                                     kRightButtonTag, kPanelButtonScale, call(&HudLayer::nextGame)));
    // Back on this panel runs restartGame, while Back on the other three runs backToMainMenu.
    if ((pauseSprite = addPanel("Pause")))
        addPanelButtons(
            pauseSprite,
            global::BuildPanelButton("common_btn_07.png", "common_btn_07_se.png", "Back", kLeftButtonTag,
                                     kPanelButtonScale, call(&HudLayer::restartGame)),
            global::BuildPanelButton("common_btn_03.png", "common_btn_03_se.png", "Resume", kRightButtonTag,
                                     kPanelButtonScale, call(&HudLayer::resumeGameTimer)));
}

void HudLayer::onEnter() {
    Layer::onEnter();
    // The enter hook lets every timer under the display go; a frozen battle keeps its own.
    if (isBattleFrozen()) holdOwnTimers(true);
    AudioManager::playBgMusic("game_bg5");
    // Going to the background pauses the battle as the pause button does. The callback captures
    // this layer, so onExit has to remove the observer.
    NotificationCenter::instance().addObserver(this, kEnterBackgroundNotification,
                                               [this](Ref*) { pauseGame(nullptr); });
}

void HudLayer::onExit() {
    AudioManager::playBgMusic("game_bg0");
    NotificationCenter::instance().removeObserver(this, kEnterBackgroundNotification);
    Layer::onExit();
}

void HudLayer::keyBackClicked() {
    // The back key only pauses; pressed again during a pause it does nothing here.
    if (!getisPaused()) pauseGame(nullptr);
}

// ---- what the battle tells the display ----

void HudLayer::resetPoint(int livesLost, int enemiesDestroyed, int points) {
    // The score goes to both the status bar and the pause panel, but lives lost and enemies
    // destroyed are passed to the panel alone.
    if (pointLabel) pointLabel->setString(format("%d", points));
    if (pauseSprite) pauseSprite->setData(livesLost, enemiesDestroyed, points);
}

void HudLayer::resetPayerHealthBar(float fraction) {
    if (bloodProgress) bloodProgress->setPercent(fraction);
}

void HudLayer::drawPlayerLifeCount(int lives, const std::string& picturePrefix) {
    if (!playerLifeSprite) return;
    // The old icons go first, or every call would stack new ones on top of them.
    playerLifeSprite->removeAllChildren(true);
    // Draws one icon fewer than the lives given: 3 lives give two icons, at x 5 and 37, while 1 or
    // 0 gives none.
    for (int i = 1; i <= lives - 1; ++i) {
        Sprite* icon = Sprite::createWithSpriteFrameName(picturePrefix + "1.png");
        icon->setPosition(5.f + 32.f * static_cast<float>(i - 1), 10);
        icon->setScale(0.5f);
        icon->setAnchorPoint({0.5f, 0.5f});
        playerLifeSprite->addChild(icon);
    }
}

void HudLayer::updateTool() {
    // Reads all four stocks afresh, so the icons catch up with changes to the profile made outside
    // their own click handlers.
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    if (shieldSprite) shieldSprite->setData(profile->shield);
    if (magnetSprite) magnetSprite->setData(profile->magnet);
    if (nukeSprite) nukeSprite->setData(profile->nukeCount);
    if (addSprite) addSprite->setData(profile->addCount);
}

void HudLayer::showWarning() {
    AudioManager::playEffectMusic("ef_warning");
    if (Warning* banner = Warning::create()) {
        banner->setPosition(winSize.width / 2, 0.7f * winSize.height);
        // No member keeps the banner; holdOwnTimers finds it among the children by its type. Each
        // call adds another one.
        addChild(banner, 0, kWarningTag);
    }
}

void HudLayer::showResetWeapon() {
    if (weaponSprite) weaponSprite->startTimer();
}

void HudLayer::resetAddWeaponSpritePercentage() {
    // Starts the cooldown alone: no stock is taken and nothing is saved here.
    if (addSprite) addSprite->startTimer();
}

// ---- the tools ----

bool HudLayer::toolCanAct(ToolIcon* icon, int stock) {
    // During a pause a click has no effect, so it cannot open the shop a second time from here.
    if (getisPaused() || !icon) return false;
    // The stock is tested before the cooldown, so an empty tool pauses the battle and opens the
    // shop even while it is still cooling. With stock left, a cooling tool simply refuses.
    if (stock < 1) {
        pauseGame(nullptr);
        SceneManager::showStorePop();
        return false;
    }
    return !icon->getisInCooding();
}

// The stock is a reference to the profile's own counter, so it must be lowered before the save for
// the new value to be stored. The icon must not be null, which toolCanAct has already ruled out
// for the click handlers.
void HudLayer::spendTool(ToolIcon* icon, int& stock) {
    // Going from 1 gives 0, and the lower bound keeps it from ever turning negative.
    stock = std::max(0, stock - 1);
    QoUserAppInfo::ShareUserAppInfo()->SaveUserAppInfo();
    icon->startTimer();
    icon->setData(stock);
    NotificationCenter::instance().postNotification(kToolUsedNotification, this);
}

void HudLayer::playerClickShield(Ref*) {
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    PlayingScene* battle = PlayingScene::current();
    // The battle is tested first because toolCanAct has effects of its own: it may pause the game
    // and open the shop.
    if (!battle || !toolCanAct(shieldSprite, profile->shield)) return;
    // The shield lasts as long as the cooldown: its end lowers it.
    if (Player* craft = battle->getPlayer()) craft->setShield(true);
    spendTool(shieldSprite, profile->shield);
}

void HudLayer::playerClickMagnet(Ref*) {
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    PlayingScene* battle = PlayingScene::current();
    if (!battle || !toolCanAct(magnetSprite, profile->magnet)) return;
    // This handler only raises the flag; spendTool then starts the cooldown that also measures the
    // magnet's time.
    battle->magnetActive = true;
    spendTool(magnetSprite, profile->magnet);
}

// Does without spendTool, since shootNuke takes the bomb itself: with 3 in stock, calling both
// would leave 1 instead of 2.
void HudLayer::playerClickNuke(Ref*) {
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    PlayingScene* battle = PlayingScene::current();
    if (!battle || !toolCanAct(nukeSprite, profile->nukeCount)) return;
    // The battle sounds the bomb and takes it from the stock only if one goes off.
    if (battle->shootNuke()) {
        nukeSprite->startTimer();
        NotificationCenter::instance().postNotification(kToolUsedNotification, this);
    }
    // Runs whether or not a bomb went off, so the icon shows the count as shootNuke left it.
    nukeSprite->setData(profile->nukeCount);
}

void HudLayer::playerClickAddWeapon(Ref*) {
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    PlayingScene* battle = PlayingScene::current();
    if (!battle || !toolCanAct(addSprite, profile->addCount)) return;
    // The stock is lowered and saved before the battle acts, so shootAddWeapon already sees the
    // reduced count.
    spendTool(addSprite, profile->addCount);
    battle->shootAddWeapon();
}

// ---- freezing the battle ----

void HudLayer::setButtonsClickable(bool clickable) {
    // Covers the pause button and the four tools, passing over those that were not created. The
    // panels' buttons are not touched.
    for (ButtonItem* button :
         std::vector<ButtonItem*>{pauseMenuxxx, shieldSprite, magnetSprite, nukeSprite, addSprite})
        if (button) button->setClicked(clickable);
}

void HudLayer::freezeBattle() {
    PlayingScene* battle = PlayingScene::current();
    Layer* actors = battle ? battle->getPlayerLayer() : nullptr;
    // Takes the layer off stage by calling its exit hook while it stays in the scene tree. The
    // running test keeps a second freeze from leaving twice.
    if (actors && actors->isRunning()) actors->onExit();
    holdOwnTimers(true);
}

void HudLayer::thawBattle() {
    PlayingScene* battle = PlayingScene::current();
    Layer* actors = battle ? battle->getPlayerLayer() : nullptr;
    // A layer that is already running is not entered again, and none is entered while the scene
    // itself is off stage. A layer that is not null implies a battle, so battle can be used here.
    if (actors && !actors->isRunning() && battle->isRunning()) actors->onEnter();
    // Runs even when the layer was not entered, so the display's timers are released in any case.
    holdOwnTimers(false);
}

// The timers of the display that belong to the battle's time: the tools' cooldowns (a paid
// shield or magnet lasts as long), the weapon notice and the warning banner. The panels'
// delays and the resume count run on.
void HudLayer::holdOwnTimers(bool hold) {
    // Holding keeps the time left on each cooldown, so a shield with 5 of its 15 seconds to go
    // does not run down during a freeze.
    for (ToolIcon* icon : {shieldSprite, magnetSprite, nukeSprite, addSprite})
        if (icon) hold ? icon->pauseTimer() : icon->resumeTimer();
    if (weaponSprite) hold ? weaponSprite->pauseTimer() : weaponSprite->resumeTimer();
    // Several banners may be up at once, so all direct children are checked, and each banner is
    // held with everything under it.
    for (Node* child : getChildren())
        if (dynamic_cast<Warning*>(child)) holdTree(child, hold);
}
