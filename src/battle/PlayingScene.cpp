#include "battle/PlayingScene.h"

#include "app/AudioManager.h"
#include "app/SceneManager.h"
#include "battle/ChosenCraft.h"
#include "battle/PlayerOne.h"
#include "battle/PlayingBackground.h"
#include "data/QoUserAppInfo.h"
#include "data/RoleConfigObject.h"
#include "data/RoleObject.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "hud/HudLayer.h"

using namespace engine;

namespace {

PlayingScene* g_battle = nullptr;
constexpr int kBackgroundTag = 999;

// Levels 0..4 each have their backdrop; a series that lists more levels flies over the five
// in turn.
Layer* makeBackdrop(int level) {
    if (level < 0) return nullptr;
    switch (level % 5) {
        case 0:
            return PlayingBackground1::create();
        case 1:
            return PlayingBackground2::create();
        case 2:
            return PlayingBackground3::create();
        case 3:
            return PlayingBackground4::create();
        default:
            return PlayingBackground5::create();
    }
}

}  // namespace

const char* const PlayingScene::kBattleAtlases[6] = {"NukeEffect.plist",    "BulletEffect.plist",
                                                     "BigBossEffect.plist", "ships.plist",
                                                     "ShootEffect.plist",   "SmallBossEffect.plist"};

PlayingScene* PlayingScene::SharedPlayingScene() {
    if (!g_battle) {
        auto* scene = new PlayingScene();
        if (!scene->init()) {
            delete scene;
            return nullptr;
        }
        g_battle = scene;  // not autoreleased: this pointer holds the one reference
    }
    return g_battle;
}

PlayingScene* PlayingScene::current() {
    return g_battle;
}

void PlayingScene::reset() {
    PlayingScene* battle = g_battle;
    if (!battle) return;
    g_battle = nullptr;  // from here on no call-back finds a battle
    // Nothing of the battle may run on: a fade may keep the scene drawn a moment longer.
    battle->cleanup();
    if (battle->PlayerPoint > 0) {
        QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
        profile->coins += battle->PlayerPoint / 100;
        profile->SaveUserAppInfo();
    }
    // A battle chosen on the command line is over: the menus show the player's own choice.
    QoUserAppInfo::ShareUserAppInfo()->endChosenBattle();
    battle->release();
    for (const char* atlas : kBattleAtlases)
        SpriteFrameCache::instance().removeSpriteFramesFromFile(atlas);
}

bool PlayingScene::init() {
    if (!BaseScene::init()) return false;
    magnetActive = false;
    return true;
}

void PlayingScene::onEnter() {
    BaseScene::onEnter();
}

void PlayingScene::startGameWithLevel(int level) {
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    int craft = profile->nowRole;
    int lives = profile->life > 2 ? 3 : 1;
    profile->point = 0;
    profile->enemyDamaged = 0;
    RoleConfigObject* config = chosen_craft::config();
    int addAttackLevel = config->getAddAttackLevel();
    int attackLevel = config->getAttackLevel();
    int attackType = config->getAttackType();
    profile->SaveUserAppInfo();

    PlayerLayer = Layer::create();
    mainLayer->addChild(PlayerLayer, 0);
    m_HudLayer = HudLayer::create();
    if (m_HudLayer) mainLayer->addChild(m_HudLayer, 0);

    for (const char* atlas : kBattleAtlases)
        SpriteFrameCache::instance().addSpriteFramesWithFile(atlas);

    damagedEnemyCount = 0;
    Level = level;

    PlayerType = craft;
    Player_ = PlayerOne::create();
    if (Player_) {
        Player_->setPlayerLife(lives);
        PlayerLayer->addChild(Player_);
        Player_->spawn();
    } else {
        Log::error("the battle has no craft");
    }

    PlayerPoint = 0;
    if (m_HudLayer) m_HudLayer->resetPoint(0, 0, 0);
    if (Player_) Player_->setPlayerWeaponLevel(attackLevel, attackType, addAttackLevel);
    drawPlayerlife(lives);
    startNextLevel();
}

