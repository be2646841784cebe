/*
 * Turns key, pad and stick events into commands, sent once as an input goes down, and a steering
 * vector worked out from what is held. The bindings map each code to its controls, and change
 * keeps the hold counts that held and steer read. Keys and pad are counted apart so that the pad
 * can be released alone. applySteer hands the state to the game and repeats the stick's direction,
 * so it has to be called regularly while the game runs.
 */
#include "host/desktop/ControlInput.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Director.h"
#include "frame/PlayerControls.h"
#include "host/desktop/InputTap.h"

namespace host {
namespace {

// The game's own command for a control that acts once per press, if it has one.
std::optional<ControlCommand> commandOf(Control control) {
    switch (control) {
        case Control::Up:
            return ControlCommand::Up;
        case Control::Down:
            return ControlCommand::Down;
        case Control::Left:
            return ControlCommand::Left;
        case Control::Right:
            return ControlCommand::Right;
        case Control::Bomb:
            return ControlCommand::Bomb;
        case Control::Shield:
            return ControlCommand::Shield;
        case Control::Magnet:
            return ControlCommand::Magnet;
        case Control::Boost:
            return ControlCommand::Boost;
        case Control::Pause:
            return ControlCommand::Pause;
        case Control::Press:
            return ControlCommand::Press;
        // Slow is only held, and change sends Back and Menu to the Director before it would ask
        // here.
        case Control::Slow:
        case Control::Back:
        case Control::Menu:
            break;
    }
    return std::nullopt;
}

size_t slot(Control control) {
    return static_cast<size_t>(control);
}

// Tells a recording what the controls heard.
void tell(InputKind kind, int code, bool down, float value = 0) {
    InputEvent event;
    event.kind = kind;
    event.code = code;
    event.down = down;
    event.value = value;
    InputTap::heard(event);
}

}  // namespace

ControlInput::ControlInput(ControlBindings bindings) : bindings_(std::move(bindings)) {}

void ControlInput::setBindings(ControlBindings bindings) {
    bindings_ = std::move(bindings);
    recountHolds();
    // A wider dead zone may now hold the stick inside it.
    if (!stickWay()) stickWay_.reset();
    if (bindingsWatcher_) bindingsWatcher_(bindings_);
}

// Rebuilds the counts from the inputs that are down, so a key held across a change of bindings
// counts for its new control. No press is sent.
void ControlInput::recountHolds() {
    keyHolds_.fill(0);
    padHolds_.fill(0);
    for (const auto& [input, control] : bindings_.keys)
        if (keysDown_.count(input)) ++keyHolds_[slot(control)];
    for (const auto& [input, control] : bindings_.buttons)
        if (buttonsDown_.count(input)) ++padHolds_[slot(control)];
}

void ControlInput::key(int code, bool down) {
    // insert and erase tell whether the state changed: a repeat of a key already down, or a
    // release of one that is not, ends here and is not recorded.
    if (down ? !keysDown_.insert(code).second : keysDown_.erase(code) == 0) return;
    tell(InputKind::Key, code, down);
    if (down && keyListener_) {
        // Caught: it is not down as far as the bindings go, so its release changes nothing.
        keysDown_.erase(code);
        // Moved out and emptied before the call, so the listener may set another one while it
        // runs.
        auto heard = std::move(keyListener_);
        keyListener_ = nullptr;
        heard(code);
        return;
    }
    for (const auto& [input, control] : bindings_.keys)
        if (input == code) change(control, Source::Keys, down);
}

void ControlInput::button(int code, bool down) {
    if (down ? !buttonsDown_.insert(code).second : buttonsDown_.erase(code) == 0) return;
    tell(InputKind::Pad, code, down);
    for (const auto& [input, control] : bindings_.buttons)
        if (input == code) change(control, Source::Pad, down);
}

// Held without a press: steering and held() see the key, but no command goes out.
void ControlInput::keyHeld(int code) {
    goDown(Source::Keys, code, false);
}

void ControlInput::buttonHeld(int code) {
    goDown(Source::Pad, code, false);
}

void ControlInput::goDown(Source source, int code, bool pressed) {
    const bool keys = source == Source::Keys;
    if (!(keys ? keysDown_ : buttonsDown_).insert(code).second) return;
    InputEvent event;
    event.kind = keys ? InputKind::Key : InputKind::Pad;
    event.code = code;
    event.down = true;
    event.held = !pressed;
    InputTap::heard(event);
    for (const auto& [input, control] : keys ? bindings_.keys : bindings_.buttons)
        if (input == code) change(control, source, true, pressed);
}

void ControlInput::axis(int which, float value) {
    // clamp would let a NaN through; comparisons with it are false, so stickWay would take it for
    // a push out of the dead zone.
    if (!std::isfinite(value)) return;
    value = std::clamp(value, -1.f, 1.f);
    if (which == 0 || which == 1) tell(InputKind::Axis, which, false, value);
    if (which == 0) stick_.x = value;
    if (which == 1) stick_.y = value;
    stickMoved();
}

std::optional<ControlCommand> ControlInput::stickWay() const {
    // The length of the tilt decides, not each axis, and a tie goes to the horizontal. With a zone
    // of 0.25, (0.5, -0.6) has length 0.78 and the larger y, which is negative: Up.
    if (std::hypot(stick_.x, stick_.y) <= bindings_.deadZone) return std::nullopt;
    if (std::abs(stick_.x) >= std::abs(stick_.y))
        return stick_.x > 0 ? ControlCommand::Right : ControlCommand::Left;
    return stick_.y > 0 ? ControlCommand::Down : ControlCommand::Up;
}

void ControlInput::stickMoved() {
    std::optional<ControlCommand> way = stickWay();
    if (way == stickWay_) return;
    // A push out of the dead zone, or a turn to another direction, steps at once.
    stickWay_ = way;
    if (!way) return;
    stickRepeatAt_ = engine::Director::instance().getTotalFrames() + kStickRepeatDelay;
    PlayerControls::shared().press(*way);
}

void ControlInput::releasePad() {
    // A recording hears the same as each button let go and the stick centred.
    for (int code : buttonsDown_)
        tell(InputKind::Pad, code, false);
    for (int which : {0, 1})
        tell(InputKind::Axis, which, false, 0);
    buttonsDown_.clear();
    padHolds_.fill(0);
    stick_ = {0, 0};
    stickWay_.reset();
}

void ControlInput::change(Control control, Source source, bool down, bool pressed) {
    int& holds = (source == Source::Keys ? keyHolds_ : padHolds_)[slot(control)];
    // A count, not a flag: with two keys of one control down, letting one go leaves 1, still held.
    holds = std::max(0, holds + (down ? 1 : -1));
    if (!down || !pressed) return;
    // A press: the action happens now, for each key that goes down (a second key bound to
    // the same action presses it again, as on a phone's two back buttons).
    if (control == Control::Back)
        engine::Director::instance().dispatchBackKey();
    else if (control == Control::Menu)
        engine::Director::instance().dispatchMenuKey();
    else if (auto command = commandOf(control))
        PlayerControls::shared().press(*command);
}

bool ControlInput::held(Control control) const {
    return keyHolds_[slot(control)] + padHolds_[slot(control)] > 0;
}

engine::Vec2 ControlInput::steer() const {
    engine::Vec2 way{static_cast<float>(held(Control::Right)) - static_cast<float>(held(Control::Left)),
                     static_cast<float>(held(Control::Up)) - static_cast<float>(held(Control::Down))};
    // Opposite directions cancel to 0. Right and Up together give (1, 1), length 1.41, cut to
    // about (0.71, 0.71) so a diagonal is no stronger.
    if (float length = std::hypot(way.x, way.y); length > 1) way = way * (1 / length);

    const float zone = bindings_.deadZone;
    const float tilt = std::hypot(stick_.x, stick_.y);
    if (tilt > zone) {
        // Strength grows from 0 at the zone's edge, without a jump: zone 0.25 and tilt 0.625 give
        // 0.375 / 0.75 = 0.5. Dividing by tilt leaves the direction alone; y is negated because
        // the stick's y grows downwards and the steering's upwards.
        float strength = std::min(1.f, (tilt - zone) / (1 - zone));
        way = way + engine::Vec2{stick_.x, -stick_.y} * (strength / tilt);
    }
    if (float length = std::hypot(way.x, way.y); length > 1) way = way * (1 / length);
    return way;
}

void ControlInput::applySteer() {
    PlayerControls& game = PlayerControls::shared();
    game.setSteer(steer(), precise());
    game.setPointerOffset(bindings_.dragOffset);
    const uint64_t frame = engine::Director::instance().getTotalFrames();
    // The first step came from stickMoved, which set the time of this one; from here on they
    // follow every kStickRepeatEvery frames.
    if (stickWay_ && frame >= stickRepeatAt_) {
        stickRepeatAt_ = frame + kStickRepeatEvery;
        game.press(*stickWay_);
    }
}

}  // namespace host
