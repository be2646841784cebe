/*
 * Turns script text into input events ordered by frame, and an event back into a line of that
 * text. Each line goes through parseLine(), which leaves keys, buttons and axes to parseControl();
 * the whole list is then sorted and given to checkFingerOrder(). Problems travel as strings, empty
 * meaning none, and the first one found empties the list. parseInputLine() reads a single line by
 * the same rules but neither sorts nor checks the finger, so its caller has to see to both.
 */
#include "host/desktop/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string_view>

#include <SDL.h>

#include "engine/assets/FileUtils.h"

namespace host {
namespace {

// The whole word has to be the number: from_chars takes no sign for an unsigned type, and stop ==
// end refuses a tail. "12" is read, while "-1", "12a" and a value past 64 bits are not.
bool readFrame(const std::string& word, uint64_t& frame) {
    const char* end = word.data() + word.size();
    auto [stop, error] = std::from_chars(word.data(), end, frame);
    return error == std::errc() && stop == end;
}

// from_chars accepts "inf" and "nan" as numbers, so the isfinite test is what keeps them out of
// positions and axis values.
bool readCoordinate(const std::string& word, float& value) {
    const char* end = word.data() + word.size();
    auto [stop, error] = std::from_chars(word.data(), end, value);
    return error == std::errc() && stop == end && std::isfinite(value);
}

bool kindFromWord(const std::string& word, InputKind& kind) {
    static const std::pair<const char*, InputKind> kinds[] = {
        {"down", InputKind::Down}, {"move", InputKind::Move}, {"up", InputKind::Up},
        {"back", InputKind::Back}, {"menu", InputKind::Menu}, {"key", InputKind::Key},
        {"pad", InputKind::Pad},   {"axis", InputKind::Axis}};
    for (const auto& [name, value] : kinds)
        if (word == name) {
            kind = value;
            return true;
        }
    return false;
}

// "held" is down too, but without the press: the key was down before the recording began.
bool readPressed(const std::string& word, InputEvent& event) {
    event.held = word == "held";
    event.down = event.held || word == "down";
    return event.down || word == "up";
}

// "key NAME down|up|held", "pad BUTTON down|up|held", "axis leftx|lefty VALUE": the words after
// the frame.
std::string parseControl(const std::vector<std::string>& words, InputEvent& event) {
    const std::string& kind = words[1];
    if (event.kind == InputKind::Key) {
        if (words.size() < 4) return "\"key\" needs a key's name and down or up";
        // A key's name may hold spaces, so every word between "key" and the last belongs to it. In
        // "5 key Left Shift down" the loop adds only words[3], giving "Left Shift", and
        // words.back() is left as the state.
        std::string name = words[2];
        for (size_t i = 3; i + 1 < words.size(); ++i)
            name += " " + words[i];
        event.code = static_cast<int>(SDL_GetKeyFromName(name.c_str()));
        if (event.code == SDLK_UNKNOWN) return "unknown key \"" + name + "\"";
        if (!readPressed(words.back(), event))
            return "\"key\" ends with down, up or held (got \"" + words.back() + "\")";
        return {};
    }
    if (words.size() != 4)
        return "\"" + kind +
               (event.kind == InputKind::Pad ? "\" needs BUTTON and down or up"
                                             : "\" needs leftx or lefty and a VALUE");
    if (event.kind == InputKind::Pad) {
        event.code = static_cast<int>(SDL_GameControllerGetButtonFromString(words[2].c_str()));
        if (event.code == SDL_CONTROLLER_BUTTON_INVALID) return "unknown pad button \"" + words[2] + "\"";
        if (!readPressed(words[3], event))
            return "\"pad\" ends with down, up or held (got \"" + words[3] + "\")";
        return {};
    }
    if (words[2] != "leftx" && words[2] != "lefty")
        return "unknown axis \"" + words[2] + "\" (leftx or lefty)";
    event.code = words[2] == "leftx" ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY;
    // The range test relies on readCoordinate() having run first: a word it refuses stops here
    // before event.value is compared.
    if (!readCoordinate(words[3], event.value) || event.value < -1 || event.value > 1)
        return "an axis VALUE is a number from -1 to 1 (got \"" + words[3] + "\")";
    return {};
}

bool isFinger(InputKind kind) {
    return kind == InputKind::Down || kind == InputKind::Move || kind == InputKind::Up;
}

// The complaint about one line, or empty when it gave an event (or nothing at all).
std::string parseLine(std::string line, int number, std::vector<InputEvent>& out) {
    // A # cuts the rest of the line wherever it stands. A line left with no words is neither an
    // event nor a problem.
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    if (words.empty()) return {};

    InputEvent event;
    // The number stays with the event because sorting moves it away from its place in the text,
    // and checkFingerOrder() still has to name the line.
    event.line = number;
    if (!readFrame(words[0], event.frame))
        return "the frame \"" + words[0] + "\" is not a whole number 0 or more";
    if (words.size() < 2)
        return "needs an event after the frame: down, move, up, back, menu, key, pad or axis";
    if (!kindFromWord(words[1], event.kind))
        return "unknown event \"" + words[1] + "\" (down, move, up, back, menu, key, pad or axis)";
    if (event.kind == InputKind::Key || event.kind == InputKind::Pad || event.kind == InputKind::Axis) {
        if (std::string problem = parseControl(words, event); !problem.empty()) return problem;
    } else if (isFinger(event.kind)) {
        if (words.size() != 4) return "\"" + words[1] + "\" needs X and Y in design points";
        if (!readCoordinate(words[2], event.at.x) || !readCoordinate(words[3], event.at.y))
            return "X and Y must be numbers (got \"" + words[2] + " " + words[3] + "\")";
    } else if (words.size() != 2) {
        return "\"" + words[1] + "\" takes no coordinates";
    }
    // Reached only once the whole line has been accepted, so a refused line adds nothing to out.
    out.push_back(event);
    return {};
}

}  // namespace

InputScript parseInputScript(const std::string& text) {
    InputScript script;
    // A byte-order mark, as some editors write before UTF-8 text, is no part of the first line.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream in(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines count too, so the number in a message is the one an editor
        // shows.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (std::string problem = parseLine(line, number, script.events); !problem.empty()) {
            script.error = "line " + std::to_string(number) + ": " + problem;
            // The events read before the bad line go as well: a script with an error has none to
            // play.
            script.events.clear();
            return script;
        }
    }
    // Lines may be written in any order of frames, but those sharing a frame must keep theirs.
    // With "10 down 5 5" followed by "10 up 5 5", a sort that swapped the two would make the
    // finger check fail.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    // Checked after the sort, since the order of frames is what counts: "20 up 5 5" written above
    // "10 down 5 5" passes.
    script.error = checkFingerOrder(script.events);
    if (!script.ok()) script.events.clear();
    return script;
}

