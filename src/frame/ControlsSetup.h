#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

// The controls a player can change on the controls screen, in the order it lists them.
enum class BindableAction { Up, Down, Left, Right, Slow, Bomb, Shield, Magnet, Boost, Pause };
inline constexpr BindableAction kBindableActions[] = {
    BindableAction::Up,    BindableAction::Down,  BindableAction::Left,   BindableAction::Right,
    BindableAction::Slow,  BindableAction::Bomb,  BindableAction::Shield, BindableAction::Magnet,
    BindableAction::Boost, BindableAction::Pause,
};

// The way into the host's keyboard and pad settings for the controls screen. The game knows
// keys only by the names the host gives them ("Up", "W", "Left Shift"); the host owns what
// they mean, applies every change at once and keeps it. A host without a keyboard (the phone)
// installs none, and the controls screen is not offered there.
class ControlsSetup {
public:
    // How the last change was kept.
    enum class Saved {
        Yes,
        No,            // the file could not be written: the change holds for this run only
        NowhereToSave  // the run has no writable directory
    };

    virtual ~ControlsSetup() = default;

    // The names of the keys bound to the action now (none when it has no key).
    virtual std::vector<std::string> keysOf(BindableAction action) const = 0;
    // The key becomes the action's only key, and no other action on the controls screen keeps
    // it. False, changing nothing, when the host cannot bind a key of that name.
    virtual bool bindKey(BindableAction action, const std::string& keyName) = 0;

    // The left stick's dead zone, 0 to 0.9.
    virtual float deadZone() const = 0;
    virtual void setDeadZone(float zone) = 0;
    // How far the craft is held from the pointer while it drags (design points); empty for
    // the phone's relative drag.
    virtual std::optional<engine::Vec2> dragOffset() const = 0;
    virtual void setDragOffset(std::optional<engine::Vec2> offset) = 0;
    // Every control as the game ships it.
    virtual void restoreDefaults() = 0;

    // Keeps the controls as they are now, for the next runs.
    virtual Saved save() = 0;
    virtual bool canSave() const = 0;

    // The next key that goes down is handed to `heard` by name instead of acting in the game
    // (Escape too: the caller decides that it cancels). An empty function stops listening.
    virtual void listenForKey(std::function<void(const std::string& keyName)> heard) = 0;

    // The host's setup, or null when it has none.
    static ControlsSetup* current();
    static void install(std::unique_ptr<ControlsSetup> setup);
};
