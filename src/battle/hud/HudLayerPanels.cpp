// The head-up display's panels: pause and resume, the level's end, game over and the
// revive, the next level and the ways out of the battle with the score book entry.
#include "battle/hud/HudLayer.h"

#include <algorithm>

#include "battle/PlayingScene.h"
#include "battle/craft/Player.h"
#include "battle/hud/ResumeTimer.h"
#include "battle/hud/ToolIcon.h"
#include "data/DataHandle.h"
#include "data/MyDateabase.h"
#include "data/QoUserAppInfo.h"
#include "data/UserScores.h"
#include "frame/LangText.h"
#include "frame/SceneManager.h"
#include "kit/GameBox.h"

using namespace engine;

namespace {

constexpr const char* kResumeKey = "resumeGame";
constexpr const char* kLevelEndKey = "showLevelEndPanel";
constexpr const char* kGameOverKey = "showGameOverPanel";
// The last series that unlocks another.
constexpr int kLastUnlockingSeries = 1;

}  // namespace

HudLayer::Figures HudLayer::currentFigures() const {
    Figures figures;
    if (PlayingScene* battle = PlayingScene::current()) {
        if (Player* craft = battle->getPlayer())
            figures.livesLost = craft->GetLifeMax() - craft->GetLifeCount();
        figures.enemiesDestroyed = battle->getdamagedEnemyCount();
        figures.points = battle->getPlayerPoint();
    }
    return figures;
}

// ---- pause and resume ----

void HudLayer::pauseGame(Ref*) {
    SceneManager::fnShowAdView();
    setButtonsClickable(false);
    // Leaving the game during the count must not let the battle go on unseen.
    if (isScheduled(kResumeKey)) {
        cancelResumeCountdown();
        showGameBox(pauseSprite);
        return;
    }
    if ((pauseSprite && pauseSprite->isVisible()) || isPaused) return;
    isPaused = true;
    showGameBox(pauseSprite);
}

void HudLayer::showGameBox(GameBox* panel) {
    SceneManager::fnShowAdView();
    if (panel) panel->setVisible(true);
    freezeBattle();
}

void HudLayer::resumeGameTimer(Ref*) {
    if (!pauseSprite || !pauseSprite->isVisible()) return;
    SceneManager::fnHideAdView();
    pauseSprite->setVisible(false);
    startResumeCountdown();
}

void HudLayer::startResumeCountdown() {
    cancelResumeCountdown();
    if (ResumeTimer* count = ResumeTimer::create()) addChild(count, 0, kResumeTimerTag);
    scheduleOnce(
        kResumeKey, [this](float) { resumeGame(); }, kResumeDelay);
}

void HudLayer::cancelResumeCountdown() {
    unschedule(kResumeKey);
    removeChildByTag(kResumeTimerTag);
}

void HudLayer::resumeGame() {
    setButtonsClickable(true);
    isPaused = false;
    thawBattle();
}

// ---- the level's end ----

bool HudLayer::isLastLevel() const {
    PlayingScene* battle = PlayingScene::current();
    const int levels = static_cast<int>(DataHandle::SharedDataHandle()->getLevlesArray(playedSeries).size());
    return !battle || battle->getLevel() >= levels - 1;
}

bool HudLayer::craftOutOfLives() const {
    PlayingScene* battle = PlayingScene::current();
    Player* craft = battle ? battle->getPlayer() : nullptr;
    return !craft || craft->GetLifeCount() <= 0;
}

// A won level unlocks the next one of the series it was played in, if that is the highest
// series unlocked, and never locks one again; the last level of the highest series unlocks
// the next series. Replaying an older series moves nothing but the level to play.
void HudLayer::advanceProfile() {
    PlayingScene* battle = PlayingScene::current();
    if (!battle) return;
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    const int L = battle->getLevel();
    if (!isLastLevel()) {
        if (playedSeries == profile->Series) profile->level = std::max(profile->level, L + 1);
        if (playedSeries == profile->nowSeries) profile->nowlevel = L + 1;
    } else if (playedSeries == profile->Series && profile->Series == profile->nowSeries &&
               profile->Series <= kLastUnlockingSeries) {
        profile->Series += 1;
        profile->nowSeries = profile->Series;
        profile->level = 0;
        profile->nowlevel = 0;
    }
    profile->SaveUserAppInfo();
}

void HudLayer::drawCurrentGameEndwithPlayerLife(int, int, int) {
    if (levelOver) return;
    levelOver = true;
    setButtonsClickable(false);
    advanceProfile();
    // A craft lost before the boss went down is offered its revive first; the level's end
    // follows the revive.
    if (gameOverDue) return;
    isPaused = true;
    scheduleOnce(
        kLevelEndKey, [this](float) { showLevelEndPanel(); }, kLevelEndDelay);
}

