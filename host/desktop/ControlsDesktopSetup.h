#pragma once
#include <string>

#include "frame/ControlsSetup.h"
#include "host/desktop/ControlInput.h"

namespace host {

// The controls screen's way into the desktop's keyboard and pads: each change goes into the
// controls' bindings at once, and a save writes them into the writable directory's
// controls.ini (saveControls: what the screen does not show stays in the file).
//
// A key can be bound when SDL knows its name and the file can hold it (no ',' or '#' in
// it). Bound to an action, it leaves the other actions the screen shows; the press, back and
// menu keys keep it as well, as the pad's A both fires the bomb and presses a button.
class DesktopControlsSetup : public ControlsSetup {
public:
    // `dir` empty: this run keeps nothing (a replay, an autopilot run without a data directory).
    DesktopControlsSetup(ControlInput& controls, std::string dir);

    std::vector<std::string> keysOf(BindableAction action) const override;
    bool bindKey(BindableAction action, const std::string& keyName) override;
    float deadZone() const override;
    void setDeadZone(float zone) override;
    std::optional<engine::Vec2> dragOffset() const override;
    void setDragOffset(std::optional<engine::Vec2> offset) override;
    void restoreDefaults() override;
    Saved save() override;
    bool canSave() const override { return !dir_.empty(); }
    void listenForKey(std::function<void(const std::string& keyName)> heard) override;

private:
    ControlInput& controls_;
    std::string dir_;
};

// The control a screen's action binds.
Control controlOf(BindableAction action);

}  // namespace host
