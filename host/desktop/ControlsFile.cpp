/*
 * Merges the controls screen's values into the text of controls.ini. settingsOf() turns the
 * bindings into a list of section, name and value; controlsText() goes through the old lines once,
 * rewriting those that match and ticking their settings off, then places the settings left over.
 * saveControls() reads the old text, has it merged and writes the result.
 */
#include "host/desktop/ControlsFile.h"

#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"

namespace host {
namespace {

std::string trim(const std::string& text) {
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return {};
    size_t end = text.find_last_not_of(" \t");
    return text.substr(start, end - start + 1);
}

// Joins the names as the file lists them, such as "Left, A". An action with no key gives an empty
// string.
std::string keysOf(const ControlBindings& bindings, Control control) {
    std::string names;
    for (const auto& [code, bound] : bindings.keys) {
        if (bound != control) continue;
        if (!names.empty()) names += ", ";
        names += keyName(code);
    }
    return names;
}

// One setting the save writes: where it goes and what it says.
struct Setting {
    std::string section, name, value;
    bool written = false;
};

// Settings of one section must stand next to each other: controlsText() starts a new section
// header whenever the section changes. The dead zone is rounded to two decimals, so 0.256 is
// written as 0.26.
std::vector<Setting> settingsOf(const ControlBindings& bindings) {
    std::vector<Setting> settings;
    for (Control control : kScreenControls)
        settings.push_back({"keys", actionName(control), keysOf(bindings, control)});
    settings.push_back({"pad", "dead_zone", engine::format("%.2f", bindings.deadZone)});
    settings.push_back({"pointer", "drag_offset",
                        bindings.dragOffset
                            ? engine::format("%g %g", bindings.dragOffset->x, bindings.dragOffset->y)
                            : std::string("none")});
    return settings;
}

std::string lineOf(const std::string& indent, const Setting& setting, const std::string& comment) {
    std::string line = indent + setting.name + " =";
    // An action without keys is still written, as "name =", so the line in the file does not keep
    // its old keys.
    if (!setting.value.empty()) line += " " + setting.value;
    if (!comment.empty()) line += "  " + comment;
    return line;
}

}  // namespace

// For example, with a dead zone of 0.35, "dead_zone = 0.2 # mine" under [pad] becomes "dead_zone =
// 0.35  # mine".
std::string controlsText(const std::string& old, const ControlBindings& bindings) {
    std::vector<Setting> settings = settingsOf(bindings);
    std::vector<std::string> lines;
    std::istringstream in(old);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);

    // Each line the screen's values replace is rewritten in place; each section's last line
    // that says something is where its missing settings go.
    std::map<std::string, size_t> sectionEnd;
    std::string section;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        // getline() leaves the '\r' of a CRLF ending on the line. It is taken off before the
        // parsing, where it would hide a closing ']' or end up in the comment, and put back when
        // the line is rewritten.
        const bool crlf = !line.empty() && line.back() == '\r';
        if (crlf) line.pop_back();
        std::string comment;
        if (size_t hash = line.find('#'); hash != std::string::npos) {
            comment = line.substr(hash);
            line.resize(hash);
        }
        const std::string said = trim(line);
        if (said.empty()) continue;
        if (said.front() == '[' && said.back() == ']') {
            section = trim(said.substr(1, said.size() - 2));
            // The header counts as a line of its section, so a section with nothing in it takes
            // its settings right below. When a section appears twice, the later one takes them.
            sectionEnd[section] = i;
            continue;
        }
        if (!section.empty()) sectionEnd[section] = i;
        size_t eq = said.find('=');
        if (eq == std::string::npos) continue;
        const std::string name = trim(said.substr(0, eq));
        // The loop does not stop at a match already written, so a name that appears twice in its
        // section gets the new value on both lines.
        for (Setting& setting : settings) {
            if (setting.section != section || setting.name != name) continue;
            lines[i] =
                lineOf(line.substr(0, line.find_first_not_of(" \t")), setting, comment) + (crlf ? "\r" : "");
            setting.written = true;
        }
    }

    // Lines are added only while the text is put together: inserting them here would shift the
    // indexes in sectionEnd.
    std::map<size_t, std::vector<std::string>> after;  // lines to add after a line
    std::vector<std::string> newSections;
    std::string pending;
    for (const Setting& setting : settings) {
        if (setting.written) continue;
        auto end = sectionEnd.find(setting.section);
        if (end != sectionEnd.end()) {
            after[end->second].push_back(lineOf("", setting, ""));
        } else {
            if (setting.section != pending) {
                newSections.push_back("[" + setting.section + "]");
                pending = setting.section;
            }
            newSections.push_back(lineOf("", setting, ""));
        }
    }

    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Each line gets its newline back, so an old last line without one cannot run into what is
        // added below it.
        text += lines[i] + "\n";
        for (const std::string& added : after[i])
            text += added + "\n";
    }
    for (size_t i = 0; i < newSections.size(); ++i) {
        // A blank line before each new section that follows something.
        const bool blankBefore =
            text.empty() || (text.size() >= 2 && text.compare(text.size() - 2, 2, "\n\n") == 0);
        if (newSections[i].front() == '[' && !blankBefore) text += "\n";
        text += newSections[i] + "\n";
    }
    return text;
}

bool saveControls(const std::string& dir, const ControlBindings& bindings) {
    const std::string path = (std::filesystem::path(dir) / kControlsFileName).string();
    std::string old;
    // With no file yet, the old text stays empty and the result holds just the screen's settings
    // under new headers.
    if (engine::FileUtils::isFile(path)) {
        std::optional<std::string> text = engine::FileUtils::readFile(path, 1024u * 1024u);
        if (!text) {
            // Written over, the lines it holds would be lost.
            engine::Log::error("cannot read " + path + " to save the controls into it: it is kept as it is");
            return false;
        }
        old = *text;
    }
    if (!engine::FileUtils::writeFileAtomically(path, controlsText(old, bindings))) {
        engine::Log::error("the controls could not be saved to " + path + ": the old file is kept");
        return false;
    }
    return true;
}

}  // namespace host
