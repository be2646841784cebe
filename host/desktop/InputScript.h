#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace host {

enum class InputKind { Down, Move, Up, Back, Menu, Key, Pad, Axis };

class ControlInput;

// One timed event. `frame` counts the frames already run when it happens: frame 60 is one
// second in. Frame 0 comes before the first frame, when the game's first scene is not yet on
// stage, so the earliest event a screen hears is at frame 1. Finger positions are in design
// points.
struct InputEvent {
    uint64_t frame = 0;
    InputKind kind = InputKind::Down;
    engine::Vec2 at;
    int code = 0;       // a key's SDL key code, a pad button or a stick axis (SDL's numbers)
    bool down = false;  // a key or a pad button
    // Down since before the recording began: it steers as held, but its press was not the
    // recording's, so it presses nothing ("held" in a script, where `down` is true too).
    bool held = false;
    float value = 0;  // an axis, -1 to 1
    int line = 0;     // where it came from, for messages
};

// A script: one event a line, "FRAME down|move|up X Y" for the finger, "FRAME back|menu"
// for the phone's keys, "FRAME key NAME down|up" for a key of the keyboard (SDL's name, such
// as "Left Shift"), "FRAME pad BUTTON down|up" for a pad button (SDL's name: a, b, dpup,
// start...), "held" instead of "down" for a key or button that goes down without pressing its
// action (a recording's keys held as its battle began), and "FRAME axis leftx|lefty VALUE"
// for the left stick (-1 to 1, down positive); blank lines and everything after '#' are
// ignored. Events run in frame order, lines of the same frame in file order. The finger must
// be down before it moves or lifts, and lifted before it comes down again.
struct InputScript {
    std::vector<InputEvent> events;
    std::string error;  // "line N: ...", empty when the script is good

    bool ok() const { return error.empty(); }
};

InputScript parseInputScript(const std::string& text);
// One line of a script, numbered `number`: its event is added to `out` (none for a blank line
// or a comment). The complaint without the line's number, or empty.
std::string parseInputLine(const std::string& line, int number, std::vector<InputEvent>& out);
// The finger goes down before it moves or lifts, and lifts before it comes down again:
// "line N: ..." about the first event out of order, or empty.
std::string checkFingerOrder(const std::vector<InputEvent>& events);
// The script line that gives `event` back, frame first, as a recording writes it.
std::string inputLine(const InputEvent& event);
// Reads and parses a file; an unreadable file is an error too.
InputScript loadInputScript(const std::string& path);

// Hands a script's events to the engine as their frames come: the finger to the touch
// dispatcher (always touch id 0), the back and menu keys to the director, the keyboard and
// the pad to the controls, which bind them as they would the window's.
class InputScriptPlayer {
public:
    explicit InputScriptPlayer(std::vector<InputEvent> events = {}) : events_(std::move(events)) {}

    // Delivers every event due once `framesRun` frames have run.
    void deliver(uint64_t framesRun, ControlInput& controls);
    bool finished() const { return next_ >= events_.size(); }

private:
    std::vector<InputEvent> events_;
    size_t next_ = 0;
};

// The same delivery for one event, which the window's own mouse and keys share.
void deliverInput(InputKind kind, engine::Vec2 at);

}  // namespace host
