/*
 * Turns the command line into an Options value, or into a message and an exit code, from one table
 * of flags that the parser and the help text both read. parseOptions matches an argument to its
 * entry, gathers the values and lets the entry check and store them; rules between flags come
 * after the whole line is read. checkPaths and loadUpdateKey work on the options it filled and
 * touch the disk, the first making directories, the second filling in `updateKey`. Both answer
 * with a complaint, or with empty text when there is none.
 */
#include "host/desktop/Options.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <system_error>

#include "engine/assets/Image.h"
#include "engine/net/UpdateManifest.h"
#include "game/GameApplication.h"

namespace host {
namespace {

// Reads the whole of `text` as a decimal number from min to max, both included, or gives nothing.
// from_chars takes no leading blank or plus sign, so " 5" and "+5" are refused.
template <typename T>
std::optional<T> wholeNumber(const std::string& text, T min, T max) {
    T value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // Stopping before the end means trailing characters: "12a" reads as 12 but leaves `stop` on
    // the a. A number too big for T is an error and does not wrap, so 4294967296 is refused as a
    // seed.
    if (text.empty() || error != std::errc() || stop != end || value < min || value > max)
        return std::nullopt;
    return value;
}

// One flag: how many values it takes and what it does with them. `apply` returns the
// complaint about a bad value (without the flag's name), or empty.
struct Flag {
    const char* name;
    const char* values;  // as the help shows them, empty for a switch
    const char* help;
    // The parser hands `apply` exactly this many values, so an entry may index v[0], or v[1] when
    // this is 2, without checking the size.
    int valueCount;
    std::function<std::string(Options&, const std::vector<std::string>&)> apply;
    // False while the game has nothing behind the flag: it is refused rather than parsed
    // and then silently ignored. The work that builds the feature turns it on.
    bool available = true;
};

// Splits at the first x: "450x800" gives 450 and 800, while "450x800x2" leaves "800x2" for the
// height, which is no whole number. Both sides are checked before either is stored, and what fails
// falls through to the one complaint at the end.
std::string setWindow(Options& o, const std::string& text) {
    auto x = text.find('x');
    if (x != std::string::npos) {
        // No larger than a picture the offscreen renderer (and so a screenshot) can hold.
        auto width = wholeNumber<int>(text.substr(0, x), 64, engine::kMaxImageSide);
        auto height = wholeNumber<int>(text.substr(x + 1), 64, engine::kMaxImageSide);
        if (width && height) {
            o.windowWidth = *width;
            o.windowHeight = *height;
            return {};
        }
    }
    return "needs WIDTHxHEIGHT in pixels, each 64 to " + std::to_string(engine::kMaxImageSide) +
           ", like 450x800";
}

// Stores a text value unless it is empty, as "--script=" would give. The later checks take an
// empty field to mean that the flag was not given.
std::string nonEmpty(std::string& field, const std::string& text, const char* what) {
    if (text.empty()) return std::string("needs ") + what;
    field = text;
    return {};
}

// The flags in the order the help prints them. A new one needs a field in Options and an entry
// here, plus a rule in parseOptions if it depends on other flags.
const std::vector<Flag>& flags() {
    using Values = std::vector<std::string>;
    // Built on the first call and kept until the program ends, so the pointer parseOptions takes
    // to an entry stays good.
    static const std::vector<Flag> table = {
        {"--window", "WxH",
         "window size in pixels (default 450x800), headless too; the game stays portrait inside", 1,
         [](Options& o, const Values& v) { return setWindow(o, v[0]); }},
        {"--fullscreen", "", "start fullscreen (F11 toggles)", 0,
         [](Options& o, const Values&) {
             o.fullscreen = true;
             return std::string();
         }},
        {"--headless", "", "no window: null renderer, or offscreen when screenshots are asked for", 0,
         [](Options& o, const Values&) {
             o.headless = true;
             return std::string();
         }},
        {"--frames", "N", "stop after N frames (60 a second)", 1,
         [](Options& o, const Values& v) {
             // A refused number leaves the optional empty, and that picks the complaint. --seed
             // and --series do the same, so their 0 still counts as given: the test is for a
             // number, not for a nonzero one.
             o.frames = wholeNumber<uint64_t>(v[0], 1, UINT64_MAX);
             return o.frames ? std::string() : "needs a whole number of frames, 1 or more";
         }},
        {"--screenshot", "FILE", "save the last frame as a PNG", 1,
         [](Options& o, const Values& v) { return nonEmpty(o.screenshotFile, v[0], "a file name"); }},
        {"--screenshot-every", "N DIR", "save every Nth frame as DIR/frame-NNNNNN.png", 2,
         [](Options& o, const Values& v) {
             auto every = wholeNumber<uint64_t>(v[0], 1, UINT64_MAX);
             // Zero is refused because a `screenshotEvery` of 0 stands for no such pictures
             // wanted.
             if (!every) return std::string("needs a whole number of frames, 1 or more, then a directory");
             if (v[1].empty()) return std::string("needs a directory after the number of frames");
             o.screenshotEvery = *every;
             o.screenshotDir = v[1];
             return std::string();
         }},
        {"--frame-times", "FILE",
         "write how long each frame took to draw and show, one frame a line: milliseconds by the clock, then "
         "of processor time (pacing sleeps not counted)",
         1, [](Options& o, const Values& v) { return nonEmpty(o.frameTimesFile, v[0], "a file name"); }},
        {"--report", "FILE", "with a battle chosen here: write what it came to as JSON when it ends", 1,
         [](Options& o, const Values& v) { return nonEmpty(o.reportFile, v[0], "a file name"); }},
        {"--seed", "S", "seed of the game's random source (default: from the clock)", 1,
         [](Options& o, const Values& v) {
             o.seed = wholeNumber<uint32_t>(v[0], 0, UINT32_MAX);
             return o.seed ? std::string() : "needs a whole number from 0 to 4294967295";
         }},
        {"--data-dir", "DIR", "the player's data directory (default $XDG_DATA_HOME/zephrak)", 1,
         [](Options& o, const Values& v) { return nonEmpty(o.dataDir, v[0], "a directory"); }},
        {"--script", "FILE",
         "timed input, one event a line: FRAME down|move|up X Y, FRAME back|menu, FRAME key NAME down|up, "
         "FRAME pad BUTTON down|up, FRAME axis leftx|lefty VALUE",
         1, [](Options& o, const Values& v) { return nonEmpty(o.scriptFile, v[0], "a file name"); }},
        {"--lang", "en|zh", "language of the game's texts", 1,
         [](Options& o, const Values& v) {
             if (v[0] != "en" && v[0] != "zh") return std::string("needs en or zh");
             o.lang = v[0];
             return std::string();
         }},
        {"--mute", "", "no music and no sound effects", 0,
         [](Options& o, const Values&) {
             o.mute = true;
             return std::string();
         }},
        {"--no-banner", "", "draw no strip where the game shows its advertising banner", 0,
         [](Options& o, const Values&) {
             o.banner = false;
             return std::string();
         }},
        {"--offline", "", "answer the game as a phone off Wi-Fi: the update screen asks no server", 0,
         [](Options& o, const Values&) {
             o.offline = true;
             return std::string();
         }},
        {"--realtime", "", "a headless run steps 60 frames a second by the clock, as a window does", 0,
         [](Options& o, const Values&) {
             o.realtime = true;
             return std::string();
         }},
        {"--autoplay", "", "straight into a battle (--series, --level) flown by the autopilot", 0,
         [](Options& o, const Values&) {
             o.autoplay = true;
             return std::string();
         }},
        {"--series", "S", "straight into a battle of series S, 0 to 2, flown with the mouse", 1,
         [](Options& o, const Values& v) {
             o.series = wholeNumber<int>(v[0], 0, 2);
             return o.series ? std::string() : "needs a series number from 0 to 2";
         }},
        // 0 to 999 is only what is read as a level number: which levels a series has is in its
        // level list, read with the resources, and the launch refuses the others.
        {"--level", "L",
         "straight into level L of the series, flown with the mouse; one not in the series' level list is "
         "refused (exit code 2)",
         1,
         [](Options& o, const Values& v) {
             o.level = wholeNumber<int>(v[0], 0, 999);
             return o.level ? std::string() : "needs a level number from 0 to 999";
         }},
        {"--update-server", "URL",
         "the update server's base URL (http:// or https://) for the status and update", 1,
         [](Options& o, const Values& v) {
             const std::string& url = v[0];
             // The size test wants something after the scheme, whose http form is 7 characters
             // long by itself. Beyond the lower-case prefix the address is stored as given.
             bool http = url.starts_with("http://") && url.size() > 7;
             bool https = url.starts_with("https://") && url.size() > 8;
             if (!http && !https) return std::string("needs a URL starting with http:// or https://");
             o.updateServer = url;
             return std::string();
         }},
        {"--update-key", "FILE",
         "trust only the key in FILE for updates, not the build's: the hex `update-server public-key` prints",
         1, [](Options& o, const Values& v) { return nonEmpty(o.updateKeyFile, v[0], "a file name"); }},
        // The chosen run: what flies it, never saved.
        {"--craft", "C", "with a battle chosen here: fly craft C, 0 to 9, this run only", 1,
         [](Options& o, const Values& v) {
             o.craft = wholeNumber<int>(v[0], 0, 9);
             return o.craft ? std::string() : "needs a craft number from 0 to 9";
         }},
        {"--upgrade", "U", "with a battle chosen here: the craft at upgrade level U, 0 to 9, this run only",
         1,
         [](Options& o, const Values& v) {
             o.upgrade = wholeNumber<int>(v[0], 0, 9);
             return o.upgrade ? std::string() : "needs an upgrade level from 0 to 9";
         }},
        {"--tools", "N",
         "with a battle chosen here: start it with N of each tool (bomb, shield, magnet, boost), 0 to 9, "
         "this run only",
         1,
         [](Options& o, const Values& v) {
             o.tools = wholeNumber<int>(v[0], 0, 9);
             return o.tools ? std::string() : "needs a stock from 0 to 9";
         }},
        {"--pilot", "NAME", "how the autopilot plays: perfect (the default), skilled, average or novice", 1,
         [](Options& o, const Values& v) {
             // Test and complaint both ask the game for the names, but the help text above spells
             // them out and has to be kept in step by hand.
             if (!isPilotModelName(v[0])) return "needs one of " + pilotModelNameList();
             o.pilot = v[0];
             return std::string();
         }},
        {"--record", "FILE",
         "record the battle to FILE from its start: the random state and the profile then, how it is flown, "
         "every input by frame and the battle's hash every 300 frames",
         1, [](Options& o, const Values& v) { return nonEmpty(o.recordFile, v[0], "a file name"); }},
        {"--replay", "FILE|last",
         "play a recorded run again from FILE (or the last battle's, kept in the data directory) and say "
         "where it goes another way (exit code 1)",
         1, [](Options& o, const Values& v) { return nonEmpty(o.replayFile, v[0], "a file name"); }},
        {"--practice-boss", "N",
         "fight the boss of level N of the series (1 to 5) at once, with your own craft; no coins, no score",
         1,
         [](Options& o, const Values& v) {
             // Counted from 1, unlike --level: launchOptionsFor takes one off, so boss 3 is fought
             // on level 2.
             o.practiceBoss = wholeNumber<int>(v[0], 1, 5);
             return o.practiceBoss ? std::string() : "needs a boss number from 1 to 5";
         }},
    };
    return table;
}

// Ends the parsing: the filled `exitCode` tells the caller not to go ahead, and the options in
// this result are defaults, not what was read so far.
ParsedOptions stop(int code, std::string text) {
    ParsedOptions result;
    result.exitCode = code;
    result.text = std::move(text);
    return result;
}

}  // namespace

std::string usageText() {
    auto line = [](std::string left, const char* help) {
        // Pads the left part to 28 columns, with at least two spaces before the help: "  --help"
        // has 8 characters and gets 20 spaces, while a part of 30 would grow to 32.
        left.resize(std::max<size_t>(left.size() + 2, 28), ' ');
        return left + help + "\n";
    };
    std::string text = "usage: zephrak [options]\n\n";
    // A flag that is not available stays listed with its help replaced. The first character of
    // `values` is the terminating zero for a switch, which then gets no space after its name.
    for (const Flag& flag : flags())
        text += line(std::string("  ") + flag.name + (flag.values[0] ? " " : "") + flag.values,
                     flag.available ? flag.help : "not available yet");
    return text + line("  --help", "this list");
}

// Goes through the arguments once from the left and stops at the first complaint, so an earlier
// mistake is reported even when --help follows. A flag given twice is applied twice and the later
// value stands: "--seed 1 --seed 2" leaves 2.
ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions result;
    Options& options = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;  // --flag=value
        // Only the first '=' splits, so "--data-dir=a=b" names the directory "a=b".
        if (auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        // Help has no entry in the table, which is why usageText adds its line itself. It counts
        // only where a flag is expected: right after --data-dir, "--help" is taken as the value
        // and refused.
        if (name == "--help" || name == "-h") return stop(0, usageText());

        const Flag* flag = nullptr;
        for (const Flag& candidate : flags())
            if (name == candidate.name) flag = &candidate;
        if (!flag) {
            if (!name.starts_with("-"))
                return stop(2, "zephrak: unexpected argument " + name + " (see --help)");
            return stop(2, "zephrak: unknown option " + name + " (see --help)");
        }

        if (!flag->available) return stop(2, "zephrak: " + name + " is not available yet");

        std::vector<std::string> values;
        if (inlineValue) {
            // Only a flag with exactly one value can be written this way: "--mute=1" has no use
            // for the 1, and --screenshot-every needs two.
            if (flag->valueCount != 1)
                return stop(2, "zephrak: " + name + " cannot take its value after '=' (see --help)");
            values.push_back(*inlineValue);
        } else {
            for (int k = 0; k < flag->valueCount; ++k) {
                if (i + 1 >= args.size())
                    return stop(2, "zephrak: " + name + " needs " + flag->values + " (see --help)");
                // Moving `i` on uses the value up, so the outer loop does not read it again as a
                // flag.
                values.push_back(args[++i]);
            }
        }
        // No value of ours starts with "--": `--data-dir --headless` forgot the directory, and
        // taking the next flag as one would make a directory named "--headless".
        for (const std::string& value : values) {
            // A single dash passes: "--level -1" gets as far as the range check, whose complaint
            // names the numbers allowed.
            if (value.starts_with("--"))
                return stop(2, "zephrak: " + name + " needs " + flag->values + ", not the flag " + value +
                                   " (see --help)");
        }
        if (std::string problem = flag->apply(options, values); !problem.empty()) {
            std::string given;
            for (const std::string& v : values)
                given += (given.empty() ? "" : " ") + v;
            return stop(2, "zephrak: " + name + " " + problem + " (got \"" + given + "\")");
        }
    }
    // Rules between flags wait until the whole line is read, so the order in which the flags were
    // written does not matter.
    if (!options.recordFile.empty() && !options.replayFile.empty())
        return stop(2, "zephrak: --record and --replay cannot be used together");
    if (!options.replayFile.empty()) {
        // The file says how the run went: a flag that changed it would make another run.
        const std::pair<bool, const char*> changes[] = {
            {options.seed.has_value(), "--seed"},
            {options.series.has_value(), "--series"},
            {options.level.has_value(), "--level"},
            {options.autoplay, "--autoplay"},
            {!options.scriptFile.empty(), "--script"},
            {options.craft.has_value(), "--craft"},
            {options.upgrade.has_value(), "--upgrade"},
            {options.tools.has_value(), "--tools"},
            {!options.pilot.empty(), "--pilot"},
            {options.practiceBoss.has_value(), "--practice-boss"}};
        // Names the first one given in the list's order, which need not be the first on the
        // command line.
        for (auto [given, flag] : changes)
            if (given)
                return stop(2,
                            std::string("zephrak: --replay takes the seed, the battle and the input from its "
                                        "file, not from ") +
                                flag);
    }
    // A replay's battle is in its file: the launch checks the report's battle once it is read.
    if (options.practiceBoss && options.level)
        return stop(2, "zephrak: --practice-boss chooses its level: it cannot be used with --level");
    // These four flags are the ones for which launchOptionsFor makes a battle; without one there
    // is no battle result to write.
    if (!options.reportFile.empty() && options.replayFile.empty() && !options.autoplay && !options.series &&
        !options.level && !options.practiceBoss)
        return stop(
            2,
            "zephrak: --report needs a battle chosen with --autoplay, --series, --level or --practice-boss");
    // --practice-boss alone does not satisfy this rule or the one for --tools: that fight is flown
    // with the player's own craft.
    if ((options.craft || options.upgrade) && !options.autoplay && !options.series && !options.level)
        return stop(
            2, "zephrak: --craft and --upgrade need a battle chosen with --autoplay, --series or --level");
    if (options.tools && !options.autoplay && !options.series && !options.level)
        return stop(2, "zephrak: --tools needs a battle chosen with --autoplay, --series or --level");
    // A recording starts from the stored profile, which keeps the player's own stocks.
    if (options.tools && !options.recordFile.empty())
        return stop(2, "zephrak: --tools cannot be recorded: a replay starts with the profile's own tools");
    // Without --autoplay the battle is flown by hand, and a pilot model would have nothing to
    // steer.
    if (!options.pilot.empty() && !options.autoplay) return stop(2, "zephrak: --pilot needs --autoplay");
    return result;
}

