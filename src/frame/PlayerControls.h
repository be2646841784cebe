#pragma once
#include <optional>

#include "engine/core/Geometry.h"

// What a key or a pad button asks of the game, whatever it is bound to.
enum class ControlCommand {
    Up,
    Down,
    Left,
    Right,
    Press,  // the focused button
    Pause,
    Bomb,
    Shield,
    Magnet,
    Boost,
};

// The player's input beside the finger: a steady steer for the craft and presses of the
// game's controls. The host fills it from the keyboard and the pads (and their scripts);
// the battle reads the steer in its own fixed step, so a run stays the same frame for frame.
//
// A press goes at once to the running scene (BaseScene::controlPressed), which decides what it
// means there: a tool or the pause in flight, the focus over the buttons elsewhere.
class PlayerControls {
public:
    static PlayerControls& shared();

    // The way to fly, each axis -1 to 1 and at most 1 long (a diagonal is not faster);
    // `precise` asks for the slow, careful speed. Held until the host changes it.
    void setSteer(engine::Vec2 direction, bool precise);
    engine::Vec2 steer() const { return steer_; }
    bool precise() const { return precise_; }

    // With a pointer offset the craft is held that far from the dragging pointer instead of
    // following the pointer's moves (design points; empty for the phone's relative drag).
    void setPointerOffset(std::optional<engine::Vec2> offset) { pointerOffset_ = offset; }
    std::optional<engine::Vec2> pointerOffset() const { return pointerOffset_; }

    void press(ControlCommand command);

private:
    engine::Vec2 steer_;
    bool precise_ = false;
    std::optional<engine::Vec2> pointerOffset_;
};
