/*
 * Folds input events into what is held at the moment, then writes that state back out as events
 * stamped with one frame. hear() needs the events in the order they happen, since the latest one
 * for a code decides; asEvents() changes nothing here.
 */
#include "host/desktop/HeldInput.h"

namespace host {

void HeldInput::hear(const InputEvent& event) {
    switch (event.kind) {
        case InputKind::Down:
            fingerDown_ = true;
            return;
        case InputKind::Up:
            fingerDown_ = false;
            return;
        case InputKind::Key:
        case InputKind::Pad: {
            // Keys and buttons have separate sets, so a key and a button with the same code number
            // don't release each other.
            std::set<int>& held = event.kind == InputKind::Key ? keys_ : buttons_;
            if (event.down)
                held.insert(event.code);
            else
                held.erase(event.code);
            return;
        }
        case InputKind::Axis:
            if (event.value == 0)
                axes_.erase(event.code);
            else
                axes_[event.code] = event.value;
            return;
        case InputKind::Move:
        case InputKind::Back:
        case InputKind::Menu:
            return;
    }
}

std::vector<InputEvent> HeldInput::asEvents(uint64_t frame) const {
    std::vector<InputEvent> events;
    // The reference lasts only until the next emplace_back, which may move the events, so each
    // loop sets its field at once.
    auto add = [&](InputKind kind, int code) -> InputEvent& {
        InputEvent& event = events.emplace_back();
        event.frame = frame;
        event.kind = kind;
        event.code = code;
        event.down = true;
        return event;
    };
    // Their presses belonged to what came before: the battle only feels them held.
    for (int key : keys_)
        add(InputKind::Key, key).held = true;
    for (int button : buttons_)
        add(InputKind::Pad, button).held = true;
    for (const auto& [axis, value] : axes_)
        add(InputKind::Axis, axis).value = value;
    return events;
}

}  // namespace host
