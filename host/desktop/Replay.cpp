// Writing and reading replay files. Apart from the recording itself (GameSession), so the
// fuzzer builds the reader alone.
#include "host/desktop/Replay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/assets/FileUtils.h"

namespace host {
namespace {

// The whole word has to be the number: "12x" fails because parsing stops before the end. A '+', a
// "0x" prefix and a value too large for T fail as well, and so does a minus sign when T is
// unsigned.
template <typename T>
bool readNumber(const std::string& word, T& value, int base = 10) {
    const char* end = word.data() + word.size();
    auto [stop, error] = std::from_chars(word.data(), end, value, base);
    return !word.empty() && error == std::errc() && stop == end;
}

// Runs of blanks count as one separator, and a blank line gives no words at all, so callers check
// the size before they look at words[0].
std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The header's lines, in their order, and the range each value may take.
struct HeaderField {
    const char* name;
    // Both ends are allowed values.
    int min, max;
};
constexpr HeaderField kSeries{"series", -1, 2};
constexpr HeaderField kLevel{"level", -1, 999};
constexpr HeaderField kCraft{"craft", -1, 99};
constexpr HeaderField kUpgrade{"upgrade", -1, 9};
constexpr HeaderField kPilot{"pilot", 0, 1};
constexpr HeaderField kPractice{"practice", 0, 1};

// Indexed by Replay::Start, and the reader casts the index back to it, so the order here must stay
// that of the enum: "menus" is at 2, as Start::Menus is.
constexpr const char* kStartNames[] = {"launch", "chosen", "menus"};

// A store's key or value as one word: every byte outside '!' to '~', and '%' itself, as %XX;
// the empty text as a lone '%'.
std::string escaped(const std::string& text) {
    if (text.empty()) return "%";
    std::string word;
    // The byte is taken as unsigned so that 0xC3 prints as C3. As a negative char it would widen
    // to FFFFFFC3 and be cut off in code[4], which has room for '%', two digits and the
    // terminator.
    for (unsigned char c : text) {
        if (c > ' ' && c <= '~' && c != '%') {
            word += static_cast<char>(c);
        } else {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", c);
            word += code;
        }
    }
    return word;
}

// The reverse of escaped(): "a%20b" gives "a b". On false, `text` holds what was decoded up to the
// bad escape.
bool unescaped(const std::string& word, std::string& text) {
    text.clear();
    // Tested before the loop, which would refuse a '%' without two digits after it.
    if (word == "%") return true;
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            text += word[i];
            continue;
        }
        unsigned byte = 0;
        // Both digits must be there: in "a%4" the '%' is at 1 and 1 + 2 reaches the size of 3, so
        // it is refused, while "%41" passes with 2 against 3.
        if (i + 2 >= word.size() || !readNumber(word.substr(i + 1, 2), byte, 16)) return false;
        text += static_cast<char>(byte);
        i += 2;
    }
    return true;
}

