#include "app/Autoplay.h"

#include "app/AutoPilot.h"
#include "app/SceneManager.h"
#include "battle/PlayingScene.h"
#include "data/QoUserAppInfo.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"

void startAutoplayBattle(const AutoplaySettings& settings) {
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    // Overrides stay in memory: an autoplay run does not move the player's own progress.
    if (settings.series >= 0) profile->nowSeries = settings.series;
    if (settings.level >= 0) profile->nowlevel = settings.level;
    // The frames the menus share with the battle (panels, buttons, message boxes) come with
    // the menus' own atlas, which a run that skips the menus loads here.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("common.plist");
    PlayingScene* battle = PlayingScene::SharedPlayingScene();
    if (!battle) {
        engine::Log::error("autoplay: no battle scene");
        return;
    }
    battle->startGameWithLevel(profile->nowlevel);
    if (AutoPilot* pilot = AutoPilot::create(settings.seed)) battle->addChild(pilot, 100);
    SceneManager::go(battle);
}