std::string parseInputLine(const std::string& line, int number, std::vector<InputEvent>& out) {
    return parseLine(line, number, out);
}

std::string checkFingerOrder(const std::vector<InputEvent>& events) {
    // In the order they will happen, the finger goes down, moves, and lifts.
    bool fingerDown = false;
    for (const InputEvent& event : events) {
        std::string problem;
        if (event.kind == InputKind::Down && fingerDown) problem = "the finger is already down";
        if ((event.kind == InputKind::Move || event.kind == InputKind::Up) && !fingerDown)
            problem = "the finger is not down";
        if (!problem.empty()) return "line " + std::to_string(event.line) + ": " + problem;
        if (event.kind == InputKind::Down) fingerDown = true;
        if (event.kind == InputKind::Up) fingerDown = false;
    }
    // A finger still down after the last event is accepted; only a second down, or a move or up
    // without one, is a problem.
    return {};
}

std::string inputLine(const InputEvent& event) {
    // Nine significant digits give every float back exactly when read again.
    auto number = [](float value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
        return std::string(text);
    };
    std::string line = std::to_string(event.frame) + " ";
    // held is tested first because readPressed() sets down for it as well; the other way round, a
    // held key would be written as "down" and come back with a press.
    const char* pressed = event.held ? " held" : event.down ? " down" : " up";
    switch (event.kind) {
        case InputKind::Down:
            return line + "down " + number(event.at.x) + " " + number(event.at.y);
        case InputKind::Move:
            return line + "move " + number(event.at.x) + " " + number(event.at.y);
        case InputKind::Up:
            return line + "up " + number(event.at.x) + " " + number(event.at.y);
        case InputKind::Back:
            return line + "back";
        case InputKind::Menu:
            return line + "menu";
        case InputKind::Key:
            // The name goes out with any spaces it has, and parseControl() joins the words again.
            return line + "key " + SDL_GetKeyName(static_cast<SDL_Keycode>(event.code)) + pressed;
        case InputKind::Pad: {
            // SDL gives null for a button it has no name for, and adding a null pointer to a
            // string is undefined, hence the fallback word.
            const char* name =
                SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(event.code));
            return line + "pad " + (name ? name : "invalid") + pressed;
        }
        case InputKind::Axis:
            return line + "axis " + (event.code == SDL_CONTROLLER_AXIS_LEFTX ? "leftx " : "lefty ") +
                   number(event.value);
    }
    return line;
}

InputScript loadInputScript(const std::string& path) {
    auto text = engine::FileUtils::readFile(path, 64u * 1024u * 1024u);
    // No text at all is an error, whereas text that was read but is empty parses to a script with
    // no events and no complaint.
    if (!text) {
        InputScript script;
        script.error = "cannot read " + path;
        return script;
    }
    return parseInputScript(*text);
}

}  // namespace host
