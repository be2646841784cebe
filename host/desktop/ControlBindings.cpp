/*
 * Turns the text of a controls file into tables that pair SDL key and pad button codes with
 * controls. loadControls reads the file and hands it to parseControls, which starts from the
 * defaults and passes each setting, with the section it stands in, to takeLine. A setting is taken
 * whole or leaves the bindings as they were and yields one message, so a bad line does not spoil
 * the rest. The name functions translate between codes or controls and the words in the file.
 */
#include "host/desktop/ControlBindings.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"

namespace host {
namespace {

// Kept below 1 because steering divides by 1 minus the dead zone: at 0.9 the divisor is still 0.1.
constexpr float kMaxDeadZone = 0.9f;

// Read both ways, by actionName and actionNamed. A control without a row here could not be set
// from a file.
const std::pair<const char*, Control> kActions[] = {
    {"up", Control::Up},         {"down", Control::Down},     {"left", Control::Left},
    {"right", Control::Right},   {"slow", Control::Slow},     {"bomb", Control::Bomb},
    {"shield", Control::Shield}, {"magnet", Control::Magnet}, {"boost", Control::Boost},
    {"pause", Control::Pause},   {"press", Control::Press},   {"back", Control::Back},
    {"menu", Control::Menu},
};

std::string trim(const std::string& text) {
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return {};
    size_t end = text.find_last_not_of(" \t");
    return text.substr(start, end - start + 1);
}

// Empty items are dropped, so "Up,, W" gives Up and W. An empty value gives no items, which leaves
// the action with no input at all.
std::vector<std::string> commaList(const std::string& text) {
    std::vector<std::string> items;
    std::istringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
        if (std::string name = trim(item); !name.empty()) items.push_back(name);
    return items;
}

bool readNumber(const std::string& word, float& value) {
    const char* end = word.data() + word.size();
    auto [stop, error] = std::from_chars(word.data(), end, value);
    // The whole word must be the number: "0.25x" stops at the x and fails. from_chars also reads
    // "inf" and "nan", which isfinite turns away. value may have been written even on failure, so
    // callers keep it in a local until the answer is true.
    return error == std::errc() && stop == end && std::isfinite(value);
}

// Gives `control` exactly `inputs` in `table`.
void rebind(std::vector<std::pair<int, Control>>& table, Control control, const std::vector<int>& inputs) {
    // Removal goes first, so a later line for the same action replaces an earlier one. Other
    // controls on the same input keep theirs.
    std::erase_if(table, [control](const auto& entry) { return entry.second == control; });
    for (int input : inputs)
        table.emplace_back(input, control);
}

// The complaint about one line of a section, or empty when it was taken.
std::string takeLine(const std::string& section, const std::string& name, const std::string& value,
                     ControlBindings& bindings) {
    if (section == "pointer") {
        if (name != "drag_offset") return "unknown setting \"" + name + "\" in [pointer] (drag_offset)";
        if (value == "none") {
            bindings.dragOffset.reset();
            return {};
        }
        std::istringstream in(value);
        std::string x, y, extra;
        engine::Vec2 offset;
        // "0 40" passes; "0" lacks a second word and "0 40 5" has one left over, so both are
        // refused.
        if (!(in >> x >> y) || (in >> extra) || !readNumber(x, offset.x) || !readNumber(y, offset.y))
            return "drag_offset needs X Y in points, or none (got \"" + value + "\")";
        bindings.dragOffset = offset;
        return {};
    }
    const bool keys = section == "keys";
    if (!keys && section != "pad") return "a setting outside [keys], [pad] and [pointer]";
    // Tested before the action names because it is not one of them; under [keys] it falls through
    // and is reported as an unknown action.
    if (!keys && name == "dead_zone") {
        float zone = 0;
        if (!readNumber(value, zone) || zone < 0 || zone > kMaxDeadZone)
            return "dead_zone needs a number from 0 to 0.9 (got \"" + value + "\")";
        bindings.deadZone = zone;
        return {};
    }
    std::optional<Control> control = actionNamed(name);
    if (!control) return "unknown action \"" + name + "\"";
    // Gathered first and bound only at the end, so one unknown name refuses the line without
    // dropping the action's present inputs.
    std::vector<int> inputs;
    for (const std::string& input : commaList(value)) {
        std::optional<int> code = keys ? keyNamed(input) : buttonNamed(input);
        if (!code) return std::string(keys ? "unknown key \"" : "unknown pad button \"") + input + "\"";
        inputs.push_back(*code);
    }
    rebind(keys ? bindings.keys : bindings.buttons, *control, inputs);
    return {};
}

}  // namespace

ControlBindings ControlBindings::defaults() {
    ControlBindings b;
    auto key = [&b](std::initializer_list<int> codes, Control control) {
        for (int code : codes)
            b.keys.emplace_back(code, control);
    };
    key({SDLK_UP, SDLK_w}, Control::Up);
    key({SDLK_DOWN, SDLK_s}, Control::Down);
    key({SDLK_LEFT, SDLK_a}, Control::Left);
    key({SDLK_RIGHT, SDLK_d}, Control::Right);
    key({SDLK_LSHIFT, SDLK_RSHIFT}, Control::Slow);
    key({SDLK_1, SDLK_z}, Control::Bomb);
    key({SDLK_2, SDLK_x}, Control::Shield);
    key({SDLK_3, SDLK_c}, Control::Magnet);
    key({SDLK_4, SDLK_v}, Control::Boost);
    key({SDLK_p}, Control::Pause);
    key({SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE}, Control::Press);
    key({SDLK_ESCAPE, SDLK_BACKSPACE}, Control::Back);
    key({SDLK_m, SDLK_F1}, Control::Menu);

    auto button = [&b](int code, Control control) { b.buttons.emplace_back(code, control); };
    button(SDL_CONTROLLER_BUTTON_DPAD_UP, Control::Up);
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, Control::Down);
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, Control::Left);
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Control::Right);
    button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Control::Slow);
    // B is the back key (which pauses in flight), so the fourth tool is on the right shoulder.
    button(SDL_CONTROLLER_BUTTON_A, Control::Bomb);
    button(SDL_CONTROLLER_BUTTON_A, Control::Press);
    button(SDL_CONTROLLER_BUTTON_X, Control::Shield);
    button(SDL_CONTROLLER_BUTTON_Y, Control::Magnet);
    button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Control::Boost);
    button(SDL_CONTROLLER_BUTTON_START, Control::Pause);
    button(SDL_CONTROLLER_BUTTON_B, Control::Back);
    button(SDL_CONTROLLER_BUTTON_BACK, Control::Menu);
    return b;
}

