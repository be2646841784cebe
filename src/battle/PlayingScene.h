#pragma once
#include "battle/BattlePhase.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "frame/BaseScene.h"

class BulletCache;
class DropArticleCache;
class EnemyCache;
class HudLayer;
class LevelController;
class NukeBullet;
class Player;

// The scene a battle is played in, and its hub: it builds the actor layer (background,
// pickups, enemies, the craft, both bullet pools, the bomb, the level script) and the
// head-up display over it, hands them to every actor through its accessors, keeps the
// battle's score and kill count, starts and ends levels and ends the game. One exists at a
// time, from the loading screen until the battle is left (reset()).
//
// The battle owns its phase (BattlePhase): every step from one to the next goes through
// enterPhase(), and the display shows what the phase asks for. The score is paid in coins
// as the battle ends (the level's end, the game over, the way out), each point once: a
// revive's later points are paid at the next end.
class PlayingScene : public BaseScene {
public:
    // What a revive costs.
    static constexpr int kReliveGems = 10;

    // The battle, made on first use (the loading screen does that).
    static PlayingScene* SharedPlayingScene();
    // The battle if there is one, never making one: what actors and call-backs use, so that
    // nothing that fires after reset() brings an empty battle back.
    static PlayingScene* current();
    // Tears the battle down: stops everything in it and lets it go. It writes nothing: what
    // the battle earned was paid as it ended.
    static void reset();

    bool init() override;
    void onEnter() override;

    virtual HudLayer* getm_HudLayer() { return m_HudLayer; }
    virtual void setm_HudLayer(HudLayer* hud) { m_HudLayer = hud; }
    virtual engine::Layer* getPlayerLayer() { return PlayerLayer; }
    virtual void setPlayerLayer(engine::Layer* layer) { PlayerLayer = layer; }
    virtual Player* getPlayer() { return Player_; }
    virtual void setPlayer(Player* craft) { Player_ = craft; }
    virtual BulletCache* getBulletCache() { return BulletCache_; }
    virtual void setBulletCache(BulletCache* pool) { BulletCache_ = pool; }
    virtual EnemyCache* getEnemyCache() { return EnemyCache_; }
    virtual void setEnemyCache(EnemyCache* pool) { EnemyCache_ = pool; }
    virtual LevelController* getLevelController() { return LevelController_; }
    virtual void setLevelController(LevelController* script) { LevelController_ = script; }
    virtual BulletCache* getPlayerBulletCache() { return PlayerBulletCache; }
    virtual void setPlayerBulletCache(BulletCache* pool) { PlayerBulletCache = pool; }
    virtual DropArticleCache* getDropArticleCache() { return DropArticleCache_; }
    virtual void setDropArticleCache(DropArticleCache* pool) { DropArticleCache_ = pool; }
    virtual NukeBullet* getNukeEffect() { return NukeEffect; }
    virtual void setNukeEffect(NukeBullet* bomb) { NukeEffect = bomb; }
    virtual int getPlayerPoint() { return PlayerPoint; }
    virtual void setPlayerPoint(int points) { PlayerPoint = points; }
    virtual int getPlayerType() { return PlayerType; }
    virtual void setPlayerType(int craft) { PlayerType = craft; }
    virtual int getLevel() { return Level; }
    // The series the battle is fought in (the profile's when it began): its score is filed there.
    int playedSeries() const { return playedSeries_; }
    virtual void setLevel(int level) { Level = level; }

    // Sets the battle up and starts the level; kBattleBeginsNotification goes out first,
    // with the battle as its object.
    void startGameWithLevel(int level);
    // Boss practice: the level's boss phase begins at once and the boss comes without the
    // script's wait; the battle pays no coins, unlocks nothing and files no score, and its
    // way out leads back to the level screen. Set before startGameWithLevel().
    void setPractice(bool practice) { practice_ = practice; }
    bool isPractice() const { return practice_; }
    void startNextLevel();
    // A boss has died: the level ends (once) when the frame's steps are done. From this call
    // until the next level starts the level is won, and the craft can no longer be lost.
    void currentLevelOver();
    bool isLevelWon() const { return isLevelWonPhase(phase_); }
    // The craft has no lives left.
    void gameOver();

