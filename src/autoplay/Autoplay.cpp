#include "autoplay/Autoplay.h"

#include "app/AppDelegate.h"
#include "app/SceneManager.h"
#include "autoplay/AutoPilot.h"
#include "battle/PlayingScene.h"
#include "data/QoUserAppInfo.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Log.h"
#include "ui/UiScreens.h"

void startChosenBattle(const BattleChoice& choice) {
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    // Overrides stay in memory: a chosen battle does not move the player's own progress.
    if (choice.series >= 0) profile->nowSeries = choice.series;
    if (choice.level >= 0) profile->nowlevel = choice.level;
    // The frames the menus share with the battle (panels, buttons, message boxes) come with
    // the menus' own atlas, which a run that skips the menus loads here.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("common.plist");
    PlayingScene* battle = PlayingScene::SharedPlayingScene();
    if (!battle) {
        engine::Log::error("chosen battle: no battle scene");
        return;
    }
    battle->startGameWithLevel(profile->nowlevel);
    if (choice.pilot) {
        if (AutoPilot* pilot = AutoPilot::create(choice.pilotSeed)) battle->addChild(pilot, 100);
    }
    SceneManager::go(battle);
}

std::unique_ptr<engine::Application> createGameApplication(LaunchOptions options) {
    registerUiScreens();
    auto application = std::make_unique<AppDelegate>(std::move(options));
    application->setBattleStarter(startChosenBattle);
    return application;
}
