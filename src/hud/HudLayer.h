#pragma once
#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/NumberLabel.h"

// The layer over the battle: the score, the lives left and the health, and the battle's
// pause. It shows the score and the lives; the tool buttons, the health bar widget and the
// pause, level-end and game-over panels are built with the HUD's own widgets.
class HudLayer : public engine::Layer {
public:
    static HudLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    // The score label shows `points`; the pause panel's statistics take all three.
    void resetPoint(int livesLost, int enemiesDestroyed, int points);
    void resetPayerHealthBar(float fraction);
    // One small picture of the craft for each life beyond the one in play.
    void drawPlayerLifeCount(int lives, const std::string& picturePrefix);
    void updateTool();
    void showWarning();
    void showResetWeapon();
    void resetAddWeaponSpritePercentage();
    void drawCurrentGameEndwithPlayerLife(int livesLost, int enemiesDestroyed, int points);
    void GameOverwithPlayerLife(int livesLost, int enemiesDestroyed, int points);
    // Freezes the battle (the actor layer's exit hook).
    void pauseGame(engine::Ref* sender);

    bool getisPaused() const { return isPaused; }
    float gethealthFraction() const { return healthFraction; }
    engine::NumberLabel* getpointLabel() { return pointLabel; }
    engine::Sprite* getplayerLifeSprite() { return playerLifeSprite; }

protected:
    friend struct engine::Construct;
    HudLayer() = default;

private:
    engine::Size winSize;
    bool isPaused = false;
    float healthFraction = 1;
    engine::NumberLabel* pointLabel = nullptr;
    engine::Sprite* playerLifeSprite = nullptr;
};
