#include "game/GameApplication.h"

#include "autoplay/AutoPilot.h"
#include "autoplay/BattleReport.h"
#include "battle/PlayingScene.h"
#include "data/QoUserAppInfo.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Log.h"
#include "frame/SceneManager.h"
#include "game/AppDelegate.h"

void startChosenBattle(const BattleChoice& choice) {
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    // For this battle only: whatever the battle saves, the player's own choice of series and
    // level is what the profile keeps.
    profile->chooseBattleForThisRun(choice.series, choice.level);
    // The frames the menus share with the battle (panels, buttons, message boxes) come with
    // the menus' own atlas, which a run that skips the menus loads here.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("common.plist");
    PlayingScene* battle = PlayingScene::SharedPlayingScene();
    if (!battle) {
        engine::Log::error("chosen battle: no battle scene");
        return;
    }
    battle->setPractice(choice.practice);
    battle->startGameWithLevel(profile->nowlevel);
    if (choice.pilot) {
        if (AutoPilot* pilot = AutoPilot::create(choice.pilotSeed)) battle->addChild(pilot, 100);
    }
    // On the scene, not among the actors: a pause freezes the actors, not the record. Without
    // a file it writes nothing and only ends the run.
    if (!choice.reportFile.empty() || choice.endsRun) {
        if (BattleRecorder* recorder =
                BattleRecorder::create(choice.reportFile, choice.runSeed, choice.reportWritten))
            battle->addChild(recorder);
    }
    SceneManager::go(battle);
}

std::unique_ptr<engine::Application> createGameApplication(LaunchOptions options) {
    registerGameScreens();
    auto application = std::make_unique<AppDelegate>(std::move(options));
    application->setBattleStarter(startChosenBattle);
    return application;
}
