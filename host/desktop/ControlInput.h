#pragma once
#include <array>
#include <set>

#include "host/desktop/ControlBindings.h"

namespace host {

// The keyboard and the pads as the game hears them: each key or button is looked up in the
// bindings; a press of an action goes to the game at once (the back and menu keys to the
// director, the rest to the game's PlayerControls), and what is held (the directions, Slow,
// the left stick) becomes the steer handed over before every frame. The window's events and
// a script's key, pad and axis lines both come here, so a script drives exactly what a player
// would.
class ControlInput {
public:
    explicit ControlInput(ControlBindings bindings = ControlBindings::defaults());

    void setBindings(ControlBindings bindings);
    const ControlBindings& bindings() const { return bindings_; }

    // A key (SDL key code) or a pad button (SDL game controller button) goes down or up. A key
    // already down (the keyboard's repeat) or not down changes nothing.
    void key(int code, bool down);
    void button(int code, bool down);
    // The left stick: axis 0 across, 1 along (SDL's), each -1 to 1, down positive.
    void axis(int which, float value);
    // The last pad was unplugged: whatever it held is let go.
    void releasePad();

    // The way the craft is steered now: the held directions, plus the stick beyond its dead
    // zone (rescaled so that just past it is slow); at most 1 long, up positive.
    engine::Vec2 steer() const;
    bool precise() const { return held(Control::Slow); }
    // Hands steer(), precise() and the pointer's offset to the game; called once before every
    // frame.
    void applySteer() const;

private:
    enum class Source { Keys, Pad };
    void change(Control control, Source source, bool down);
    bool held(Control control) const;

    ControlBindings bindings_;
    std::set<int> keysDown_;
    std::set<int> buttonsDown_;
    // How many keys, and how many pad buttons, hold each control.
    std::array<int, kControlCount> keyHolds_{};
    std::array<int, kControlCount> padHolds_{};
    engine::Vec2 stick_;
};

}  // namespace host
