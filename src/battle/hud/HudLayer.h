#pragma once
#include <string>

#include "battle/BattlePhase.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/NumberLabel.h"

class BaseProgress;
class ButtonItem;
class ButtonLayer;
class GameBox;
class TipIcon;
class ToolIcon;

// The layer over the battle: the score, the health bar and the lives left; the four tool
// buttons (shield, magnet, bomb, weapon boost) whose stocks live in the profile, and the
// pause button; the pause, level-pass, game-pass and game-over panels, the revive for gems,
// the score book entry and the way out of the battle.
//
// The battle owns its phase; the display shows each phase as the battle enters it
// (showPhase) and hands the player's choices on the panels back to the battle. A panel
// freezes the actor layer (its exit hook) and holds the display's own timers (the tools'
// cooldowns, which are also how long a paid shield or magnet lasts, and the weapon notice);
// resuming counts 3-2-1 first.
class HudLayer : public engine::Layer {
public:
    // Children that tests and the panels find by tag.
    static constexpr int kResumeTimerTag = 40;
    static constexpr int kWarningTag = 41;
    static constexpr int kPanelMenuTag = 50;
    static constexpr int kLeftButtonTag = 1;
    static constexpr int kRightButtonTag = 2;
    // The player's gems on the game-over panel, beside what the revive costs.
    static constexpr int kGemsCounterTag = 51;
    // The tools' heights in their column.
    static constexpr float kShieldY = 300, kMagnetY = 250, kNukeY = 200, kAddWeaponY = 150;
    // From the level's end (or the craft's loss) to its panel, and the resume count.
    static constexpr float kLevelEndDelay = 10, kGameOverDelay = 3, kResumeDelay = 3;

    static HudLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    // ---- what the battle tells the display ----
    // The score label shows `points`; the pause panel's figures take all three.
    void resetPoint(int livesLost, int enemiesDestroyed, int points);
    void resetPayerHealthBar(float fraction);
    // One small picture of the craft for each life beyond the one in play.
    void drawPlayerLifeCount(int lives, const std::string& picturePrefix);
    // Each tool shows its stock in the profile.
    void updateTool();
    // The banner before a boss.
    void showWarning();
    // The stronger weapon of a pickup: the notice and its countdown.
    void showResetWeapon();
    // The craft was lost: the weapon boost cools down.
    void resetAddWeaponSpritePercentage();
    // The battle has moved from one phase to the next: the panels, the delays before them
    // (10 s after the level's end, 3 s after the craft's loss), the resume count and the
    // buttons follow. A panel shows the figures of its moment.
    void showPhase(BattlePhase from, BattlePhase to);

    // ---- buttons and panels ----
    // The pause button, the back key and the application leaving the foreground. During the
    // resume count it stops the count and shows the pause panel again.
    void pauseGame(engine::Ref* sender);
    void playerClickShield(engine::Ref* sender);
    void playerClickMagnet(engine::Ref* sender);
    void playerClickNuke(engine::Ref* sender);
    void playerClickAddWeapon(engine::Ref* sender);
    // Each panel call-back acts only while its panel is shown, so a second tap is harmless.
    void Relive(engine::Ref* sender);
    void backToMainMenu(engine::Ref* sender);
    void restartGame(engine::Ref* sender);
    void PaiHangBang(engine::Ref* sender);
    void nextGame(engine::Ref* sender);
    void resumeGameTimer(engine::Ref* sender);
    void resumeGame();
    void showGameBox(GameBox* panel);

    // Anything but a level in flight: the tools and the pause wait.
    bool getisPaused() const;
    // The actor layer is frozen under a panel or the resume count.
    bool isBattleFrozen() const;

    virtual ToolIcon* getnukeSprite() { return nukeSprite; }
    virtual void setnukeSprite(ToolIcon* icon) { nukeSprite = icon; }
    virtual ToolIcon* getshieldSprite() { return shieldSprite; }
    virtual void setshieldSprite(ToolIcon* icon) { shieldSprite = icon; }
    virtual ToolIcon* getmagnetSprite() { return magnetSprite; }
    virtual void setmagnetSprite(ToolIcon* icon) { magnetSprite = icon; }
    virtual ToolIcon* getaddSprite() { return addSprite; }
    virtual void setaddSprite(ToolIcon* icon) { addSprite = icon; }
    virtual TipIcon* getweaponSprite() { return weaponSprite; }
    virtual void setweaponSprite(TipIcon* icon) { weaponSprite = icon; }
    virtual engine::NumberLabel* getpointLabel() { return pointLabel; }
    virtual void setpointLabel(engine::NumberLabel* label) { pointLabel = label; }
    virtual ButtonItem* getpauseMenuxxx() { return pauseMenuxxx; }
    virtual void setpauseMenuxxx(ButtonItem* button) { pauseMenuxxx = button; }
    virtual BaseProgress* getbloodProgress() { return bloodProgress; }
    virtual void setbloodProgress(BaseProgress* bar) { bloodProgress = bar; }
    virtual engine::Sprite* getplayerLifeSprite() { return playerLifeSprite; }
    virtual void setplayerLifeSprite(engine::Sprite* sprite) { playerLifeSprite = sprite; }
    virtual GameBox* getpauseSprite() { return pauseSprite; }
    virtual void setpauseSprite(GameBox* panel) { pauseSprite = panel; }
    virtual GameBox* getpassCurrentLevelSprite() { return passCurrentLevelSprite; }
    virtual void setpassCurrentLevelSprite(GameBox* panel) { passCurrentLevelSprite = panel; }
    virtual GameBox* getgameOverSprite() { return gameOverSprite; }
    virtual void setgameOverSprite(GameBox* panel) { gameOverSprite = panel; }
    virtual GameBox* getgamePassSprite() { return gamePassSprite; }
    virtual void setgamePassSprite(GameBox* panel) { gamePassSprite = panel; }

protected:
    friend struct engine::Construct;
    HudLayer() = default;

private:
    // Set-up in parts.
    void addTools();
    void addStatusBar();
    void addPanels();
    GameBox* addPanel(const char* titleKey);

    // The battle's three figures as they stand now.
    struct Figures {
        int livesLost = 0, enemiesDestroyed = 0, points = 0;
    };
    Figures currentFigures() const;
    void setButtonsClickable(bool clickable);
    // The actor layer's exit hook and the display's own timers, and back.
    void freezeBattle();
    void thawBattle();
    void holdOwnTimers(bool hold);
    void startResumeCountdown();
    void cancelResumeCountdown();
    void showPanelWithFigures(GameBox* panel);
    // A tool's tap: false when it must not act (paused, cooling, or empty: then the pause
    // panel and the store instead).
    bool toolCanAct(ToolIcon* icon, int stock);
    void spendTool(ToolIcon* icon, int& stock);

    engine::Size winSize;
    ButtonLayer* buttonLayer = nullptr;
    ToolIcon* nukeSprite = nullptr;
    ToolIcon* shieldSprite = nullptr;
    ToolIcon* magnetSprite = nullptr;
    ToolIcon* addSprite = nullptr;
    TipIcon* weaponSprite = nullptr;
    engine::NumberLabel* pointLabel = nullptr;
    ButtonItem* pauseMenuxxx = nullptr;
    BaseProgress* bloodProgress = nullptr;
    engine::Sprite* playerLifeSprite = nullptr;
    GameBox* pauseSprite = nullptr;
    GameBox* passCurrentLevelSprite = nullptr;
    GameBox* gameOverSprite = nullptr;
    GameBox* gamePassSprite = nullptr;
};
