#pragma once
#include "engine/scene/Layer.h"

namespace engine {
class Label;
}  // namespace engine
class BaseProgress;

// The screen between the menus and a battle: the battle's atlases load one per tick (every
// 0.2 s) while the bar and the percentage fill and a tip is shown; when all are in, the battle
// of the profile's level is built, faded over to, and the menu scene is let go. It lasts at
// least 1.4 s however fast the atlases load, and starts its battle once.
class LoadGameLayer : public engine::ColorLayer {
public:
    static LoadGameLayer* create();
    // The next battle this screen starts is a boss practice (the level screen's practice
    // entry asks for one); the one after it is an ordinary battle again.
    static void practiceNextBattle();
    static bool nextBattleIsPractice();
    bool init() override;
    void onEnter() override;

    float gethaveload() const { return haveload; }
    void sethaveload(float steps) { haveload = steps; }
    float getnowload() const { return nowload; }
    void setnowload(float steps) { nowload = steps; }
    BaseProgress* getproc() const { return proc; }
    void setproc(BaseProgress* bar) { proc = bar; }
    engine::Label* getprogressText() const { return progressText; }
    void setprogressText(engine::Label* label) { progressText = label; }

    // One loading step: the next of the battle's atlases into the sprite-frame cache.
    void loadSource();
    // The 0.2 s tick: shows what has loaded and loads the next, or starts the battle.
    void updateUI(float dt);

protected:
    friend struct engine::Construct;
    LoadGameLayer() = default;

private:
    void startBattle();

    float haveload = 0;                     // steps shown on screen, 0 to 6
    float nowload = 0;                      // steps done, 0 to 6
    BaseProgress* proc = nullptr;           // child
    engine::Label* progressText = nullptr;  // child
    bool ticking_ = false;
    bool battleStarted_ = false;
};
