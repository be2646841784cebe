/*
 * Turns what the controls screen asks for into edits of the bindings that ControlInput holds. An
 * edit is made on a copy, which goes back whole through setBindings(), so it takes effect at once
 * and the watcher hears it as one change. Nothing reaches the disk before save().
 */
#include "host/desktop/ControlsDesktopSetup.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "host/desktop/ControlsFile.h"

namespace host {
namespace {

// Below 1, the stick's full push, so some of its travel is left to steer with.
constexpr float kMaxDeadZone = 0.9f;

bool onScreen(Control control) {
    return std::find(std::begin(kScreenControls), std::end(kScreenControls), control) !=
           std::end(kScreenControls);
}

}  // namespace

Control controlOf(BindableAction action) {
    switch (action) {
        case BindableAction::Up:
            return Control::Up;
        case BindableAction::Down:
            return Control::Down;
        case BindableAction::Left:
            return Control::Left;
        case BindableAction::Right:
            return Control::Right;
        case BindableAction::Slow:
            return Control::Slow;
        case BindableAction::Bomb:
            return Control::Bomb;
        case BindableAction::Shield:
            return Control::Shield;
        case BindableAction::Magnet:
            return Control::Magnet;
        case BindableAction::Boost:
            return Control::Boost;
        case BindableAction::Pause:
            return Control::Pause;
    }
    return Control::Up;
}

DesktopControlsSetup::DesktopControlsSetup(ControlInput& controls, std::string dir)
    : controls_(controls), dir_(std::move(dir)) {}

std::vector<std::string> DesktopControlsSetup::keysOf(BindableAction action) const {
    std::vector<std::string> names;
    const Control control = controlOf(action);
    for (const auto& [code, bound] : controls_.bindings().keys)
        if (bound == control) names.push_back(keyName(code));
    return names;
}

bool DesktopControlsSetup::bindKey(BindableAction action, const std::string& name) {
    const int code = static_cast<int>(SDL_GetKeyFromName(name.c_str()));
    // The file keeps names, not codes, so the name SDL gives this code must lead back to the same
    // code. A refused key leaves the bindings untouched.
    if (code == SDLK_UNKNOWN || name.find_first_of(",#") != std::string::npos || keyName(code).empty() ||
        SDL_GetKeyFromName(keyName(code).c_str()) != code)
        return false;
    const Control control = controlOf(action);
    ControlBindings bindings = controls_.bindings();
    // The new key replaces all the action's old ones. With Left on A and J, and Bomb on K, binding
    // K to Left leaves Left on K alone and Bomb with no key.
    std::erase_if(bindings.keys, [&](const auto& entry) {
        return entry.second == control || (entry.first == code && onScreen(entry.second));
    });
    bindings.keys.emplace_back(code, control);
    controls_.setBindings(std::move(bindings));
    return true;
}

float DesktopControlsSetup::deadZone() const {
    return controls_.bindings().deadZone;
}

void DesktopControlsSetup::setDeadZone(float zone) {
    // NaN would pass through the clamp unchanged, since its comparisons are all false.
    if (!std::isfinite(zone)) return;
    ControlBindings bindings = controls_.bindings();
    bindings.deadZone = std::clamp(zone, 0.f, kMaxDeadZone);
    controls_.setBindings(std::move(bindings));
}

std::optional<engine::Vec2> DesktopControlsSetup::dragOffset() const {
    return controls_.bindings().dragOffset;
}

void DesktopControlsSetup::setDragOffset(std::optional<engine::Vec2> offset) {
    if (offset && !(std::isfinite(offset->x) && std::isfinite(offset->y))) return;
    ControlBindings bindings = controls_.bindings();
    bindings.dragOffset = offset;
    controls_.setBindings(std::move(bindings));
}

void DesktopControlsSetup::restoreDefaults() {
    controls_.setBindings(ControlBindings::defaults());
}

ControlsSetup::Saved DesktopControlsSetup::save() {
    if (dir_.empty()) return Saved::NowhereToSave;
    return saveControls(dir_, controls_.bindings()) ? Saved::Yes : Saved::No;
}

void DesktopControlsSetup::listenForKey(std::function<void(const std::string& keyName)> heard) {
    // Wrapped in the lambda below, an empty function would no longer look empty: the listening
    // would go on, and the next key would call nothing and throw.
    if (!heard) {
        controls_.listenForKey({});
        return;
    }
    controls_.listenForKey([heard = std::move(heard)](int code) { heard(keyName(code)); });
}

}  // namespace host
