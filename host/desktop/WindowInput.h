#pragma once
#include <map>
#include <memory>
#include <optional>

#include "engine/core/Geometry.h"
#include "host/desktop/ControlInput.h"

union SDL_Event;
struct _SDL_GameController;

namespace host {

// Turns a window's events into the game's input: the left mouse button is the finger (down,
// drag, up); the keys and the game controllers (opened as they are plugged in) go to the
// controls, whose default bindings make Esc or Backspace the back key and M or F1 the menu
// key. What only the window can act on (closing, focus, being seen, fullscreen with F11)
// comes back as a request.
//
// The window renderer letterboxes the frame, and SDL then reports mouse positions already
// in frame pixels (origin top-left), outside the frame when the pointer is on a bar. A
// press on a bar is no touch; a drag that leaves the picture slides along its edge.
class WindowInput {
public:
    // Background: the window lost the focus but is still seen, so the game pauses and goes on
    // being drawn. Hidden: minimised or hidden, nothing of it is seen. Exposed: some of it
    // must be drawn again (uncovered or shown). Foreground: the focus, or the window, is back.
    enum class Request { None, Quit, Background, Hidden, Exposed, Foreground, ToggleFullscreen };

    // Without `controls` the keys and pads go to default bindings of its own.
    explicit WindowInput(engine::Size framePixels, ControlInput* controls = nullptr);
    ~WindowInput();
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

    // Handles one event. Losing the focus (or the window) mid-drag cancels the touch before
    // asking for the background.
    Request handle(const SDL_Event& event);
    bool fingerIsDown() const { return fingerDown_; }

    // A frame pixel in design points: on the frame, or empty on a bar.
    std::optional<engine::Vec2> pressPoint(engine::Vec2 framePixel) const;
    // The same, moved onto the frame's nearest edge first.
    engine::Vec2 dragPoint(engine::Vec2 framePixel) const;

private:
    void fingerDown(engine::Vec2 framePixel);
    void fingerMoved(engine::Vec2 framePixel);
    void fingerUp(engine::Vec2 framePixel);
    void cancelFinger();
    void padAdded(int deviceIndex);
    void padRemoved(int instanceId);

    engine::Size frame_;
    std::unique_ptr<ControlInput> ownControls_;
    ControlInput* controls_;
    std::map<int, _SDL_GameController*> pads_;  // by joystick instance id
    bool fingerDown_ = false;
    engine::Vec2 last_;  // design points
};

}  // namespace host