// Stops at the first complaint. This is more than a check, as it makes the screenshot and data
// directories when they are missing, so call it only on options that parsed.
std::string checkPaths(const Options& options) {
    namespace fs = std::filesystem;
    // With an error code passed in, these calls answer false on failure where they would otherwise
    // throw; its value is not read.
    std::error_code error;
    if (!options.screenshotFile.empty()) {
        fs::path parent = fs::path(options.screenshotFile).parent_path();
        // A bare name such as "shot.png" has an empty parent, which means the current directory
        // and must not be looked up as one.
        if (!parent.empty() && !fs::is_directory(parent, error))
            return "zephrak: --screenshot: no directory " + parent.string();
    }
    if (!options.screenshotDir.empty()) {
        // The result is ignored because it is false for a directory that already exists too; the
        // test after it decides.
        fs::create_directories(options.screenshotDir, error);
        if (!fs::is_directory(options.screenshotDir, error))
            return "zephrak: --screenshot-every: cannot make the directory " + options.screenshotDir;
    }
    const std::pair<const std::string*, const char*> files[] = {{&options.reportFile, "--report"},
                                                                {&options.frameTimesFile, "--frame-times"}};
    for (auto [file, flag] : files) {
        fs::path parent = fs::path(*file).parent_path();
        if (!file->empty() && !parent.empty() && !fs::is_directory(parent, error))
            return std::string("zephrak: ") + flag + ": no directory " + parent.string();
    }
    // "last" is a keyword here and passes unchecked; a file of that name has to be given with a
    // path, such as "./last".
    if (!options.replayFile.empty() && options.replayFile != "last" &&
        !fs::is_regular_file(options.replayFile, error))
        return "zephrak: --replay: no file " + options.replayFile;
    if (!options.dataDir.empty()) {
        fs::create_directories(options.dataDir, error);
        if (!fs::is_directory(options.dataDir, error))
            return "zephrak: --data-dir: cannot make the directory " + options.dataDir;
    }
    return {};
}

