// Any bytes as controls.ini give bindings within their ranges (the defaults where a line is
// bad), never a crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/desktop/ControlBindings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    host::ParsedControls parsed = host::parseControls(std::string(reinterpret_cast<const char*>(data), size));
    const host::ControlBindings& b = parsed.bindings;
    if (!(b.deadZone >= 0 && b.deadZone <= 0.9f)) __builtin_trap();
    if (b.dragOffset && (!std::isfinite(b.dragOffset->x) || !std::isfinite(b.dragOffset->y)))
        __builtin_trap();
    return 0;
}