    // ---- the phase ----
    BattlePhase phase() const { return phase_; }
    // Moves the battle to `next` and shows it, unless `next` cannot follow the phase it is
    // in: then nothing changes and the answer is false. Each step is logged at debug level
    // with its reason.
    bool enterPhase(BattlePhase next, const char* reason);
    // The display's delays are over: the won level's panel (or, for a lost craft, the revive
    // first), and the game-over panel.
    void levelPanelDue();
    void gameOverPanelDue();
    // The player's choices on the panels. Each acts only in the phase it belongs to.
    void flyNextLevel();
    // Ten gems (kReliveGems) for the craft back with one more life, saved at once; false
    // when the profile holds fewer.
    bool revive();
    // Back to the craft screen: the score book entry, the coins still due, and the battle
    // let go.
    void leave(const char* reason);
    // Files the battle's score in the score book under the series it was played in; once a
    // battle, however many ways out the player tries.
    void fileScore();
    // The level being played is the last of the series played; a practice's one level is
    // always its last.
    bool isLastLevel() const;
    void setPoint(int points);
    void setDamageEnemyCount();
    int getdamagedEnemyCount() const { return damagedEnemyCount; }
    // The coins this battle's score has paid into the profile so far, and those it has
    // earned beyond them (paid at the battle's next end).
    int coinsPaid() const { return coinsPaid_; }
    int coinsDue() const;
    void addAttackCount(int n);
    void addNukeCount(int n);
    void drawPlayerlife(int lives);
    // What the craft tells the display goes through the battle: the health bar's fraction,
    // and the weapon boost's gauge emptied when a life is lost.
    void showPlayerHealth(float fraction);
    void showWeaponReset();
    // A weapon pickup of the kind in use: the display's notice of the stronger weapon.
    void showWeaponPowerUp();
    // The bomb tool: sets the bomb off (with its sound) and takes it from the profile's
    // stock, unless the stock is empty or a bomb is still going off. True when it went off.
    bool shootNuke();
    void shootAddWeapon();
    // Sets the bomb off unless there is none or it is still going off; true when it did.
    bool PlayNukeEffect();
    void loadBackground(int level);
    void pauseGame();
    // The boss is coming: the level script's warning, shown by the head-up display.
    void showWarning();
    // Drops pickups at a point through the pickup pool.
    void spawnArticleAt(engine::Vec2 point, int kind, int count);

    // A dialog over the battle: the HUD's exit hook runs when the first one opens (menu
    // music, no background pause), its enter hook when the last one closes.
    void showPopLayer(engine::Node* node) override;
    void hidePopLayer() override;
    // In flight the keys and pads fire the tools (as a tap on their buttons does) and pause;
    // P or Start on the pause panel resumes. A panel or a dialog over the battle is worked by
    // the focus, like any screen; without one the directions only steer.
    void controlPressed(ControlCommand command) override;

    bool magnetActive = false;

    // The battle atlases, loaded in this order at the start and dropped at the end.
    static const char* const kBattleAtlases[6];

protected:
    PlayingScene() = default;

private:
    int livesLost();
    void endCurrentLevel();
    bool craftOutOfLives() const;
    int levelsInPlayedSeries() const;
    // What the battle itself does as a phase begins: the level's end and the payments.
    void onPhaseEntered(BattlePhase from, BattlePhase to);
    void payCoinsDue();

    int damagedEnemyCount = 0;
    BattlePhase phase_ = BattlePhase::Flying;
    int playedSeries_ = 0;     // the profile's series when the battle began
    int coinsPaid_ = 0;        // the coins this battle's score has been paid so far
    bool scoreFiled_ = false;  // the battle is in the score book
    bool practice_ = false;    // a boss practice: nothing of it is paid or filed
    HudLayer* m_HudLayer = nullptr;
    engine::Layer* PlayerLayer = nullptr;
    Player* Player_ = nullptr;
    BulletCache* BulletCache_ = nullptr;
    EnemyCache* EnemyCache_ = nullptr;
    LevelController* LevelController_ = nullptr;
    BulletCache* PlayerBulletCache = nullptr;
    DropArticleCache* DropArticleCache_ = nullptr;
    NukeBullet* NukeEffect = nullptr;
    int PlayerPoint = 0;
    int PlayerType = 0;
    int Level = 0;
};