// `updateKey` is written only in the last step, so a complaint leaves it as it was.
std::string loadUpdateKey(Options& options) {
    if (options.updateKeyFile.empty()) return {};
    const std::string complaint = "zephrak: --update-key " + options.updateKeyFile + ": ";
    std::ifstream in(options.updateKeyFile, std::ios::binary);
    if (!in) return complaint + "cannot read the file";
    // A key file is one short line: only so much is read, and anything longer is not one.
    std::string text(256, '\0');
    // A file shorter than the buffer puts the stream in a failed state here, which is expected:
    // gcount tells how much came in, and the text is cut to that.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    const char* blank = " \t\r\n";
    size_t first = text.find_first_not_of(blank);
    size_t last = text.find_last_not_of(blank);
    // A blank file gives an empty key, which cannot make 32 bytes. With two spaces ahead and a
    // newline after, `first` is 2 and `last` is 65, and 65 - 2 + 1 keeps the 64 digits.
    std::string key = first == std::string::npos ? "" : text.substr(first, last - first + 1);
    std::optional<std::string> bytes = engine::fromHex(key);
    if (!bytes || bytes->size() != 32)
        return complaint + "not a public key (the 64 hex digits `update-server public-key` prints)";
    // Kept as trimmed hex text; the decoded bytes served only for the length check.
    options.updateKey = key;
    return {};
}

}  // namespace host