std::string number(float value) {
    // Nine significant digits give every float back exactly when read again.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// from_chars also takes "inf" and "nan", which isfinite() turns away. `value` may already be
// overwritten by then, so it means nothing after a false.
bool readFloat(const std::string& word, float& value) {
    const char* end = word.data() + word.size();
    auto [stop, error] = std::from_chars(word.data(), end, value);
    return !word.empty() && error == std::errc() && stop == end && std::isfinite(value);
}

// The complaint in takeControlsLine() spells this limit out as 0.9, so the two change together.
constexpr float kMaxDeadZone = 0.9f;

// The controls' lines, each after `prefix` (a change's frame, or nothing in the header). A key
// or button without a name in SDL cannot be bound from a file, so none is left out.
std::string controlsLines(const ControlBindings& controls, const std::string& prefix) {
    std::string text;
    for (const auto& [code, control] : controls.keys)
        if (std::string name = keyName(code); !name.empty())
            text += prefix + "bind " + actionName(control) + " key " + name + "\n";
    for (const auto& [code, control] : controls.buttons)
        if (std::string name = buttonName(code); !name.empty())
            text += prefix + "bind " + actionName(control) + " pad " + name + "\n";
    // The dead zone has to come before the drag offset: readControls() ends the block at
    // "drag-offset" and refuses one that has had no dead zone yet.
    text += prefix + "dead-zone " + number(controls.deadZone) + "\n";
    text += prefix + "drag-offset " +
            (controls.dragOffset ? number(controls.dragOffset->x) + " " + number(controls.dragOffset->y)
                                 : std::string("none")) +
            "\n";
    return text;
}

// A line of the controls' block, its frame taken off: what is wrong with it, or empty.
std::string takeControlsLine(const std::vector<std::string>& words, ControlBindings& controls, bool& done) {
    if (words.empty()) return "needs the controls' \"bind\", \"dead-zone\" and \"drag-offset\" lines";
    if (words[0] == "bind") {
        // With fewer than four words `control` stays empty, and the test below then stops at
        // !control before it reaches words[2].
        std::optional<Control> control = words.size() >= 4 ? actionNamed(words[1]) : std::nullopt;
        const bool key = words.size() >= 4 && words[2] == "key";
        if (!control || (!key && (words[2] != "pad" || words.size() != 4)))
            return "needs \"bind ACTION key NAME\" or \"bind ACTION pad BUTTON\"";
        // A key's name may hold blanks and was split with the line, so "Left" and "Shift" are
        // joined again to "Left Shift". A pad button's name is one word, which is why the test
        // above wants exactly four words for it.
        std::string name = words[3];
        for (size_t i = 4; i < words.size(); ++i)
            name += " " + words[i];
        // The binding is appended, not looked up first, so bindings keep the order of their lines
        // and several may share one action.
        std::optional<int> code = key ? keyNamed(name) : buttonNamed(name);
        if (!code) return std::string(key ? "unknown key \"" : "unknown pad button \"") + name + "\"";
        (key ? controls.keys : controls.buttons).emplace_back(*code, *control);
        return {};
    }
    if (words[0] == "dead-zone") {
        // The value must not be negative, because readControls() uses a negative dead zone to mean
        // that none has been read.
        if (words.size() != 2 || !readFloat(words[1], controls.deadZone) || controls.deadZone < 0 ||
            controls.deadZone > kMaxDeadZone)
            return "needs \"dead-zone Z\" with Z from 0 to 0.9";
        return {};
    }
    if (words[0] == "drag-offset") {
        // Set before the line is checked, which does no harm: readControls() returns on a problem
        // before it looks at `done` again.
        done = true;
        if (words.size() == 2 && words[1] == "none") {
            controls.dragOffset.reset();
            return {};
        }
        engine::Vec2 offset;
        if (words.size() != 3 || !readFloat(words[1], offset.x) || !readFloat(words[2], offset.y))
            return "needs \"drag-offset X Y\" or \"drag-offset none\"";
        controls.dragOffset = offset;
        return {};
    }
    return "needs the controls' \"bind\", \"dead-zone\" and \"drag-offset\" lines";
}

// Tells a change of the controls from an input line in readAll(), by the word after the frame.
bool isControlsWord(const std::string& word) {
    return word == "bind" || word == "dead-zone" || word == "drag-offset";
}

// Reads a text once, line by line, and stops at the first problem. The read functions that return
// a string give the complaint, or an empty string when all went well; each caller passes a
// complaint straight up until it becomes Replay::error.
class Reader {
public:
    explicit Reader(const std::string& text) : in_(text) {}

    Replay read() {
        Replay replay;
        replay.error = readAll(replay);
        // A broken file leaves no half-read lists behind. The plain header values, such as the
        // seed and the level, keep whatever was read, so callers must look at ok() first.
        if (!replay.ok()) {
            replay.events.clear();
            replay.focusChanges.clear();
            replay.hashes.clear();
            replay.store.clear();
            replay.controls.reset();
            replay.controlsChanges.clear();
        }
        return replay;
    }

private:
    bool nextLine(std::vector<std::string>& words) {
        // A held-back line is split again from line_ and not counted again, so complaints still
        // name the right line.
        if (heldBack_) {
            heldBack_ = false;
            words = wordsOf(line_);
            return true;
        }
        std::string line;
        if (!std::getline(in_, line)) return false;
        ++number_;
        // getline() leaves the '\r' of a Windows line end in place, and line_ goes to
        // parseInputLine() as it is.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        line_ = line;
        words = wordsOf(line);
        return true;
    }
    // The line just read is read again by the next nextLine().
    void holdBack() { heldBack_ = true; }
    std::string complaint(const std::string& what) const {
        return "line " + std::to_string(number_) + ": " + what;
    }

    // The controls' block, up to its "drag-offset" line: the header's (no frame), or a change's
    // (every line starting with the same `frame`).
    std::string readControls(std::optional<uint64_t> frame, ControlBindings& controls) {
        controls = ControlBindings{};
        // Below zero stands for "not read yet"; takeControlsLine() accepts no such value, so the
        // test before "drag-offset" can rely on it.
        controls.deadZone = -1;  // each block says its own
        for (bool done = false; !done;) {
            std::vector<std::string> words;
            if (!nextLine(words)) return complaint("the file ends before the controls' \"drag-offset\"");
            if (frame) {
                uint64_t at = 0;
                // Nothing else may stand inside a change's block: after "300 bind ..." a "hash"
                // line or a line of frame 301 is refused until the "300 drag-offset ..." line has
                // closed it.
                if (words.empty() || !readNumber(words[0], at) || at != *frame)
                    return complaint("a change of the controls is all at frame " + std::to_string(*frame) +
                                     ", up to its \"drag-offset\"");
                // Without its frame the line looks like one of the header's, so takeControlsLine()
                // serves both. If the frame was the only word, the list is now empty and is
                // refused there.
                words.erase(words.begin());
            }
            if (!words.empty() && words[0] == "drag-offset" && controls.deadZone < 0)
                return complaint("the controls' \"dead-zone\" comes before their \"drag-offset\"");
            if (std::string problem = takeControlsLine(words, controls, done); !problem.empty())
                return complaint(problem);
        }
        return {};
    }

    std::string readHeaderNumber(const HeaderField& field, int& value) {
        std::vector<std::string> words;
        if (!nextLine(words)) return complaint(std::string("the file ends before \"") + field.name + "\"");
        if (words.size() != 2 || words[0] != field.name || !readNumber(words[1], value) ||
            value < field.min || value > field.max)
            return complaint(std::string("needs \"") + field.name + " N\" with N from " +
                             std::to_string(field.min) + " to " + std::to_string(field.max));
        return {};
    }

    std::string readHeader(Replay& replay, int format) {
        std::vector<std::string> words;
        // The seed has 32 bits, so readNumber() itself refuses 4294967296 and -1.
        if (!nextLine(words) || words.size() != 2 || words[0] != "seed" || !readNumber(words[1], replay.seed))
            return complaint("needs \"seed S\" with S from 0 to 4294967295");
        int pilot = 0;
        // Each field is paired with the place its value goes to, in the order of the file. Format
        // 1 has no "upgrade", which from format 2 on stands between "craft" and "pilot";
        // replayText() must write the same order.
        std::vector<std::pair<HeaderField, int*>> numbers = {
            {kSeries, &replay.series}, {kLevel, &replay.level}, {kCraft, &replay.craft}};
        if (format >= 2) numbers.emplace_back(kUpgrade, &replay.upgrade);
        numbers.emplace_back(kPilot, &pilot);
        for (auto [field, value] : numbers)
            if (std::string problem = readHeaderNumber(field, *value); !problem.empty()) return problem;
        replay.pilot = pilot == 1;
        // For format 1 the other members keep their defaults, among them Start::Launch, so no
        // random state or store is expected.
        if (format < 2) return {};

        if (!nextLine(words)) return complaint("the file ends before \"pilot-model\"");
        if (words.size() != 2 || words[0] != "pilot-model" ||
            !std::all_of(words[1].begin(), words[1].end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            return complaint("needs \"pilot-model NAME\", a name in small letters");
        replay.pilotModel = words[1];
        int practice = 0;
        if (std::string problem = readHeaderNumber(kPractice, practice); !problem.empty()) return problem;
        replay.practice = practice == 1;
        if (!nextLine(words)) return complaint("the file ends before \"start\"");
        // Starts at the end, which means "not found", so a line of the wrong shape and an unknown
        // name get the same complaint.
        const auto* named = std::end(kStartNames);
        if (words.size() == 2 && words[0] == "start")
            named = std::find(std::begin(kStartNames), std::end(kStartNames), words[1]);
        if (named == std::end(kStartNames))
            return complaint("needs \"start launch\", \"start chosen\" or \"start menus\"");
        replay.start = static_cast<Replay::Start>(named - std::begin(kStartNames));
        // In format 2 `controls` stays empty, and readAll() then refuses any change of the
        // controls.
        if (format >= 3) {
            if (std::string problem = readControls(std::nullopt, replay.controls.emplace()); !problem.empty())
                return problem;
        }
        if (!replay.startsWithBattle()) return {};
        // The ranges of the header fields let -1 through because a launch may carry it: "craft -1"
        // is fine with "start launch" but not with "start menus".
        if (replay.series < 0 || replay.level < 0 || replay.craft < 0 || replay.upgrade < 0)
            return complaint("a battle's start needs its series, level, craft and upgrade (none may be -1)");

        if (!nextLine(words)) return complaint("the file ends before \"random\"");
        if (!readRandom(words, replay.random))
            return complaint("needs \"random FRONT REAR\" and the 31 words of the state");
        while (nextLine(words)) {
            // The first line that is not a "store" belongs to the part after the header, so it is
            // handed back for readAll(). A blank line ends the store too, and a "store" line after
            // it is refused there.
            if (words.empty() || words[0] != "store") {
                holdBack();
                break;
            }
            std::string key, value;
            if (words.size() != 3 || !unescaped(words[1], key) || !unescaped(words[2], value))
                return complaint("needs \"store KEY VALUE\", each a word with %XX for other bytes");
            // Keys are compared after decoding, so "a" and "%61" are the same key and the second
            // is refused.
            if (!replay.store.emplace(key, value).second)
                return complaint("a second \"store\" line for the key " + words[1]);
        }
        return {};
    }

    static bool readRandom(const std::vector<std::string>& words, engine::Random::State& state) {
        // The count is checked before any word is indexed: "random", FRONT, REAR and 31 table
        // words make 34.
        if (words.size() != 3 + state.table.size() || words[0] != "random") return false;
        if (!readNumber(words[1], state.front) || !readNumber(words[2], state.rear)) return false;
        for (size_t i = 0; i < state.table.size(); ++i)
            if (!readNumber(words[3 + i], state.table[i])) return false;
        // Words that are all numbers can still make a state the random source does not accept. The
        // state is filled in even when this returns false.
        return engine::Random::isValid(state);
    }

    std::string readAll(Replay& replay) {
        std::vector<std::string> words;
        if (!nextLine(words) || words.size() != 2 || words[0] != "zephrak-replay")
            return complaint("not a replay (it starts with \"zephrak-replay " +
                             std::to_string(Replay::kFormat) + "\")");
        int format = 0;
        if (!readNumber(words[1], format) || format < 1 || format > Replay::kFormat)
            return complaint("a replay of format " + words[1] + ", this build reads formats 1 to " +
                             std::to_string(Replay::kFormat));
        if (std::string problem = readHeader(replay, format); !problem.empty()) return problem;

        // Frames may repeat but never go back: a hash at 300 may be followed by input at 300, but
        // not by input at 299.
        uint64_t lastFrame = 0;
        bool ended = false;
        while (nextLine(words)) {
            // Comes before the test of `ended`, so blank lines may follow "end" but nothing else
            // may, not even a comment.
            if (words.empty()) continue;
            if (ended) return complaint("nothing may follow \"end\"");
            uint64_t frame = 0;
            if (words[0] == "store")
                return complaint("a \"store\" line belongs to the header, after \"random\"");
            if (words[0] == "hash" || words[0] == "end") {
                const size_t expected = words[0] == "hash" ? 3 : 2;
                if (words.size() != expected || !readNumber(words[1], frame))
                    return complaint(words[0] == "hash" ? "needs \"hash FRAME HEX\"" : "needs \"end FRAME\"");
                if (frame < lastFrame)
                    return complaint("frame " + words[1] + " comes before the frame above it");
                if (words[0] == "end") {
                    replay.endFrame = frame;
                    ended = true;
                } else {
                    uint64_t hash = 0;
                    // The length is checked on its own because leading zeros would let a longer
                    // word through: 17 digits ending in 1 are still just the number 1.
                    if (words[2].size() > 16 || !readNumber(words[2], hash, 16))
                        return complaint("a hash is up to 16 hexadecimal digits (got \"" + words[2] + "\")");
                    if (!replay.hashes.emplace(frame, hash).second)
                        return complaint("a second hash for frame " + words[1]);
                }
            } else if (words.size() >= 2 && isControlsWord(words[1])) {
                if (!readNumber(words[0], frame))
                    return complaint("the frame \"" + words[0] + "\" is not a whole number 0 or more");
                if (frame < lastFrame)
                    return complaint("frame " + words[0] + " comes before the frame above it");
                if (!replay.controls)
                    return complaint("a change of the controls needs the controls it changes");
                // Only the frame has been read so far. The line goes back so that readControls()
                // sees the block from its first line.
                holdBack();
                Replay::ControlsChange& change = replay.controlsChanges.emplace_back();
                change.frame = frame;
                if (std::string problem = readControls(frame, change.controls); !problem.empty())
                    return problem;
            } else if (words.size() == 2 && (words[1] == "background" || words[1] == "foreground")) {
                if (!readNumber(words[0], frame))
                    return complaint("the frame \"" + words[0] + "\" is not a whole number 0 or more");
                if (frame < lastFrame)
                    return complaint("frame " + words[0] + " comes before the frame above it");
                replay.focusChanges.push_back({frame, words[1] == "background"});
            } else {
                // Everything else is taken as a script's input line. It is parsed from the
                // untouched line_, not from the words.
                std::vector<InputEvent> event;
                if (std::string problem = parseInputLine(line_, number_, event); !problem.empty())
                    return complaint(problem);
                if (event.empty()) continue;  // a comment
                frame = event.front().frame;
                if (frame < lastFrame)
                    return complaint("frame " + words[0] + " comes before the frame above it");
                replay.events.push_back(event.front());
            }
            // Blank lines and comments have skipped this, so only lines with a frame move it on.
            lastFrame = frame;
        }
        // Without its "end" line a file counts as cut short, even if every line in it is good.
        if (!ended) return complaint("the file ends without \"end FRAME\"");
        // Looks at the input as a whole, so it has to wait until all events are read. Its text is
        // returned as it is, without the line number complaint() would put before it.
        return checkFingerOrder(replay.events);
    }

    std::istringstream in_;
    // The last line as text, kept for holdBack() and for parseInputLine().
    std::string line_;
    int number_ = 0;
    // There is room for one line only; a second holdBack() before nextLine() changes nothing.
    bool heldBack_ = false;
};

}  // namespace

void playBack(const Replay& replay, Options& options) {
    options.seed = replay.seed;
    // -1 means the replay names none, and the option stays as it was.
    if (replay.series >= 0) options.series = replay.series;
    if (replay.level >= 0) options.level = replay.level;
    options.autoplay = replay.pilot;
    // A replay from the launch leaves the craft, upgrade and pilot options alone. The random
    // state, the controls and the recorded input are not put into the options at all; they stay in
    // `replay`.
    if (replay.startsWithBattle()) {
        options.craft = replay.craft;
        options.upgrade = replay.upgrade;
        if (replay.pilot) options.pilot = replay.pilotModel;
        options.replayedBattle = Options::ReplayedBattle{.practice = replay.practice,
                                                         .fadeIn = replay.start == Replay::Start::Menus,
                                                         .store = replay.store};
    }
    // At least one frame is run, even for an end at 0. A limit already set can only shorten the
    // replay: with an end at 900, a limit of 600 stays 600, while 2000 or none gives 900.
    const uint64_t last = std::max<uint64_t>(replay.endFrame, 1);
    options.frames = options.frames ? std::min(*options.frames, last) : last;
}

std::string replayText(const Replay& replay) {
    // Written in the newest format whatever the replay was read from, so each line readHeader()
    // asks of that format has to be here, in its order.
    std::string text = "zephrak-replay " + std::to_string(Replay::kFormat) + "\n";
    text += "seed " + std::to_string(replay.seed) + "\n";
    for (auto [field, value] :
         {std::pair{kSeries, replay.series}, std::pair{kLevel, replay.level}, std::pair{kCraft, replay.craft},
          std::pair{kUpgrade, replay.upgrade}, std::pair{kPilot, replay.pilot ? 1 : 0}})
        text += std::string(field.name) + " " + std::to_string(value) + "\n";
    text += "pilot-model " + replay.pilotModel + "\n";
    text += std::string("practice ") + (replay.practice ? "1" : "0") + "\n";
    text += std::string("start ") + kStartNames[static_cast<int>(replay.start)] + "\n";
    // This format must have a controls block, so a replay without controls, as read from format 1
    // or 2, is written with the default ones.
    text += controlsLines(replay.controls.value_or(ControlBindings::defaults()), "");
    if (replay.startsWithBattle()) {
        text += "random " + std::to_string(replay.random.front) + " " + std::to_string(replay.random.rear);
        for (int32_t word : replay.random.table) {
            text += ' ';  // appended apart: GCC 12 misreads " " + to_string() as an overlapping copy
            text += std::to_string(word);
        }
        text += "\n";
        // Escaping leaves no blank in either text and turns an empty one into '%', so the line
        // always splits into the three words the reader wants.
        for (const auto& [key, value] : replay.store)
            text += "store " + escaped(key) + " " + escaped(value) + "\n";
    }
    // Merged in frame order. A frame's hash is taken when the frame has run, before the input
    // stamped with that frame is handed over for the next one; a change of the controls comes
    // after it (the input that made it), and a focus change last.
    struct Line {
        uint64_t frame;
        // Breaks ties within a frame: 0 a hash, 1 input, 2 a change of the controls, 3 a change of
        // focus.
        int order;
        std::string text;
    };
    std::vector<Line> lines;
    for (const auto& [frame, hash] : replay.hashes) {
        char line[64];
        // The casts match %llu and %llx, as uint64_t may be another type of the same size. The
        // longest line is 5 + 20 + 1 + 16 = 42 characters, well within the buffer.
        std::snprintf(line, sizeof line, "hash %llu %016llx", static_cast<unsigned long long>(frame),
                      static_cast<unsigned long long>(hash));
        lines.push_back({frame, 0, line});
    }
    for (const InputEvent& event : replay.events)
        lines.push_back({event.frame, 1, inputLine(event)});
    for (const Replay::ControlsChange& change : replay.controlsChanges) {
        // A block is several lines but sorted as one entry, so nothing of the same frame can get
        // between them, which readControls() would refuse.
        std::string block = controlsLines(change.controls, std::to_string(change.frame) + " ");
        block.pop_back();  // each line gets its end below
        lines.push_back({change.frame, 2, block});
    }
    for (const Replay::FocusChange& change : replay.focusChanges)
        lines.push_back({change.frame, 3,
                         std::to_string(change.frame) + (change.background ? " background" : " foreground")});
    // The sort must be stable: events of one frame compare equal and have to keep their recorded
    // order, or a finger's down and up could change places.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
    });
    for (const Line& line : lines)
        text += line.text + "\n";
    // The reader refuses an "end" below the last frame written above it, so endFrame must not be
    // smaller than any frame in the lists.
    return text + "end " + std::to_string(replay.endFrame) + "\n";
}

Replay parseReplay(const std::string& text) {
    return Reader(text).read();
}

Replay loadReplay(const std::string& path) {
    auto text = engine::FileUtils::readFile(path, 256u * 1024u * 1024u);
    if (!text) {
        // A failed read comes back like a failed parse, as a replay that is not ok(), but its
        // error names the path instead of a line.
        Replay replay;
        replay.error = "cannot read " + path;
        return replay;
    }
    return parseReplay(*text);
}

}  // namespace host
