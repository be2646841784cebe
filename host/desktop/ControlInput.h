#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>

#include "frame/PlayerControls.h"
#include "host/desktop/ControlBindings.h"

namespace host {

// The keyboard and the pads as the game hears them: each key or button is looked up in the
// bindings; a press of an action goes to the game at once (the back and menu keys to the
// director, the rest to the game's PlayerControls), and what is held (the directions, Slow,
// the left stick) becomes the steer handed over before every frame. The window's events and
// a script's key, pad and axis lines both come here, so a script drives exactly what a player
// would.
//
// The left stick also works the menus as the d-pad does: pushed past its dead zone it presses
// the direction it leans most, once, and then again and again while held, like a key's
// auto-repeat; back inside the dead zone it is ready for the next push. The repeat counts the
// game's frames, not the wall clock, so a replay repeats exactly as the recording did (and a
// game standing still in the background repeats nothing).
class ControlInput {
public:
    // The stick's repeat, in frames at 60 a second: 0.4 s before the first, then every 0.15 s.
    static constexpr uint64_t kStickRepeatDelay = 24;
    static constexpr uint64_t kStickRepeatEvery = 9;

    explicit ControlInput(ControlBindings bindings = ControlBindings::defaults());

    // New bindings take effect at once: what is held now is held as they bind it. The watcher
    // hears each change (a recording keeps it); an empty function stops watching.
    void setBindings(ControlBindings bindings);
    const ControlBindings& bindings() const { return bindings_; }
    void watchBindings(std::function<void(const ControlBindings&)> watcher) {
        bindingsWatcher_ = std::move(watcher);
    }

    // A key (SDL key code) or a pad button (SDL game controller button) goes down or up. A key
    // already down (the keyboard's repeat) or not down changes nothing.
    void key(int code, bool down);
    void button(int code, bool down);
    // A key or button that was already down when the recording being played began: it holds
    // what it is bound to (steers, slows) but presses nothing, since its press happened before.
    // Let go, it goes up as key() or button() would take it.
    void keyHeld(int code);
    void buttonHeld(int code);
    // The next key that goes down goes to `heard` (its SDL key code) and nowhere else, not even
    // when it is let go: the controls screen catches a key to bind this way. A recording still
    // hears it, so a replay catches it again. An empty function stops listening.
    void listenForKey(std::function<void(int code)> heard) { keyListener_ = std::move(heard); }
    // The left stick: axis 0 across, 1 along (SDL's), each -1 to 1, down positive.
    void axis(int which, float value);
    // The last pad was unplugged: whatever it held is let go.
    void releasePad();

    // The way the craft is steered now: the held directions, plus the stick beyond its dead
    // zone (rescaled so that just past it is slow); at most 1 long, up positive.
    engine::Vec2 steer() const;
    bool precise() const { return held(Control::Slow); }
    // Hands steer(), precise() and the pointer's offset to the game, and presses the held
    // stick's direction again when its repeat is due; called once before every frame.
    void applySteer();

private:
    enum class Source { Keys, Pad };
    // `pressed`: a press that acts (not a key held from before).
    void change(Control control, Source source, bool down, bool pressed = true);
    void goDown(Source source, int code, bool pressed);
    bool held(Control control) const;
    // Counts the holds again from the keys and buttons down, pressing nothing.
    void recountHolds();
    // The direction the stick leans most beyond its dead zone, or none inside it.
    std::optional<ControlCommand> stickWay() const;
    void stickMoved();

    ControlBindings bindings_;
    std::function<void(int code)> keyListener_;
    std::function<void(const ControlBindings&)> bindingsWatcher_;
    std::set<int> keysDown_;
    std::set<int> buttonsDown_;
    // How many keys, and how many pad buttons, hold each control.
    std::array<int, kControlCount> keyHolds_{};
    std::array<int, kControlCount> padHolds_{};
    engine::Vec2 stick_;
    std::optional<ControlCommand> stickWay_;  // as last pressed; none inside the dead zone
    uint64_t stickRepeatAt_ = 0;              // the game's frame of the next repeat
};

}  // namespace host
