#include "game/GameApplication.h"

#include "autoplay/PilotModel.h"

#include "autoplay/AutoPilot.h"
#include "autoplay/BattleReport.h"
#include "battle/PlayingScene.h"
#include "data/DataHandle.h"
#include "data/QoUserAppInfo.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Log.h"
#include "frame/SceneManager.h"
#include "game/AppDelegate.h"

namespace {

// The craft and upgrade chosen for this battle: the profile is handed their records, as the
// craft screen would, but its stored upgrade levels stay as they are (the chosen craft is
// not a stored field either). Returns the upgrade level flown.
int chooseCraftForThisRun(const BattleChoice& choice) {
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    if (choice.craft >= 0) profile->nowRole = choice.craft;
    const int craft = profile->nowRole;
    const int upgrade = choice.upgrade >= 0 ? choice.upgrade : profile->getPlayerLeve(craft);
    if (choice.craft < 0 && choice.upgrade < 0) return upgrade;
    RecordArray<RoleObject> roles = DataHandle::SharedDataHandle()->getRoles();
    if (craft >= 0 && static_cast<size_t>(craft) < roles.size())
        profile->setrole(roles[static_cast<size_t>(craft)].get());
    else
        engine::Log::error(engine::format("chosen battle: no craft %d in the tables", craft));
    profile->setroleconfig(DataHandle::SharedDataHandle()->getRoleConfig(craft, upgrade));
    return upgrade;
}

}  // namespace

void startChosenBattle(const BattleChoice& choice) {
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    // For this battle only: whatever the battle saves, the player's own choice of series and
    // level is what the profile keeps.
    profile->chooseBattleForThisRun(choice.series, choice.level);
    const int upgrade = chooseCraftForThisRun(choice);
    if (choice.tools >= 0) profile->chooseToolsForThisRun(choice.tools);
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
    const PilotModel* model = pilotModelNamed(choice.pilotModel);
    if (choice.pilot && !model) engine::Log::error("chosen battle: no pilot model " + choice.pilotModel);
    if (choice.pilot && model) {
        if (AutoPilot* pilot = AutoPilot::create(choice.pilotSeed, *model)) battle->addChild(pilot, 100);
    }
    // On the scene, not among the actors: a pause freezes the actors, not the record. Without
    // a file it writes nothing and only ends the run.
    if (!choice.reportFile.empty() || choice.endsRun) {
        if (BattleRecorder* recorder =
                BattleRecorder::create(choice.reportFile, choice.runSeed, choice.reportWritten)) {
            recorder->setRun(upgrade, choice.pilot && model ? model->name : "player");
            battle->addChild(recorder);
        }
    }
    if (choice.fadeIn)
        SceneManager::fadeInFirst(battle);
    else
        SceneManager::go(battle);
}

std::unique_ptr<engine::Application> createGameApplication(LaunchOptions options) {
    registerGameScreens();
    auto application = std::make_unique<AppDelegate>(std::move(options));
    application->setBattleStarter(startChosenBattle);
    return application;
}

bool isPilotModelName(std::string_view name) {
    return pilotModelNamed(name) != nullptr;
}

std::string pilotModelNameList() {
    return pilotModelNames();
}
