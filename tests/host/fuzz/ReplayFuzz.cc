// Any bytes as a --replay file give a replay that plays in frame order and writes back to the
// same replay (its controls and their changes too), or one line's complaint, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/desktop/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    host::Replay replay = host::parseReplay(std::string(reinterpret_cast<const char*>(data), size));
    if (!replay.ok()) {
        if (!replay.events.empty() || !replay.hashes.empty()) __builtin_trap();
        return 0;
    }
    for (size_t i = 1; i < replay.events.size(); ++i)
        if (replay.events[i].frame < replay.events[i - 1].frame) __builtin_trap();
    if (!replay.events.empty() && replay.events.back().frame > replay.endFrame) __builtin_trap();
    if (!replay.hashes.empty() && replay.hashes.rbegin()->first > replay.endFrame) __builtin_trap();
    // What a good file holds, written again, reads back the same.
    host::Replay again = host::parseReplay(host::replayText(replay));
    if (!again.ok() || again.seed != replay.seed || again.hashes != replay.hashes ||
        again.events.size() != replay.events.size() || again.focusChanges != replay.focusChanges ||
        again.endFrame != replay.endFrame || again.start != replay.start || again.store != replay.store ||
        (replay.startsWithBattle() && again.random != replay.random) || again.upgrade != replay.upgrade ||
        again.pilotModel != replay.pilotModel || again.practice != replay.practice ||
        again.controlsChanges != replay.controlsChanges)
        __builtin_trap();
    // A file that keeps no controls is written with the defaults.
    if (again.controls != replay.controls.value_or(host::ControlBindings::defaults())) __builtin_trap();
    for (size_t i = 0; i < replay.events.size(); ++i)
        if (again.events[i].held != replay.events[i].held) __builtin_trap();
    return 0;
}
