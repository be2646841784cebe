#pragma once
#include <functional>

#include "host/desktop/InputScript.h"

namespace host {

// Hears every input the host hands the game, from the window or a script, as it is handed
// over: the finger and the back and menu keys (deliverInput), the keys, pad buttons and stick
// (ControlInput). A recording listens here. The event's frame is left 0: the listener knows
// the frame. One listener at a time; none by default.
class InputTap {
public:
    using Listener = std::function<void(const InputEvent&)>;
    static void listen(Listener listener);
    static void heard(const InputEvent& event);
};

}  // namespace host
