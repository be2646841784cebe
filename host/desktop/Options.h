#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

// Everything the command line can ask of a run. Some fields are only carried for the game
// (autoplay, series, level, update server, record/replay, boss practice): the host parses
// and checks them and hands them on untouched. Record/replay are refused for now ("not
// available yet"): the game has nothing behind them.
struct Options {
    int windowWidth = 450;  // --window WxH, window pixels (headless too: the screenshots' size)
    int windowHeight = 800;
    bool fullscreen = false;
    bool headless = false;
    std::optional<uint64_t> frames;  // --frames N: stop after N frames
    std::string screenshotFile;      // --screenshot FILE: the last frame
    std::string reportFile;          // --report FILE: the battle's report as JSON
    uint64_t screenshotEvery = 0;    // --screenshot-every N DIR: every N frames into DIR
    std::string screenshotDir;
    std::optional<uint32_t> seed;  // --seed S; without it the run is seeded from the clock
    std::string dataDir;           // --data-dir DIR: the player's writable directory
    std::string scriptFile;        // --script FILE: timed input events
    std::string lang;              // --lang en|zh; empty = the player's own setting
    bool mute = false;
    bool banner = true;    // --no-banner: the window draws no strip where the game's banner goes
    bool offline = false;  // --offline: the desktop answers that it has no Wi-Fi

    // For the game.
    bool autoplay = false;
    std::optional<int> series;  // 0 to 2
    std::optional<int> level;   // 0 to 999
    std::string updateServer;   // http:// or https:// base URL; empty: the build's
    std::string recordFile;
    std::string replayFile;
    std::optional<int> practiceBoss;  // 1 to 5

    // Not a flag: what the host found before the launch. Another copy of the game holds the
    // data directory's lock, so this run plays without saving.
    bool dataDirInUse = false;

    bool wantsScreenshots() const { return !screenshotFile.empty() || screenshotEvery > 0; }
};

// What the command line came to. `exitCode` is empty when the run goes ahead; otherwise the
// program prints `text` (the help on stdout for 0, one line on stderr for 2) and exits.
struct ParsedOptions {
    Options options;
    std::optional<int> exitCode;
    std::string text;
};

// The arguments after the program name.
ParsedOptions parseOptions(const std::vector<std::string>& args);
std::string usageText();

// Checks what the options name on disk before anything starts: the screenshot file's
// directory exists, the screenshot directory exists or can be made, the replay file is
// there. Returns the one-line complaint, or empty when all is well.
std::string checkPaths(const Options& options);

}  // namespace host
