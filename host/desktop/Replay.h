#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "host/desktop/ControlBindings.h"
#include "host/desktop/InputScript.h"
#include "host/desktop/Options.h"

namespace host {

// A recorded battle: what it takes to play it again and every input the host handed the
// game, in frames counted from the battle's start, with the battle's fingerprint every few
// seconds to check the playback against.
//
// The recording describes the battle from its start, however it was reached (the flags or the
// menus): the random source's state as it began, the whole settings store as it stood (the
// profile the battle reads: lives, coins, stock, upgrades...), the series, level, craft,
// upgrade and whether it was a boss practice. A replay builds that store in memory, sets the
// random source to that state and starts the battle directly. A battle reached through the
// menus faded in from them, touches off for half a second: its replay fades in the same way.
// A run in which no battle began is played again from the launch, as a recording of the first
// format always is.
//
// The autopilot's own finger is not recorded: it decides from what it sees and from a seed
// drawn first from the run's seed, so the seed and the flag that it flew bring it back.
//
// The controls are kept too, as they were when the recording began: the keys and buttons
// bound to each action, the stick's dead zone and the pointer's drag offset. A replay plays on
// them, whatever controls.ini says by then (and writes nothing into it). A change the controls
// screen made while recording is kept at its frame and made again there.
//
// The file is plain text, one item a line, in this order:
//   zephrak-replay 3
//   seed S          (the run's)
//   series S        (-1: the battle was not chosen by the flags and none began)
//   level L         (-1 likewise)
//   craft C         (the craft the battle was flown with; -1 when no battle was seen)
//   upgrade U       (the craft's upgrade level; -1: its own)
//   pilot 0|1
//   pilot-model NAME
//   practice 0|1
//   start launch|chosen|menus
//   bind ACTION key|pad NAME   (each binding in order: "bind slow key Left Shift", "bind bomb pad a")
//   dead-zone Z
//   drag-offset X Y|none
// then, unless the start is "launch", "random FRONT REAR W0 ... W30" (the random source's
// state) and a "store KEY VALUE" line for each entry of the settings store (each byte outside
// '!' to '~', and '%', written as %XX; an empty text as a lone %). Then input lines as a
// --script writes them ("FRAME down X Y", "FRAME key NAME down"...; "FRAME key NAME held" for
// a key held as the battle began, which steers but was not pressed in it), "FRAME background"
// and "FRAME foreground" where the window lost and got back the focus, a change of the
// controls as the block above with the frame before each of its lines ("FRAME bind ...",
// "FRAME dead-zone Z", "FRAME drag-offset ..."), and "hash FRAME HEX" lines, all in frame order,
// and last "end FRAME", the frames the battle lasted.
//
// A file of format 1 has no lines from "upgrade" to "start" nor the start's lines: it is played
// from the launch, as it was then. Files of formats 1 and 2 keep no controls: they play on
// controls.ini as it is when played.
struct Replay {
    static constexpr int kFormat = 3;
    // How often the battle's fingerprint is taken.
    static constexpr uint64_t kHashEvery = 300;

    // Where playing it again starts.
    enum class Start {
        Launch,  // the game's launch: no battle began while it was recorded
        Chosen,  // the battle the flags chose, at the launch
        Menus,   // a battle reached through the menus, faded in from them
    };

    uint32_t seed = 0;
    int series = -1;
    int level = -1;
    int craft = -1;
    int upgrade = -1;
    bool pilot = false;
    std::string pilotModel = "perfect";
    bool practice = false;
    Start start = Start::Launch;
    engine::Random::State random;              // as the battle began (not for Launch)
    std::map<std::string, std::string> store;  // likewise: the settings store's entries
    // The application went to the background (true) or came back at a frame. The game stands
    // still in between, so both usually carry the same frame; each comes after that frame's input.
    struct FocusChange {
        uint64_t frame = 0;
        bool background = false;
        bool operator==(const FocusChange&) const = default;
    };

    // The controls the recording began with (none in a file of format 1 or 2), and the changes
    // made to them while it went on, each after the input of its frame.
    std::optional<ControlBindings> controls;
    struct ControlsChange {
        uint64_t frame = 0;
        ControlBindings controls;
        bool operator==(const ControlsChange&) const = default;
    };
    std::vector<ControlsChange> controlsChanges;

    std::vector<InputEvent> events;
    std::vector<FocusChange> focusChanges;
    std::map<uint64_t, uint64_t> hashes;  // frame -> the battle's fingerprint
    uint64_t endFrame = 0;
    std::string error;  // "line N: ...", empty when the file is good

    bool ok() const { return error.empty(); }
    bool startsWithBattle() const { return start != Start::Launch; }
    bool choseBattle() const { return startsWithBattle() || pilot || series >= 0 || level >= 0; }
};

// The options that play `replay` again: its seed, its battle (from its start, on its store,
// with its craft, upgrade and pilot), flown by the autopilot when it was, and no more frames
// than it lasted.
void playBack(const Replay& replay, Options& options);

std::string replayText(const Replay& replay);
Replay parseReplay(const std::string& text);
// Reads and parses a file; an unreadable file is an error too.
Replay loadReplay(const std::string& path);

}  // namespace host
