#pragma once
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
class PlayingScene : public BaseScene {
public:
    // The battle, made on first use (the loading screen does that).
    static PlayingScene* SharedPlayingScene();
    // The battle if there is one, never making one: what actors and call-backs use, so that
    // nothing that fires after reset() brings an empty battle back.
    static PlayingScene* current();
    // Ends the battle: stops everything in it, turns its score into coins, lets it go.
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
    virtual void setLevel(int level) { Level = level; }

    void startGameWithLevel(int level);
    void startNextLevel();
    // A boss has died: the level ends (once) when the frame's steps are done. From this call
    // until the next level starts the level is won, and the craft can no longer be lost.
    void currentLevelOver();
    bool isLevelWon() const { return levelEnding; }
    void gameOver();
    void setPoint(int points);
    void setDamageEnemyCount();
    int getdamagedEnemyCount() const { return damagedEnemyCount; }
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

    bool magnetActive = false;

    // The battle atlases, loaded in this order at the start and dropped at the end.
    static const char* const kBattleAtlases[6];

protected:
    PlayingScene() = default;

private:
    int livesLost();
    void endCurrentLevel();

    int damagedEnemyCount = 0;
    bool levelEnding = false;  // from a boss's death until the next level starts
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