const char* actionName(Control control) {
    for (const auto& [word, named] : kActions)
        if (named == control) return word;
    return "";
}

std::optional<Control> actionNamed(const std::string& word) {
    for (const auto& [name, control] : kActions)
        if (word == name) return control;
    return std::nullopt;
}

std::string keyName(int code) {
    return SDL_GetKeyName(static_cast<SDL_Keycode>(code));
}

std::string buttonName(int code) {
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(code));
    // SDL answers null for a code it does not know, and a std::string must not be built from null.
    return name ? name : "";
}

std::optional<int> keyNamed(const std::string& name) {
    const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
    if (code == SDLK_UNKNOWN) return std::nullopt;
    return static_cast<int>(code);
}

std::optional<int> buttonNamed(const std::string& name) {
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
    return static_cast<int>(button);
}

ParsedControls parseControls(const std::string& text) {
    ParsedControls parsed{ControlBindings::defaults(), {}};
    std::istringstream in(text);
    std::string section;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before anything is skipped, so the number in a message matches the line in an
        // editor.
        ++number;
        // getline leaves the carriage return of a Windows line ending, and trim does not remove
        // it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        line = trim(line);
        if (line.empty()) continue;
        std::string problem;
        if (line.front() == '[') {
            if (line.back() == ']') {
                // Set even when unknown, so the settings below are refused instead of landing in
                // the section before.
                section = trim(line.substr(1, line.size() - 2));
                if (section != "keys" && section != "pad" && section != "pointer")
                    problem = "unknown section [" + section + "] (keys, pad, pointer)";
            } else {
                problem = "a section needs its closing ]";
            }
        } else if (auto eq = line.find('='); eq == std::string::npos) {
            problem = "needs NAME = VALUE";
        } else {
            // Split at the first =, so a value may hold one itself, as in "menu = =" for the =
            // key.
            problem = takeLine(section, trim(line.substr(0, eq)), trim(line.substr(eq + 1)), parsed.bindings);
        }
        if (!problem.empty()) parsed.problems.push_back("line " + std::to_string(number) + ": " + problem);
    }
    return parsed;
}

ControlBindings loadControls(const std::string& dir) {
    std::string path = (std::filesystem::path(dir) / kControlsFileName).string();
    std::error_code error;
    // An empty dir would make the path relative to the current directory, hence the test. With the
    // error code, a check that fails counts as no file and does not throw.
    if (dir.empty() || !std::filesystem::exists(path, error)) return ControlBindings::defaults();
    auto text = engine::FileUtils::readFile(path, 1024u * 1024u);
    if (!text) {
        engine::Log::error("cannot read " + path + ": the default controls stand");
        return ControlBindings::defaults();
    }
    ParsedControls parsed = parseControls(*text);
    for (const std::string& problem : parsed.problems)
        engine::Log::error(path + ", " + problem + ": skipped");
    return parsed.bindings;
}

}  // namespace host