// The figures are those of this moment: what was collected after the boss went down counts.
void HudLayer::showLevelEndPanel() {
    const bool last = isLastLevel();
    // A level won by a lost craft: the revive first, since "Next Level" needs a craft.
    if (!last && craftOutOfLives()) {
        showGameOverPanel();
        return;
    }
    GameBox* panel = last ? gamePassSprite : passCurrentLevelSprite;
    Figures figures = currentFigures();
    if (panel) panel->setData(figures.livesLost, figures.enemiesDestroyed, figures.points);
    showGameBox(panel);
}

void HudLayer::nextGame(Ref*) {
    PlayingScene* battle = PlayingScene::current();
    if (!battle || !passCurrentLevelSprite || !passCurrentLevelSprite->isVisible()) return;
    if (craftOutOfLives()) {  // cannot happen from the panels above; never fly on without a craft
        passCurrentLevelSprite->setVisible(false);
        showGameOverPanel();
        return;
    }
    SceneManager::fnHideAdView();
    for (GameBox* panel : {passCurrentLevelSprite, gamePassSprite, gameOverSprite})
        if (panel) panel->setVisible(false);
    setButtonsClickable(true);
    battle->setLevel(battle->getLevel() + 1);
    thawBattle();
    if (addSprite) addSprite->startTimer();
    unscheduleAllCallbacks();
    isPaused = false;
    levelOver = false;
    battle->startNextLevel();
}

// ---- game over and the revive ----

void HudLayer::GameOverwithPlayerLife(int, int, int) {
    if (gameOverDue) return;
    gameOverDue = true;
    setButtonsClickable(false);
    // The level's end is due already: its panel sees the lost craft.
    if (levelOver) return;
    isPaused = true;
    scheduleOnce(
        kGameOverKey, [this](float) { showGameOverPanel(); }, kGameOverDelay);
}

void HudLayer::showGameOverPanel() {
    Figures figures = currentFigures();
    if (gameOverSprite) gameOverSprite->setData(figures.livesLost, figures.enemiesDestroyed, figures.points);
    showGameBox(gameOverSprite);
}

void HudLayer::Relive(Ref*) {
    PlayingScene* battle = PlayingScene::current();
    if (!battle || !gameOverSprite || !gameOverSprite->isVisible()) return;
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    if (profile->gems < kReliveGems) {
        // The panel stays; the coin shop is offered where it is open.
        SceneManager::showTips(LangText::LocalString("Need More Gems!"));
        if (profile->status) SceneManager::showCoins();
        return;
    }
    profile->gems -= kReliveGems;
    profile->life += 1;
    profile->SaveUserAppInfo();
    gameOverSprite->setVisible(false);
    gameOverDue = false;
    battle->drawPlayerlife(profile->life);
    if (Player* craft = battle->getPlayer()) {
        craft->stopAllActions();  // what was left of the explosion
        craft->setPlayerLife(profile->life);
        craft->spawn();
    }
    if (levelOver) {
        showLevelEndPanel();
        return;
    }
    startResumeCountdown();
}

// ---- leaving the battle ----

void HudLayer::backToMainMenu(Ref*) {
    if ((gameOverSprite && gameOverSprite->isVisible()) || (gamePassSprite && gamePassSprite->isVisible()) ||
        (passCurrentLevelSprite && passCurrentLevelSprite->isVisible()))
        leaveBattle();
}

void HudLayer::restartGame(Ref*) {
    if (pauseSprite && pauseSprite->isVisible()) leaveBattle();
}

void HudLayer::leaveBattle() {
    saveDateForPaiHangBang();
    // Nothing of the display may fire into the battle once it is let go.
    cleanup();
    SceneManager::goCharacter();
    PlayingScene::reset();
}

void HudLayer::PaiHangBang(Ref*) {
    if (!gamePassSprite || !gamePassSprite->isVisible()) return;
    saveDateForPaiHangBang();
    SceneManager::showRecord();
}

void HudLayer::saveDateForPaiHangBang() {
    PlayingScene* battle = PlayingScene::current();
    if (!battle) return;
    HudLayer* hud = battle->getm_HudLayer();
    int series = QoUserAppInfo::ShareUserAppInfo()->nowSeries;
    if (hud) {
        if (hud->scoreSaved) return;
        hud->scoreSaved = true;
        series = hud->playedSeries;
    }
    UserScores* record = UserScores::create();
    record->setNanDu(series);
    record->setiScores(battle->getPlayerPoint());
    MyDateabase::inserScores(record);
}
