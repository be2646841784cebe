#include "battle/PlayingScene.h"

#include <algorithm>
#include <limits>

#include "battle/NukeBullet.h"
#include "battle/PlayingBackground.h"
#include "battle/bullets/BulletCache.h"
#include "battle/craft/ChosenCraft.h"
#include "battle/craft/PlayerOne.h"
#include "battle/enemies/EnemyCache.h"
#include "battle/enemies/level/LevelController.h"
#include "battle/hud/HudLayer.h"
#include "battle/hud/ToolIcon.h"
#include "battle/pickups/DropArticleCache.h"
#include "data/DataHandle.h"
#include "data/MyDateabase.h"
#include "data/QoUserAppInfo.h"
#include "data/RoleConfigObject.h"
#include "data/RoleObject.h"
#include "data/SharedState.h"
#include "data/UserScores.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/services/NotificationCenter.h"
#include "frame/AudioManager.h"
#include "frame/GameEvents.h"
#include "frame/SceneManager.h"

using namespace engine;

namespace {

PlayingScene* g_battle = nullptr;
constexpr int kBackgroundTag = 999;

// Levels 0..4 each have their backdrop; a series that lists more levels flies over the five
// in turn.
PlayingBackground* makeBackdrop(int level) {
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
        shared_state::onReset(&PlayingScene::reset);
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
    NotificationCenter::instance().removeAllObservers(battle);
    // A battle chosen on the command line is over: the menus show the player's own choice
    // (in memory only: nothing is saved here).
    QoUserAppInfo::ShareUserAppInfo()->endChosenBattle();
    battle->release();
    for (const char* atlas : kBattleAtlases)
        SpriteFrameCache::instance().removeSpriteFramesFromFile(atlas);
}

bool PlayingScene::init() {
    if (!BaseScene::init()) return false;
    magnetActive = false;
    // The store's pop-up sits below the battle and cannot reach it: it posts each life it
    // sells, and the craft takes it at once.
    NotificationCenter::instance().addObserver(this, kLifeBoughtNotification, [this](Ref*) {
        if (Player_) Player_->addPlayerLife();
    });
    // From the boss's first arrival on, the level screen offers its practice.
    NotificationCenter::instance().addObserver(this, kBossArrivedNotification, [this](Ref*) {
        QoUserAppInfo::ShareUserAppInfo()->bossReachedIn(playedSeries_, Level);
    });
    return true;
}

void PlayingScene::onEnter() {
    BaseScene::onEnter();
}

void PlayingScene::startGameWithLevel(int level) {
    NotificationCenter::instance().postNotification(kBattleBeginsNotification, this);
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    int craft = profile->nowRole;
    int lives = profile->life > 2 ? 3 : 1;
    RoleConfigObject* config = chosen_craft::config();
    int addAttackLevel = config->getAddAttackLevel();
    int attackLevel = config->getAttackLevel();
    int attackType = config->getAttackType();
    profile->beginBattle();
    playedSeries_ = profile->nowSeries;
    phase_ = BattlePhase::Flying;
    coinsPaid_ = 0;
    scoreFiled_ = false;

    PlayerLayer = Layer::create();
    mainLayer->addChild(PlayerLayer, 0);
    m_HudLayer = HudLayer::create();
    if (m_HudLayer) mainLayer->addChild(m_HudLayer, 0);

    for (const char* atlas : kBattleAtlases)
        SpriteFrameCache::instance().addSpriteFramesWithFile(atlas);
    AudioManager::loadBattleSounds();

    damagedEnemyCount = 0;
    Level = level;

    DropArticleCache_ = DropArticleCache::create();
    if (DropArticleCache_) PlayerLayer->addChild(DropArticleCache_);
    // The enemies fly over the pickups and under the craft.
    EnemyCache_ = EnemyCache::create();
    if (EnemyCache_) PlayerLayer->addChild(EnemyCache_, 0);

    PlayerType = craft;
    Player_ = PlayerOne::create();
    if (Player_) {
        Player_->setPlayerLife(lives);
        PlayerLayer->addChild(Player_);
        Player_->spawn();
    } else {
        Log::error("the battle has no craft");
    }

    // Both shot pools over the craft: the enemies' first, then the player's.
    BulletCache_ = BulletCache::create();
    if (BulletCache_) PlayerLayer->addChild(BulletCache_, 0);
    PlayerBulletCache = BulletCache::create();
    if (PlayerBulletCache) PlayerLayer->addChild(PlayerBulletCache, 0);

    // The bomb waits, invisible, in the middle of the window.
    NukeEffect = NukeBullet::create();
    if (NukeEffect) {
        Size win = Director::instance().getWinSize();
        NukeEffect->setPosition(win.width / 2, win.height / 2);
        PlayerLayer->addChild(NukeEffect, 0);
    }

    // The level script last: it only sends enemies, it draws nothing.
    LevelController_ = LevelController::create();
    if (LevelController_) PlayerLayer->addChild(LevelController_, 0);

    PlayerPoint = 0;
    if (m_HudLayer) m_HudLayer->resetPoint(0, 0, 0);
    if (Player_) Player_->setPlayerWeaponLevel(attackLevel, attackType, addAttackLevel);
    drawPlayerlife(lives);
    startNextLevel();
    if (practice_ && LevelController_) LevelController_->startBossPhase(0.0f);
}

void PlayingScene::startNextLevel() {
    loadBackground(Level);
    if (LevelController_) LevelController_->loadCurrentLevel(Level);
    if (BulletCache_) BulletCache_->setcanShoot(true);
    if (PlayerBulletCache) PlayerBulletCache->setcanShoot(true);
    if (EnemyCache_) EnemyCache_->setCurrentLevelEnd(false);
    if (DropArticleCache_) DropArticleCache_->cleanAllDrop();
    AudioManager::playEffectMusic("ef_ready");
    AudioManager::playBgMusic("game_bg5");
}

void PlayingScene::loadBackground(int level) {
    if (!PlayerLayer) return;
    PlayerLayer->removeChildByTag(kBackgroundTag);
    if (PlayingBackground* backdrop = makeBackdrop(level)) {
        // The "dim background" switch darkens the backdrop itself, under every actor.
        backdrop->setDimmed(QoUserAppInfo::ShareUserAppInfo()->dimbackground);
        PlayerLayer->addChild(backdrop, -1, kBackgroundTag);
    }
}

int PlayingScene::livesLost() {
    return Player_ ? Player_->GetLifeMax() - Player_->GetLifeCount() : 0;
}

bool PlayingScene::craftOutOfLives() const {
    return !Player_ || Player_->GetLifeCount() <= 0;
}

int PlayingScene::levelsInPlayedSeries() const {
    return static_cast<int>(DataHandle::SharedDataHandle()->getLevlesArray(playedSeries_).size());
}

bool PlayingScene::isLastLevel() const {
    return practice_ || Level >= levelsInPlayedSeries() - 1;
}

// ---- the phase ----

bool PlayingScene::enterPhase(BattlePhase next, const char* reason) {
    const BattlePhase from = phase_;
    if (!canFollow(from, next)) {
        Log::debug(format("battle phase: %s -> %s refused (%s)", phaseName(from), phaseName(next), reason));
        return false;
    }
    phase_ = next;
    Log::debug(format("battle phase: %s -> %s (%s)", phaseName(from), phaseName(next), reason));
    onPhaseEntered(from, next);
    if (m_HudLayer) m_HudLayer->showPhase(from, next);
    return true;
}

// Every end of the battle pays the coins earned since the last one: the level's end with its
// unlock in one save, the game over, the panels (what was collected after the boss went
// down) and the way out. A battle torn down without an end pays nothing more.
void PlayingScene::onPhaseEntered(BattlePhase from, BattlePhase to) {
    // A practice earns nothing: no coins, no unlock, no score.
    if (practice_) return;
    switch (to) {
        case BattlePhase::Flying:
        case BattlePhase::Paused:
        case BattlePhase::Resuming:
        case BattlePhase::BossDown:
            return;
        case BattlePhase::LevelWon:
        case BattlePhase::GameOverDueLevelWon:
            if (from == BattlePhase::BossDown || from == BattlePhase::BossDownAfterLoss) {
                const int coins = coinsDue();
                QoUserAppInfo::ShareUserAppInfo()->levelWon(playedSeries_, Level, levelsInPlayedSeries(),
                                                            coins);
                coinsPaid_ += coins;
                return;
            }
            payCoinsDue();
            return;
        case BattlePhase::Leaving:
            fileScore();
            payCoinsDue();
            return;
        default:
            payCoinsDue();
            return;
    }
}

int PlayingScene::coinsDue() const {
    return std::max(0, PlayerPoint / 100 - coinsPaid_);
}

void PlayingScene::payCoinsDue() {
    const int coins = coinsDue();
    if (coins == 0) return;
    QoUserAppInfo::ShareUserAppInfo()->addCoins(coins);
    coinsPaid_ += coins;
}

// A boss's death can come from inside a walk over the enemies (the level-end wipe, the
// bomb), so the level ends once, when this frame's steps are done: the scene's own step,
// first of all steps, starts with the next frame and ends the level before anything moves.
void PlayingScene::currentLevelOver() {
    if (isLevelWon()) return;
    const BattlePhase next =
        phase_ == BattlePhase::GameOverDue ? BattlePhase::BossDownAfterLoss : BattlePhase::BossDown;
    if (!enterPhase(next, "the boss is down")) return;
    Scheduler::instance().scheduleUpdate(
        this, std::numeric_limits<int>::min(),
        [this](float) {
            // The game-over panel may have ended the level already, within the same frame.
            if (phase_ == BattlePhase::BossDown || phase_ == BattlePhase::BossDownAfterLoss)
                endCurrentLevel();
            // Last: this step ends itself, and nothing of it may run once it is unscheduled.
            Scheduler::instance().unscheduleUpdate(this);
        },
        !isRunning());
}

void PlayingScene::endCurrentLevel() {
    AudioManager::playEffectMusic("ef_bossdeath");
    const bool lost = phase_ == BattlePhase::BossDownAfterLoss;
    if (QoUserAppInfo::ShareUserAppInfo()->level == -1) {
        // The level goes on; a later boss death is heard again.
        enterPhase(lost ? BattlePhase::GameOverDue : BattlePhase::Flying, "this level has no end");
        return;
    }
    // The script, its boss phase and its rows stop; the wipe below destroys the enemies left,
    // with their score, kills and drops.
    if (LevelController_) LevelController_->CurrentLevelEnd();
    if (BulletCache_) BulletCache_->setcanShoot(false);
    if (PlayerBulletCache) PlayerBulletCache->setcanShoot(false);
    if (EnemyCache_) {
        EnemyCache_->clearnAllEnemy();
        EnemyCache_->setCurrentLevelEnd(true);
    }
    if (BulletCache_) BulletCache_->cleanUpAllBullet();
    NotificationCenter::instance().postNotification(kLevelPassedNotification, this);
    // A craft lost before the boss went down is offered its revive first; the level's end
    // follows the revive.
    enterPhase(lost ? BattlePhase::GameOverDueLevelWon : BattlePhase::LevelWon, "the level's end");
}

void PlayingScene::gameOver() {
    NotificationCenter::instance().postNotification(kGameOverNotification, this);
    if (!Player_) return;
    switch (phase_) {
        case BattlePhase::BossDown:
            enterPhase(BattlePhase::BossDownAfterLoss, "the craft is lost as the boss goes down");
            return;
        case BattlePhase::LevelWon:
            // The level's panel, when it comes, sees the lost craft.
            enterPhase(BattlePhase::GameOverDueLevelWon, "the craft is lost, the level won");
            return;
        default:
            enterPhase(BattlePhase::GameOverDue, "the craft is lost");
            return;
    }
}

void PlayingScene::levelPanelDue() {
    if (phase_ != BattlePhase::LevelWon && phase_ != BattlePhase::GameOverDueLevelWon) return;
    // "Next Level" needs a craft: a lost one is offered the revive first. The last level's
    // panel ends the game and needs none.
    if (!isLastLevel() && craftOutOfLives())
        enterPhase(BattlePhase::GameOverPanelLevelWon, "a lost craft is offered its revive first");
    else
        enterPhase(BattlePhase::LevelPanel, "the level's panel");
}

void PlayingScene::gameOverPanelDue() {
    // The boss went down in this very frame: its level ends first.
    if (phase_ == BattlePhase::BossDownAfterLoss) endCurrentLevel();
    if (phase_ == BattlePhase::GameOverDue)
        enterPhase(BattlePhase::GameOverPanel, "the game-over panel");
    else if (phase_ == BattlePhase::GameOverDueLevelWon)
        enterPhase(BattlePhase::GameOverPanelLevelWon, "the game-over panel");
}

void PlayingScene::flyNextLevel() {
    if (phase_ != BattlePhase::LevelPanel || isLastLevel()) return;
    if (craftOutOfLives()) {  // cannot happen from the panels; never fly on without a craft
        enterPhase(BattlePhase::GameOverPanelLevelWon, "no craft to fly on");
        return;
    }
    Level += 1;
    enterPhase(BattlePhase::Flying, "the next level");
    startNextLevel();
}

bool PlayingScene::revive() {
    if (phase_ != BattlePhase::GameOverPanel && phase_ != BattlePhase::GameOverPanelLevelWon) return false;
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    if (profile->gems < kReliveGems) return false;
    profile->gems -= kReliveGems;
    profile->life += 1;
    profile->SaveUserAppInfo();
    drawPlayerlife(profile->life);
    if (Player_) {
        Player_->stopAllActions();  // what was left of the explosion
        Player_->setPlayerLife(profile->life);
        Player_->spawn();
    }
    if (phase_ == BattlePhase::GameOverPanelLevelWon)
        enterPhase(BattlePhase::LevelPanel, "revived: the won level's panel");
    else
        enterPhase(BattlePhase::Resuming, "revived");
    return true;
}

void PlayingScene::leave(const char* reason) {
    if (!enterPhase(BattlePhase::Leaving, reason)) return;
    // A practice was chosen on the level screen (or the command line): it goes back there.
    if (practice_)
        SceneManager::goLevles();
    else
        SceneManager::goCharacter();
    reset();  // last: the battle may be gone after it
}

void PlayingScene::fileScore() {
    if (scoreFiled_ || practice_) return;
    scoreFiled_ = true;
    UserScores* record = UserScores::create();
    record->setNanDu(playedSeries_);
    record->setiScores(PlayerPoint);
    MyDateabase::inserScores(record);
}

void PlayingScene::setPoint(int points) {
    PlayerPoint += points;
    if (m_HudLayer) m_HudLayer->resetPoint(livesLost(), damagedEnemyCount, PlayerPoint);
}

void PlayingScene::setDamageEnemyCount() {
    ++damagedEnemyCount;
}

void PlayingScene::addAttackCount(int n) {
    QoUserAppInfo::ShareUserAppInfo()->pickUpTools(QoUserAppInfo::Tool::WeaponBoost, n);
    if (m_HudLayer) m_HudLayer->updateTool();
}

void PlayingScene::addNukeCount(int n) {
    QoUserAppInfo::ShareUserAppInfo()->pickUpTools(QoUserAppInfo::Tool::Nuke, n);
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

void PlayingScene::showWeaponPowerUp() {
    if (m_HudLayer) m_HudLayer->showResetWeapon();
}

// A bomb leaves the stock only when it goes off: one refused within the 0.9 s of the last
// keeps its place, and an empty stock sets nothing off.
bool PlayingScene::shootNuke() {
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    if (profile->nukeCount < 1 || !PlayNukeEffect()) return false;
    AudioManager::playEffectMusic("ef_bomb");
    profile->nukeCount -= 1;
    profile->SaveUserAppInfo();
    if (m_HudLayer) m_HudLayer->updateTool();
    return true;
}

bool PlayingScene::PlayNukeEffect() {
    if (!NukeEffect || NukeEffect->getisInBombing()) return false;
    NukeEffect->runNukeEffectAction();
    return true;
}

void PlayingScene::shootAddWeapon() {
    if (Player_) Player_->setTemporityAddWeapon();
}

void PlayingScene::pauseGame() {
    if (m_HudLayer) m_HudLayer->pauseGame(nullptr);
}

void PlayingScene::controlPressed(ControlCommand command) {
    if (!m_HudLayer || hasPopUp()) {
        BaseScene::controlPressed(command);
        return;
    }
    const bool flying = phase_ == BattlePhase::Flying;
    auto tap = [flying](ToolIcon* tool) {
        if (flying && tool && tool->getisClickable()) tool->excuteFunc();
    };
    switch (command) {
        case ControlCommand::Pause:
            if (flying)
                m_HudLayer->pauseGame(nullptr);
            else if (phase_ == BattlePhase::Paused)
                m_HudLayer->resumeGameTimer(nullptr);
            break;
        case ControlCommand::Bomb:
            tap(m_HudLayer->getnukeSprite());
            break;
        case ControlCommand::Shield:
            tap(m_HudLayer->getshieldSprite());
            break;
        case ControlCommand::Magnet:
            tap(m_HudLayer->getmagnetSprite());
            break;
        case ControlCommand::Boost:
            tap(m_HudLayer->getaddSprite());
            break;
        default:
            // Only a panel has buttons to work; until one shows, the directions just steer.
            if (battleStandsStill(phase_)) BaseScene::controlPressed(command);
            break;
    }
}

void PlayingScene::showWarning() {
    Log::info("the boss is coming");
    if (m_HudLayer) m_HudLayer->showWarning();
}

void PlayingScene::spawnArticleAt(Vec2 point, int kind, int count) {
    if (DropArticleCache_)
        DropArticleCache_->spawnArticleAt(point, kind, count);
    else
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