void PlayingScene::startNextLevel() {
    loadBackground(Level);
    AudioManager::playEffectMusic("ef_ready");
    AudioManager::playBgMusic("game_bg5");
}

void PlayingScene::loadBackground(int level) {
    if (!PlayerLayer) return;
    PlayerLayer->removeChildByTag(kBackgroundTag);
    if (Layer* backdrop = makeBackdrop(level)) PlayerLayer->addChild(backdrop, -1, kBackgroundTag);
}

int PlayingScene::livesLost() {
    return Player_ ? Player_->GetLifeMax() - Player_->GetLifeCount() : 0;
}

void PlayingScene::currentLevelOver() {
    AudioManager::playEffectMusic("ef_bossdeath");
    if (QoUserAppInfo::ShareUserAppInfo()->level == -1) return;
    // The level script, the pools and the enemies stop here once they are on the stage.
    if (m_HudLayer) m_HudLayer->drawCurrentGameEndwithPlayerLife(livesLost(), damagedEnemyCount, PlayerPoint);
}

void PlayingScene::gameOver() {
    if (Player_ && m_HudLayer)
        m_HudLayer->GameOverwithPlayerLife(livesLost(), damagedEnemyCount, PlayerPoint);
}

void PlayingScene::setPoint(int points) {
    PlayerPoint += points;
    if (m_HudLayer) m_HudLayer->resetPoint(livesLost(), damagedEnemyCount, PlayerPoint);
}

void PlayingScene::setDamageEnemyCount() {
    ++damagedEnemyCount;
}

void PlayingScene::addAttackCount(int n) {
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    profile->addCount += n;
    if (profile->addCount > 8) profile->addCount = 9;  // a stock holds at most 9
    profile->SaveUserAppInfo();
    if (m_HudLayer) m_HudLayer->updateTool();
}

void PlayingScene::addNukeCount(int n) {
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    profile->nukeCount += n;
    if (profile->nukeCount > 8) profile->nukeCount = 9;
    profile->SaveUserAppInfo();
    if (m_HudLayer) m_HudLayer->updateTool();
}

void PlayingScene::drawPlayerlife(int lives) {
    if (m_HudLayer) m_HudLayer->drawPlayerLifeCount(lives, chosen_craft::role()->getDisplayImg());
}

void PlayingScene::showPlayerHealth(float fraction) {
    if (m_HudLayer) m_HudLayer->resetPayerHealthBar(fraction);
}

void PlayingScene::showWeaponReset() {
    if (m_HudLayer) m_HudLayer->resetAddWeaponSpritePercentage();
}

void PlayingScene::shootNuke() {
    if (PlayNukeEffect() && m_HudLayer) m_HudLayer->updateTool();
}

// No bomb is on the stage until the screen-clearing bomb is built: nothing can go off.
bool PlayingScene::PlayNukeEffect() {
    return false;
}

void PlayingScene::shootAddWeapon() {
    if (Player_) Player_->setTemporityAddWeapon();
}

void PlayingScene::pauseGame() {
    if (m_HudLayer) m_HudLayer->pauseGame(nullptr);
}

void PlayingScene::spawnArticleAt(Vec2 point, int kind, int count) {
    (void)point;
    if (!DropArticleCache_)
        Log::warnOnce("battle:no-pickups", format("no pickup pool for %d pickup(s) of kind %d", count, kind));
}

void PlayingScene::showPopLayer(Node* node) {
    if (!node) {
        BaseScene::showPopLayer(node);
        return;
    }
    if (!hasPopUp() && m_HudLayer && m_HudLayer->isRunning()) m_HudLayer->onExit();
    BaseScene::showPopLayer(node);
}

void PlayingScene::hidePopLayer() {
    if (!hasPopUp()) return;
    SceneManager::fnHideAdView();
    BaseScene::hidePopLayer();
    if (m_HudLayer && isRunning()) m_HudLayer->onEnter();
    if (m_HudLayer) m_HudLayer->updateTool();
}
