#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/desktop/InputScript.h"
#include "host/desktop/Options.h"

namespace host {

// A recorded run: what it takes to play it again (the seed, the battle the flags chose, whether
// the autopilot flew it) and every input the host handed the game, in frames, with the battle's
// fingerprint every few seconds to check the playback against. The autopilot's own finger is
// not recorded: it decides from what it sees and from a seed drawn from the run's seed, so the
// seed and the flag that it flew bring it back.
//
// The file is plain text, one item a line, in this order:
//   zephrak-replay 1
//   seed S
//   series S        (-1: the battle was not chosen by the flags)
//   level L         (-1 likewise)
//   craft C         (the craft the battle was flown with; -1 when no battle was seen)
//   pilot 0|1
// then input lines as a --script writes them ("FRAME down X Y", "FRAME key NAME down"...),
// "FRAME background" and "FRAME foreground" where the window lost and got back the focus, and
// "hash FRAME HEX" lines, all in frame order, and last "end FRAME", the frames the run lasted.
struct Replay {
    static constexpr int kFormat = 1;
    // How often the battle's fingerprint is taken.
    static constexpr uint64_t kHashEvery = 300;

    uint32_t seed = 0;
    int series = -1;
    int level = -1;
    int craft = -1;
    bool pilot = false;
    // The application went to the background (true) or came back at a frame. The game stands
    // still in between, so both usually carry the same frame; each comes after that frame's input.
    struct FocusChange {
        uint64_t frame = 0;
        bool background = false;
        bool operator==(const FocusChange&) const = default;
    };

    std::vector<InputEvent> events;
    std::vector<FocusChange> focusChanges;
    std::map<uint64_t, uint64_t> hashes;  // frame -> the battle's fingerprint
    uint64_t endFrame = 0;
    std::string error;  // "line N: ...", empty when the file is good

    bool ok() const { return error.empty(); }
    bool choseBattle() const { return pilot || series >= 0 || level >= 0; }
};

// The options that play `replay` again: its seed, its battle, flown by the autopilot when it
// was, and no more frames than it lasted.
void playBack(const Replay& replay, Options& options);

std::string replayText(const Replay& replay);
Replay parseReplay(const std::string& text);
// Reads and parses a file; an unreadable file is an error too.
Replay loadReplay(const std::string& path);

}  // namespace host
