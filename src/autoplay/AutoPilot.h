#pragma once
#include <deque>
#include <functional>

#include "autoplay/BattleView.h"
#include "autoplay/CourseJudge.h"
#include "autoplay/PilotModel.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "frame/PlayerControls.h"

// Flies the craft without a player, for demonstrations and measurements: it holds one finger
// on the screen and moves it as a player would, keeping under the nearest enemy, slipping
// out of the way of enemy bullets and picking up what drops. With nothing on screen it
// sweeps from side to side. Each frame it looks a second ahead: it tries a few finger
// movements, follows every bullet it sees along its course, and takes the movement that
// stays clear longest, and among the clear ones the one that best serves where it wants to
// be. Decisions come from the positions a player sees (BattleView) and from its own seeded
// random source, so a seeded run flies the same way every time.
//
// A model other than the perfect one plays as a person: it acts on what it saw a reaction
// ago, looks less far ahead, its hand strays (drawn from the same source of its own, so the
// game's random stream is untouched), and it works the tool buttons: the bomb when bullets
// close in, the shield before a hit it cannot dodge, the magnet for pickups out of reach
// and the boost at a boss.
class AutoPilot : public engine::Node {
public:
    static AutoPilot* create(unsigned seed, const PilotModel& model = pilotModels().front());
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    // Where the pilot would like the craft to be, bullets aside.
    engine::Vec2 chooseTarget(const BattleView& view);
    // How far to move the finger this frame (points), bullets considered.
    engine::Vec2 chooseMove(const BattleView& view);
    engine::Vec2 fingerPosition() const { return finger_; }
    const PilotModel& model() const { return model_; }
    // The tools it has fired (presses that took: the stock went down).
    int toolsUsed() const { return toolsUsed_; }
    // What a press of a tool's control does, instead of handing it to the player's controls
    // at once: a benchmark wraps it to tell the game's answer to the press (the tool going
    // off) from the pilot's own thinking. The wrapper must still press the control.
    void setControlPress(std::function<void(ControlCommand)> press) { controlPress_ = std::move(press); }

    static constexpr int kTouchId = 7;  // a finger of its own, apart from the mouse's
    // How far the finger moves in one frame: a quick but human hand.
    static constexpr float kMaxStep = 5.f;
    // How far ahead the perfect pilot follows the bullets, in frames.
    static constexpr int kLookAhead = 60;
    // Bullets this near (points) close in on the craft...
    static constexpr float kCloseIn = 70.f;
    // ...and this many of them are worth a bomb.
    static constexpr int kBulletsForBomb = 5;
    // A hit the best course cannot put off beyond this many frames calls for the shield.
    static constexpr int kHitComing = 8;

private:
    friend struct engine::Construct;
    AutoPilot(unsigned seed, PilotModel model) : model_(std::move(model)), random_(seed) {}
    void lift();
    // What the pilot acts on: the threats and pickups as it saw them a reaction ago, the
    // craft where it is now (the hand knows where the finger is).
    const BattleView& seen(const BattleView& now);
    void useTools(const BattleView& seen, const BattleView& now);
    bool press(const BattleView::Tool& tool, ControlCommand command);

    PilotModel model_;
    engine::Random random_;
    std::deque<BattleView> pictures_;                   // the last views, the oldest first
    BattleView now_;                                    // this frame's view, refilled every frame
    std::function<void(ControlCommand)> controlPress_;  // none: PlayerControls at once
    // A course tried this frame: its place among the steps, and the best score it could reach.
    struct Course {
        size_t order;
        float bestItCouldScore;
    };
    // Kept from frame to frame only so that a frame allocates nothing.
    CourseJudge judge_;
    std::vector<Threat> threats_;
    std::vector<engine::Vec2> steps_;
    std::vector<Course> courses_;
    int lastClearFrames_ = 0;  // how long the chosen course stays clear
    int toolsUsed_ = 0;
    engine::Vec2 finger_;
    bool touching_ = false;
    float sweepPhase_ = 0;
    float sweepSpeed_ = 0;
};
