#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace host {

// Everything the command line can ask of a run. Some fields are only carried for the game
// (autoplay, series, level, update server, boss practice): the host parses and checks them
// and hands them on untouched. Recording and replaying are the host's own (GameSession).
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
    std::string frameTimesFile;    // --frame-times FILE: each frame's duration in ms, one a line
    std::optional<uint32_t> seed;  // --seed S; without it the run is seeded from the clock
    std::string dataDir;           // --data-dir DIR: the player's writable directory
    std::string scriptFile;        // --script FILE: timed input events
    std::string lang;              // --lang en|zh; empty = the player's own setting
    bool mute = false;
    bool banner = true;    // --no-banner: the window draws no strip where the game's banner goes
    bool offline = false;  // --offline: the desktop answers that it has no Wi-Fi
    // --realtime: a headless run keeps the clock's pace, 60 frames a second.
    bool realtime = false;

    // For the game.
    bool autoplay = false;
    std::optional<int> series;        // 0 to 2
    std::optional<int> level;         // 0 to 999
    std::string updateServer;         // http:// or https:// base URL; empty: the build's
    std::string updateKeyFile;        // --update-key FILE
    std::string updateKey;            // the publisher key FILE holds, hex, once loadUpdateKey read it
    std::string recordFile;           // --record FILE
    std::string replayFile;           // --replay FILE, or "last": the newest replay kept
    std::optional<int> practiceBoss;  // 1 to 5
    // A chosen battle's craft and upgrade (0 to 9 each) and the autopilot's model, this run only.
    std::optional<int> craft;
    std::optional<int> upgrade;
    std::optional<int> tools;  // each of the four tools' stock for a chosen battle, 0 to 9
    std::string pilot;         // empty: the perfect pilot

    // Not a flag: what the host found before the launch. Another copy of the game holds the
    // data directory's lock, so this run plays without saving.
    bool dataDirInUse = false;
    // Not a flag: what a replay that starts from its battle sets (playBack) beyond the flags'
    // reach: a boss practice of whatever level it was, the fade a battle reached through the
    // menus came in with, and the settings store the battle began with.
    struct ReplayedBattle {
        bool practice = false;
        bool fadeIn = false;
        std::map<std::string, std::string> store;
    };
    std::optional<ReplayedBattle> replayedBattle;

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

// Reads the --update-key file into `updateKey`: the 64 hex digits of an Ed25519 public key, as
// `update-server public-key` prints them, with blank space around them allowed. That key
// replaces the build's for the run, so the flag can only ever narrow trust to it. Returns the
// one-line complaint (no file, not such a key), or empty; without the flag, nothing is read.
std::string loadUpdateKey(Options& options);

}  // namespace host
