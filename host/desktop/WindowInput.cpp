/*
 * Sorts SDL events three ways: the left mouse button becomes a single touch in design points, keys
 * and pads go to the controls, and window events come back as a Request for the caller to act on.
 * A touch runs from fingerDown to fingerUp or cancelFinger; fingerDown_ says whether one is in
 * progress and last_ holds its latest point. Pads are opened when SDL announces them and stay in
 * pads_ until they are removed or this object is destroyed.
 */
#include "host/desktop/WindowInput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "host/desktop/InputScript.h"

namespace host {
namespace {

engine::Vec2 pointOf(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

// A caller's controls are only borrowed, so they must outlive this object; ownControls_ is filled
// only when none are given.
WindowInput::WindowInput(engine::Size framePixels, ControlInput* controls) : frame_(framePixels) {
    if (!controls) {
        ownControls_ = std::make_unique<ControlInput>();
        controls = ownControls_.get();
    }
    controls_ = controls;
}

WindowInput::~WindowInput() {
    for (auto& [id, pad] : pads_)
        SDL_GameControllerClose(pad);
}

std::optional<engine::Vec2> WindowInput::pressPoint(engine::Vec2 framePixel) const {
    // The right and bottom edges are outside: on a frame 720 wide, x from 0 up to but not
    // including 720 is a press.
    if (framePixel.x < 0 || framePixel.y < 0 || framePixel.x >= frame_.width || framePixel.y >= frame_.height)
        return std::nullopt;
    return engine::Director::instance().convertFrameToDesign(framePixel);
}

engine::Vec2 WindowInput::dragPoint(engine::Vec2 framePixel) const {
    // Unlike a press, the far edge is allowed here: with a width of 720, x = 800 becomes 720 and x
    // = -5 becomes 0.
    engine::Vec2 onFrame{std::clamp(framePixel.x, 0.f, frame_.width),
                         std::clamp(framePixel.y, 0.f, frame_.height)};
    return engine::Director::instance().convertFrameToDesign(onFrame);
}

WindowInput::Request WindowInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return Request::Quit;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The release may go to another window once the focus is lost, so the touch is
                    // ended here. If a hide follows, its own cancelFinger finds no touch and does
                    // nothing.
                    cancelFinger();
                    return Request::Background;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    cancelFinger();
                    return Request::Hidden;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                    return Request::Exposed;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    return Request::Foreground;
                default:
                    return Request::None;
            }
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) fingerDown(pointOf(event.button.x, event.button.y));
            return Request::None;
        case SDL_MOUSEMOTION:
            if (fingerDown_) fingerMoved(pointOf(event.motion.x, event.motion.y));
            return Request::None;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) fingerUp(pointOf(event.button.x, event.button.y));
            return Request::None;
        case SDL_KEYDOWN:
            // Held keys repeat their down event; only the first one counts as a press, and it also
            // keeps a held F11 from toggling back and forth.
            if (event.key.repeat) return Request::None;
            if (event.key.keysym.sym == SDLK_F11) return Request::ToggleFullscreen;
            controls_->key(event.key.keysym.sym, true);
            return Request::None;
        case SDL_KEYUP:
            controls_->key(event.key.keysym.sym, false);
            return Request::None;
        case SDL_CONTROLLERDEVICEADDED:
            padAdded(event.cdevice.which);
            return Request::None;
        case SDL_CONTROLLERDEVICEREMOVED:
            padRemoved(event.cdevice.which);
            return Request::None;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            controls_->button(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            return Request::None;
        case SDL_CONTROLLERAXISMOTION:
            // SDL's axis runs from -32768 to 32767, so full right or down is exactly 1 and the
            // other end falls just below -1.
            controls_->axis(event.caxis.axis, static_cast<float>(event.caxis.value) / 32767.f);
            return Request::None;
        default:
            return Request::None;
    }
}

void WindowInput::fingerDown(engine::Vec2 framePixel) {
    // A second press during a touch is dropped. A press on a bar leaves fingerDown_ false, so the
    // moves and the release that follow it are ignored too.
    if (fingerDown_) return;
    auto at = pressPoint(framePixel);
    if (!at) return;
    fingerDown_ = true;
    last_ = *at;
    SDL_CaptureMouse(SDL_TRUE);  // the drag goes on when the pointer leaves the window
    deliverInput(InputKind::Down, *at);
}

void WindowInput::fingerMoved(engine::Vec2 framePixel) {
    engine::Vec2 at = dragPoint(framePixel);
    // Compared after clamping and conversion, so a pointer moving about beyond a corner of the
    // picture sends no repeated moves.
    if (at == last_) return;
    last_ = at;
    deliverInput(InputKind::Move, at);
}

void WindowInput::fingerUp(engine::Vec2 framePixel) {
    if (!fingerDown_) return;
    fingerDown_ = false;
    SDL_CaptureMouse(SDL_FALSE);
    // The release is clamped rather than refused: letting go over a bar must still end the touch,
    // at the picture's edge.
    last_ = dragPoint(framePixel);
    deliverInput(InputKind::Up, last_);
}

void WindowInput::cancelFinger() {
    if (!fingerDown_) return;
    fingerDown_ = false;
    SDL_CaptureMouse(SDL_FALSE);
    // Focus and window events carry no pointer position, so the cancel is sent at the last point
    // the touch reached.
    engine::TouchDispatcher::instance().touchCancelled(0, last_);
}

void WindowInput::padAdded(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        engine::Log::error(std::string("cannot open the game controller: ") + SDL_GetError());
        return;
    }
    // The added event gives a device index, while the removed event gives an instance id. Pads are
    // therefore stored by instance id, or padRemoved could not find them.
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (pads_.count(id)) {
        SDL_GameControllerClose(pad);  // SDL opens a pad once and counts; one close each
        return;
    }
    pads_[id] = pad;
    engine::Log::info(std::string("game controller: ") +
                      (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
}

void WindowInput::padRemoved(int instanceId) {
    auto found = pads_.find(instanceId);
    // A pad that failed to open was not stored, so its removal ends here and leaves the held
    // buttons alone.
    if (found == pads_.end()) return;
    SDL_GameControllerClose(found->second);
    pads_.erase(found);
    // The pads share one set of held buttons: whatever the unplugged one held is let go.
    controls_->releasePad();
}

}  // namespace host
