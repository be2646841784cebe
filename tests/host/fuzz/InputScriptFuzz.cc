// Any bytes as a --script give events in frame order or one line's complaint, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/desktop/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    host::InputScript script = host::parseInputScript(std::string(reinterpret_cast<const char*>(data), size));
    if (!script.ok() && !script.events.empty()) __builtin_trap();
    for (size_t i = 1; i < script.events.size(); ++i)
        if (script.events[i].frame < script.events[i - 1].frame) __builtin_trap();
    for (const host::InputEvent& event : script.events)
        if (event.kind == host::InputKind::Axis && !(event.value >= -1 && event.value <= 1)) __builtin_trap();
    return 0;
}
