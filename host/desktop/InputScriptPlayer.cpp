// Delivering a script's events, and the window's finger and keys, to the engine and the
// controls. Apart from the reader (InputScript.cpp), which the fuzzer builds alone.
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "host/desktop/ControlInput.h"
#include "host/desktop/InputScript.h"
#include "host/desktop/InputTap.h"

namespace host {

// Passes one finger or phone-key input to the engine, telling the tap first so that a listener
// hears it before the game acts on it.
void deliverInput(InputKind kind, engine::Vec2 at) {
    // These three kinds have no call in the switch below, so they are not reported to the tap from
    // here either.
    const bool controls = kind == InputKind::Key || kind == InputKind::Pad || kind == InputKind::Axis;
    if (!controls) {
        InputEvent heard;
        heard.kind = kind;
        heard.at = at;
        InputTap::heard(heard);
    }
    auto& touches = engine::TouchDispatcher::instance();
    switch (kind) {
        case InputKind::Down:
            touches.touchBegan(0, at);
            break;
        case InputKind::Move:
            touches.touchMoved(0, at);
            break;
        case InputKind::Up:
            touches.touchEnded(0, at);
            break;
        case InputKind::Back:
            engine::Director::instance().dispatchBackKey();
            break;
        case InputKind::Menu:
            engine::Director::instance().dispatchMenuKey();
            break;
        case InputKind::Key:
        case InputKind::Pad:
        case InputKind::Axis:
            break;  // the controls' business (InputScriptPlayer)
    }
}

// Catches up on the backlog and leaves `next_` on the first event still to come, so none is
// delivered twice. The events must be sorted by frame, or a later one in front holds back those
// behind it: with frames 1, 5 and 9, a call with 5 delivers two.
void InputScriptPlayer::deliver(uint64_t framesRun, ControlInput& controls) {
    while (next_ < events_.size() && events_[next_].frame <= framesRun) {
        const InputEvent& event = events_[next_++];
        // `held` is tested first: a held key has `down` true too and would otherwise go in as a
        // press.
        if (event.kind == InputKind::Key && event.held)
            controls.keyHeld(event.code);
        else if (event.kind == InputKind::Key)
            controls.key(event.code, event.down);
        else if (event.kind == InputKind::Pad && event.held)
            controls.buttonHeld(event.code);
        else if (event.kind == InputKind::Pad)
            controls.button(event.code, event.down);
        else if (event.kind == InputKind::Axis)
            controls.axis(event.code, event.value);
        else
            deliverInput(event.kind, event.at);
    }
}

}  // namespace host
