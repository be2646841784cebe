/*
 * Draws the score and the spare lives over the battle and turns outside events into a pause. init
 * builds the widgets, and callers then push new values in through the reset and draw methods.
 * While the layer is on stage it listens for the background notification, which, like the back
 * key, ends in pauseGame. Pause, level end and game over share the isPaused flag, so the first of
 * them to arrive shuts out the others.
 */
#include "hud/HudLayer.h"

#include "engine/core/Create.h"

#include "app/AudioManager.h"
#include "app/GameEvents.h"
#include "app/SceneManager.h"
#include "battle/PlayingScene.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/services/NotificationCenter.h"

using namespace engine;

HudLayer* HudLayer::create() {
    return engine::create<HudLayer>();
}

bool HudLayer::init() {
    // The atlas is loaded first because the sprites below are looked up by frame name.
    SpriteFrameCache::instance().addSpriteFramesWithFile("UIHudAndDrop.plist");
    if (!Layer::init()) return false;
    winSize = Director::instance().getWinSize();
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

    isPaused = false;
    // An empty sprite that only holds the life icons, so they can be cleared and redrawn together.
    playerLifeSprite = Sprite::create();
    playerLifeSprite->setPosition(15, 10);
    addChild(playerLifeSprite);

    setKeyEnabled(true);
    return true;
}

void HudLayer::onEnter() {
    Layer::onEnter();
    AudioManager::playBgMusic("game_bg5");
    // The callback captures this, so onExit must remove the observer before the layer goes away.
    NotificationCenter::instance().addObserver(this, kEnterBackgroundNotification,
                                               [this](Ref*) { pauseGame(nullptr); });
}

void HudLayer::onExit() {
    AudioManager::playBgMusic("game_bg0");
    NotificationCenter::instance().removeObserver(this, kEnterBackgroundNotification);
    Layer::onExit();
}

void HudLayer::keyBackClicked() {
    // pauseGame calls fnShowAdView even when already paused; this check keeps repeated back
    // presses from doing so.
    if (!isPaused) pauseGame(nullptr);
}

void HudLayer::resetPoint(int, int, int points) {
    if (pointLabel) pointLabel->setString(format("%d", points));
}

void HudLayer::resetPayerHealthBar(float fraction) {
    healthFraction = fraction;
}

void HudLayer::drawPlayerLifeCount(int lives, const std::string& picturePrefix) {
    if (!playerLifeSprite) return;
    playerLifeSprite->removeAllChildren(true);
    // The life in play gets no icon: 3 lives draw two, at x 5 and 37, while 1 or 0 draw none.
    for (int i = 1; i <= lives - 1; ++i) {
        Sprite* icon = Sprite::createWithSpriteFrameName(picturePrefix + "1.png");
        icon->setPosition(5.f + 32.f * static_cast<float>(i - 1), 10);
        icon->setScale(0.5f);
        icon->setAnchorPoint({0.5f, 0.5f});
        playerLifeSprite->addChild(icon);
    }
}

// The tool buttons, the weapon notice and the boost button's cooldown come with the HUD's
// widgets; until then there is nothing on screen for these to refresh.
void HudLayer::updateTool() {}

void HudLayer::showWarning() {
    AudioManager::playEffectMusic("ef_warning");
}

void HudLayer::showResetWeapon() {}

void HudLayer::resetAddWeaponSpritePercentage() {}

void HudLayer::drawCurrentGameEndwithPlayerLife(int, int, int points) {
    if (isPaused) return;
    isPaused = true;
    Log::info(format("level over with %d points", points));
}

void HudLayer::GameOverwithPlayerLife(int, int, int points) {
    if (isPaused) return;
    isPaused = true;
    Log::info(format("game over with %d points", points));
}

void HudLayer::pauseGame(Ref*) {
    SceneManager::fnShowAdView();
    if (isPaused) return;
    isPaused = true;
    PlayingScene* battle = PlayingScene::current();
    // onExit is called directly, so the actor layer stops but remains a child of the scene. The
    // isRunning check avoids exiting a layer that has already stopped.
    if (battle && battle->getPlayerLayer() && battle->getPlayerLayer()->isRunning())
        battle->getPlayerLayer()->onExit();
}
