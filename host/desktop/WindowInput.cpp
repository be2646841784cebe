#include "host/desktop/WindowInput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "host/desktop/InputScript.h"

namespace host {
namespace {

engine::Vec2 pointOf(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

std::optional<engine::Vec2> WindowInput::pressPoint(engine::Vec2 framePixel) const {
    if (framePixel.x < 0 || framePixel.y < 0 || framePixel.x >= frame_.width || framePixel.y >= frame_.height)
        return std::nullopt;
    return engine::Director::instance().convertFrameToDesign(framePixel);
}

engine::Vec2 WindowInput::dragPoint(engine::Vec2 framePixel) const {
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
            if (event.key.repeat) return Request::None;
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_BACKSPACE:
                    deliverInput(InputKind::Back, {});
                    return Request::None;
                case SDLK_m:
                case SDLK_F1:
                    deliverInput(InputKind::Menu, {});
                    return Request::None;
                case SDLK_F11:
                    return Request::ToggleFullscreen;
                default:
                    return Request::None;
            }
        default:
            return Request::None;
    }
}

void WindowInput::fingerDown(engine::Vec2 framePixel) {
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
    if (at == last_) return;
    last_ = at;
    deliverInput(InputKind::Move, at);
}

void WindowInput::fingerUp(engine::Vec2 framePixel) {
    if (!fingerDown_) return;
    fingerDown_ = false;
    SDL_CaptureMouse(SDL_FALSE);
    last_ = dragPoint(framePixel);
    deliverInput(InputKind::Up, last_);
}

void WindowInput::cancelFinger() {
    if (!fingerDown_) return;
    fingerDown_ = false;
    SDL_CaptureMouse(SDL_FALSE);
    engine::TouchDispatcher::instance().touchCancelled(0, last_);
}

}  // namespace host
