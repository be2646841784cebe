// The head-up display's panels: each phase of the battle as it is entered (pause and resume,
// the level's end, game over and the revive, the next level, the way out), and the player's
// choices on them handed to the battle.
#include "battle/hud/HudLayer.h"

#include "battle/PlayingScene.h"
#include "battle/craft/Player.h"
#include "battle/hud/ResumeTimer.h"
#include "battle/hud/ToolIcon.h"
#include "data/QoUserAppInfo.h"
#include "frame/LangText.h"
#include "frame/SceneManager.h"
#include "kit/GameBox.h"

using namespace engine;

namespace {

constexpr const char* kResumeKey = "resumeGame";
constexpr const char* kLevelEndKey = "showLevelEndPanel";
constexpr const char* kGameOverKey = "showGameOverPanel";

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

bool HudLayer::getisPaused() const {
    PlayingScene* battle = PlayingScene::current();
    return battle && battle->phase() != BattlePhase::Flying;
}

bool HudLayer::isBattleFrozen() const {
    PlayingScene* battle = PlayingScene::current();
    return battle && battleStandsStill(battle->phase());
}

// ---- each phase as the battle enters it ----

void HudLayer::showPhase(BattlePhase from, BattlePhase to) {
    switch (to) {
        case BattlePhase::Flying:
            if (from == BattlePhase::LevelPanel) {
                SceneManager::fnHideAdView();
                for (GameBox* panel : {passCurrentLevelSprite, gamePassSprite, gameOverSprite})
                    if (panel) panel->setVisible(false);
            }
            if (from == BattlePhase::Resuming || from == BattlePhase::LevelPanel) {
                setButtonsClickable(true);
                thawBattle();
            }
            if (from == BattlePhase::LevelPanel) {
                if (addSprite) addSprite->startTimer();
                unscheduleAllCallbacks();
            }
            return;
        case BattlePhase::Paused:
            // Leaving the game during the count must not let the battle go on unseen.
            if (from == BattlePhase::Resuming) cancelResumeCountdown();
            showGameBox(pauseSprite);
            return;
        case BattlePhase::Resuming:
            if (from == BattlePhase::Paused) {
                SceneManager::fnHideAdView();
                if (pauseSprite) pauseSprite->setVisible(false);
            } else if (gameOverSprite) {
                gameOverSprite->setVisible(false);
            }
            startResumeCountdown();
            return;
        case BattlePhase::BossDown:
            return;
        case BattlePhase::BossDownAfterLoss:
        case BattlePhase::GameOverDue:
            // Only the craft's loss starts the game-over delay; the boss after it does not.
            if (from != BattlePhase::Flying && from != BattlePhase::BossDown) return;
            setButtonsClickable(false);
            scheduleOnce(
                kGameOverKey,
                [](float) {
                    if (PlayingScene* battle = PlayingScene::current()) battle->gameOverPanelDue();
                },
                kGameOverDelay);
            return;
        case BattlePhase::LevelWon:
            setButtonsClickable(false);
            scheduleOnce(
                kLevelEndKey,
                [](float) {
                    if (PlayingScene* battle = PlayingScene::current()) battle->levelPanelDue();
                },
                kLevelEndDelay);
            return;
        case BattlePhase::GameOverDueLevelWon:
            // One delay is running already: the game over's or the level's end's.
            setButtonsClickable(false);
            return;
        case BattlePhase::GameOverPanel:
        case BattlePhase::GameOverPanelLevelWon:
            if (passCurrentLevelSprite) passCurrentLevelSprite->setVisible(false);
            showPanelWithFigures(gameOverSprite);
            return;
        case BattlePhase::LevelPanel: {
            if (gameOverSprite) gameOverSprite->setVisible(false);
            PlayingScene* battle = PlayingScene::current();
            const bool last = !battle || battle->isLastLevel();
            showPanelWithFigures(last ? gamePassSprite : passCurrentLevelSprite);
            return;
        }
        case BattlePhase::Leaving:
            // Nothing of the display may fire into the battle once it is let go.
            cleanup();
            return;
    }
}

// The figures are those of this moment: what was collected after the boss went down counts.
void HudLayer::showPanelWithFigures(GameBox* panel) {
    Figures figures = currentFigures();
    if (panel) panel->setData(figures.livesLost, figures.enemiesDestroyed, figures.points);
    showGameBox(panel);
}

void HudLayer::showGameBox(GameBox* panel) {
    SceneManager::fnShowAdView();
    if (panel) panel->setVisible(true);
    freezeBattle();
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

// ---- the player's choices ----

// The pause button, the back key and the application leaving the foreground: a level in
// flight, or the resume count, pauses; any other phase keeps its own panel.
void HudLayer::pauseGame(Ref*) {
    SceneManager::fnShowAdView();
    setButtonsClickable(false);
    if (PlayingScene* battle = PlayingScene::current()) battle->enterPhase(BattlePhase::Paused, "the pause");
}

void HudLayer::resumeGameTimer(Ref*) {
    PlayingScene* battle = PlayingScene::current();
    if (!battle || !pauseSprite || !pauseSprite->isVisible()) return;
    battle->enterPhase(BattlePhase::Resuming, "the player resumes");
}

void HudLayer::resumeGame() {
    if (PlayingScene* battle = PlayingScene::current())
        battle->enterPhase(BattlePhase::Flying, "the count is over");
}

void HudLayer::nextGame(Ref*) {
    PlayingScene* battle = PlayingScene::current();
    if (!battle || !passCurrentLevelSprite || !passCurrentLevelSprite->isVisible()) return;
    battle->flyNextLevel();
}

void HudLayer::Relive(Ref*) {
    PlayingScene* battle = PlayingScene::current();
    if (!battle || !gameOverSprite || !gameOverSprite->isVisible()) return;
    if (battle->revive()) return;
    // Too few gems: the panel stays; the coin shop is offered where it is open.
    SceneManager::showTips(LangText::LocalString("Need More Gems!"));
    if (QoUserAppInfo::ShareUserAppInfo()->status) SceneManager::showCoins();
}

void HudLayer::backToMainMenu(Ref*) {
    PlayingScene* battle = PlayingScene::current();
    if (!battle) return;
    if ((gameOverSprite && gameOverSprite->isVisible()) || (gamePassSprite && gamePassSprite->isVisible()) ||
        (passCurrentLevelSprite && passCurrentLevelSprite->isVisible()))
        battle->leave("back from the end of the battle");
}

void HudLayer::restartGame(Ref*) {
    PlayingScene* battle = PlayingScene::current();
    if (battle && pauseSprite && pauseSprite->isVisible()) battle->leave("back from the pause");
}

void HudLayer::PaiHangBang(Ref*) {
    PlayingScene* battle = PlayingScene::current();
    if (!battle || !gamePassSprite || !gamePassSprite->isVisible()) return;
    battle->fileScore();
    SceneManager::showRecord();
}
