#pragma once
#include "battle/Base.h"
#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

// The screen-clearing bomb: one invisible actor in the middle of the screen for the whole
// battle. When it goes off it hits every enemy on the stage with 100 damage and wipes out
// every enemy bullet, once, at that moment, then shows its explosion for 0.9 s; until the
// explosion has ended it cannot go off again.
class NukeBullet : public Base {
public:
    static constexpr float kFrameDelay = 0.1f;
    static constexpr int kFrameCount = 9;  // "dl_pe_a_021.png" .. "dl_pe_a_029.png"

    static NukeBullet* create();
    bool init() override;

    virtual engine::Action* getnuke_EffectAction() { return nuke_EffectAction.get(); }
    virtual void setnuke_EffectAction(engine::Action* action) { nuke_EffectAction = action; }
    // From the moment the bomb is set off until its explosion ends.
    virtual bool getisInBombing() { return isInBombing; }
    virtual void setisInBombing(bool bombing) { isInBombing = bombing; }
    // The explosion is over: the bomb hides and may go off again.
    virtual void NukeEnd();
    // The blast: every enemy hit, every enemy bullet gone.
    virtual void NukeTakeDamage();
    // Sets the bomb off. It counts as going off from this call on, so a second request in
    // the same frame is refused like any other within the 0.9 s.
    virtual void runNukeEffectAction();

protected:
    friend struct engine::Construct;
    NukeBullet() = default;

private:
    engine::RefPtr<engine::Action> nuke_EffectAction;  // built once, run for every bomb
    bool isInBombing = false;
};
