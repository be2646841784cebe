// The replay file as the host writes and reads it, and the shelf of the last battles' replays.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/FileUtils.h"
#include "host/desktop/Replay.h"
#include "host/desktop/ReplayShelf.h"
#include "tests/support/ScratchDir.h"

namespace host {
namespace {

// Sets only the frame and the kind; at, code, down and value keep InputEvent's defaults until the
// caller fills in what its kind needs. The round trip below compares those untouched fields too,
// so a back or menu event must read back with the same defaults.
InputEvent event(uint64_t frame, InputKind kind) {
    InputEvent made;
    made.frame = frame;
    made.kind = kind;
    return made;
}

// A recording of the first format: played from the launch.
const char* const kHeader = "zephrak-replay 1\nseed 7\nseries 1\nlevel 4\ncraft 2\npilot 0\n";
// The random source's state as a header writes it.
std::string randomLine(int front, int rear) {
    // Writes the word, then front and rear, then 31 table values i * 1000 - 7: randomLine(3, 0) is
    // "random 3 0 -7 993 1993 ..." up to 29993. The first value is negative, so the sign goes
    // through the parser as well.
    std::string line = "random " + std::to_string(front) + " " + std::to_string(rear);
    for (int i = 0; i < 31; ++i)
        line += " " + std::to_string(i * 1000 - 7);
    // The line end belongs to the result, so callers append the next header or event line
    // directly.
    return line + "\n";
}
// A recording that starts from its battle, up to its first "store" line.
const std::string kBattleHeader =
    "zephrak-replay 2\nseed 7\nseries 1\nlevel 4\ncraft 2\nupgrade 3\npilot 0\npilot-model perfect\n"
    "practice 0\nstart menus\n" +
    randomLine(3, 0);

// Every kind of input, with the awkward values (a float that needs all its digits, a key
// whose name has a space), and the battle's start (the random state at its extremes, store
// texts that are empty, hold blanks, line ends, '%' or any byte) come back from the file
// exactly as they went in.
TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
    // The header numbers sit at or near the top of what the parser takes: 4294967295 is the
    // largest seed (4294967296 is refused below), series ends at 2 and upgrade at 9.
    Replay replay;
    replay.seed = 4294967295u;
    replay.series = 2;
    replay.level = 17;
    replay.craft = 1;
    replay.upgrade = 9;
    replay.pilot = true;
    replay.pilotModel = "novice";
    replay.practice = true;
    // The start has to be one from a battle. After "start launch" the header goes straight on to
    // the controls, so the random state and the store set below would have no lines to live in.
    replay.start = Replay::Start::Chosen;
    // Odd slots hold INT32_MIN and even slots INT32_MAX - i, so slot 0 is 2147483647, slot 1 is
    // -2147483648 and slot 2 is 2147483645. The even values differ from one another, so two
    // swapped slots would show, and the subtraction cannot overflow.
    for (size_t i = 0; i < replay.random.table.size(); ++i)
        replay.random.table[i] = i % 2 ? INT32_MIN : INT32_MAX - static_cast<int32_t>(i);
    // Front must lie three places ahead of rear, counted around the 31 slots: 29 + 3 = 32, which
    // wraps to 1. The headers elsewhere use 3 0 and 4 1 for the same reason, and the bad-file
    // cases break the rule with 5 0.
    replay.random.front = 1;
    replay.random.rear = 29;
    // The value "%41" would come back as "A" if the writer did not escape the percent sign itself.
    // The last key is built with its length, 3, because a plain literal would stop at the leading
    // zero byte and give a second empty key.
    replay.store = {{"", "empty key"},
                    {"coins", ""},
                    {"two words", "a\nb\r\tc"},
                    {"100%", "%41"},
                    {std::string("\0\x7f\xff", 3), "~!"}};
    // The finger goes down, moves and lifts in that order because the parser refuses a move while
    // the finger is not down. Down and move share frame 3: events of one frame are allowed and
    // keep their order.
    InputEvent down = event(3, InputKind::Down);
    down.at = {160.123456f, 0.1f};
    InputEvent move = event(3, InputKind::Move);
    move.at = {-2.5f, 1e-7f};
    InputEvent up = event(9, InputKind::Up);
    up.at = {320, 480};
    InputEvent key = event(22, InputKind::Key);
    key.code = SDLK_LSHIFT;
    key.down = true;
    InputEvent pad = event(22, InputKind::Pad);
    pad.code = SDL_CONTROLLER_BUTTON_DPAD_UP;
    pad.down = false;
    InputEvent axis = event(300, InputKind::Axis);
    axis.code = SDL_CONTROLLER_AXIS_LEFTY;
    axis.value = -0.333333343f;
    // The list is in frame order, 3, 3, 9, 20, 21, 22, 22, 300, as the file must be: a frame lower
    // than the one above it is an error. Back and menu carry nothing but their frame.
    replay.events = {down, move, up, event(20, InputKind::Back), event(21, InputKind::Menu), key, pad, axis};
    // Both changes fall on frame 22, together with a key, a pad button and two changes of the
    // controls, so the order the writer gives one frame can be checked below.
    replay.focusChanges = {{.frame = 22, .background = true}, {.frame = 22, .background = false}};
    // The first hash fills all 16 hexadecimal digits, the most a hash may have, and the second is
    // a single digit. Frame 300 is also the axis event's frame, which the order check at the end
    // relies on.
    replay.hashes = {{300, 0xFFFFFFFFFFFFFFFFull}, {600, 0x1ull}};
    // The end may not come before any frame above it; 650 lies past the last hash at 600.
    replay.endFrame = 650;
    // Controls in an order parsing controls.ini could not give (one action's keys apart, a key
    // with two actions, a name with a space), a dead zone and an offset that need all their
    // digits; then a change to an empty binding, no offset, and back.
    ControlBindings controls;
    controls.keys = {{SDLK_RETURN, Control::Press},
                     {SDLK_x, Control::Bomb},
                     {SDLK_KP_ENTER, Control::Press},
                     {SDLK_RETURN, Control::Bomb},
                     {SDLK_LSHIFT, Control::Slow}};
    controls.buttons = {{SDL_CONTROLLER_BUTTON_A, Control::Press}, {SDL_CONTROLLER_BUTTON_A, Control::Bomb}};
    controls.deadZone = 0.123456791f;
    controls.dragOffset = engine::Vec2{-0.1f, 40.000004f};
    replay.controls = controls;
    ControlBindings none;
    // With no keys or buttons there are no "bind" lines to write, so this change begins at its
    // dead zone. The plain 0 gives the exact text "22 dead-zone 0" that the order checks look for.
    none.deadZone = 0;
    // Two whole changes on one frame stay apart because each block ends with its own "drag-offset"
    // line.
    replay.controlsChanges = {{.frame = 22, .controls = none}, {.frame = 22, .controls = controls}};

    // Writer and parser are tested against each other, so this proves that they agree; the exact
    // wording of the file is pinned by the literal texts in the tests below.
    Replay read = parseReplay(replayText(replay));
    ASSERT_TRUE(read.ok()) << read.error << "\n" << replayText(replay);
    EXPECT_EQ(read.seed, replay.seed);
    EXPECT_EQ(read.series, 2);
    EXPECT_EQ(read.level, 17);
    EXPECT_EQ(read.craft, 1);
    EXPECT_EQ(read.upgrade, 9);
    EXPECT_TRUE(read.pilot);
    EXPECT_EQ(read.pilotModel, "novice");
    EXPECT_TRUE(read.practice);
    EXPECT_EQ(read.start, Replay::Start::Chosen);
    EXPECT_EQ(read.random, replay.random);
    EXPECT_EQ(read.store, replay.store);
    EXPECT_EQ(read.hashes, replay.hashes);
    EXPECT_EQ(read.focusChanges, replay.focusChanges);
    EXPECT_EQ(read.endFrame, 650u);
    EXPECT_EQ(read.controls, replay.controls);
    EXPECT_EQ(read.controlsChanges, replay.controlsChanges);
    // This one has to stop the test: the loop indexes read.events by the written list's size and
    // would run past the end of a shorter one.
    ASSERT_EQ(read.events.size(), replay.events.size());
    for (size_t i = 0; i < replay.events.size(); ++i) {
        const InputEvent& a = replay.events[i];
        const InputEvent& b = read.events[i];
        EXPECT_EQ(a.frame, b.frame) << i;
        EXPECT_EQ(a.kind, b.kind) << i;
        // Positions and the axis value are compared exactly, with no tolerance, since a replay
        // that is off in the last digit could fly another battle.
        EXPECT_EQ(a.at, b.at) << i;
        EXPECT_EQ(a.code, b.code) << i;
        EXPECT_EQ(a.down, b.down) << i;
        EXPECT_EQ(a.value, b.value) << i;
    }
    // A frame's hash is taken before the input stamped with it goes in.
    std::string text = replayText(replay);
    EXPECT_LT(text.find("hash 300 "), text.find("300 axis lefty"));
    // The window's focus goes after the frame's input: the finger lifts as the focus is lost.
    // A change of the controls comes after the input that made it.
    EXPECT_LT(text.find("22 pad dpup up"), text.find("22 dead-zone 0\n"));
    // Taken together, these lines fix the order within frame 22: input first, then the changed
    // controls, then background, then foreground.
    EXPECT_LT(text.find("22 dead-zone 0\n"), text.find("22 background"));
    EXPECT_LT(text.find("22 pad dpup up"), text.find("22 background"));
    EXPECT_LT(text.find("22 background"), text.find("22 foreground"));
}

// A damaged or foreign file is one line's complaint and nothing to play.
TEST(ReplayFile, ABadFileIsALineNumberAndAReason) {
    // The error is only the beginning of the expected message, so a case may leave out the tail of
    // a long one.
    struct Case {
        std::string text;
        std::string error;
    };
    // A std::string copy, because the cases build their texts with +, which does not join two C
    // strings.
    const std::string h = kHeader;
    const std::string b = kBattleHeader;
    // The battle's header from "upgrade" on, the lines above it good.
    const std::string upTo = "zephrak-replay 2\nseed 1\nseries 0\nlevel 0\ncraft 1\n";
    const std::string toStart = upTo + "upgrade 0\npilot 0\npilot-model perfect\npractice 0\n";
    // The third format's header up to its controls, on a run without a battle.
    const std::string c3 =
        "zephrak-replay 3\nseed 1\nseries 0\nlevel 0\ncraft 1\nupgrade 0\npilot 0\n"
        "pilot-model perfect\npractice 0\nstart launch\n";
    for (const Case& c : {
             Case{"", "line 0: not a replay"},
             Case{"zephrak-script 1\n", "line 1: not a replay"},
             Case{"zephrak-replay 4\n", "line 1: a replay of format 4, this build reads formats 1 to 3"},
             Case{"zephrak-replay 0\n", "line 1: a replay of format 0"},
             Case{upTo + "pilot 0\n", "line 6: needs \"upgrade N\" with N from -1 to 9"},
             Case{upTo + "upgrade 10\n", "line 6: needs \"upgrade N\" with N from -1 to 9"},
             Case{upTo + "upgrade 0\npilot 1\n", "line 7: the file ends before \"pilot-model\""},
             Case{upTo + "upgrade 0\npilot 1\npilot-model Perfect\n", "line 8: needs \"pilot-model NAME\""},
             Case{upTo + "upgrade 0\npilot 1\npilot-model a b\n", "line 8: needs \"pilot-model NAME\""},
             Case{upTo + "upgrade 0\npilot 1\npilot-model perfect\npractice 2\n",
                  "line 9: needs \"practice N\" with N from 0 to 1"},
             Case{toStart + "start later\n",
                  "line 10: needs \"start launch\", \"start chosen\" or \"start menus\""},
             Case{upTo + "upgrade -1\npilot 0\npilot-model perfect\npractice 0\nstart menus\n",
                  "line 10: a battle's start needs its series, level, craft and upgrade"},
             Case{toStart + "start chosen\n", "line 10: the file ends before \"random\""},
             Case{toStart + "start chosen\nrandom 3 0 1\n", "line 11: needs \"random FRONT REAR\""},
             Case{toStart + "start chosen\n" + randomLine(5, 0), "line 11: needs \"random FRONT REAR\""},
             Case{toStart + "start chosen\n" + randomLine(33, 30), "line 11: needs \"random FRONT REAR\""},
             Case{b + "store a\nend 0\n", "line 12: needs \"store KEY VALUE\""},
             Case{b + "store a%4 b\nend 0\n", "line 12: needs \"store KEY VALUE\""},
             Case{b + "store a %G1\nend 0\n", "line 12: needs \"store KEY VALUE\""},
             Case{b + "store a 1\nstore a 2\nend 0\n", "line 13: a second \"store\" line for the key a"},
             Case{b + "5 back\nstore a 1\nend 9\n", "line 13: a \"store\" line belongs to the header"},
             Case{h + "store a 1\nend 9\n", "line 7: a \"store\" line belongs to the header"},
             Case{"zephrak-replay 1\nseed -1\n", "line 2: needs \"seed S\""},
             Case{"zephrak-replay 1\nseed 4294967296\n", "line 2: needs \"seed S\""},
             Case{"zephrak-replay 1\nseed 1\nlevel 0\n", "line 3: needs \"series N\" with N from -1 to 2"},
             Case{"zephrak-replay 1\nseed 1\nseries 3\n", "line 3: needs \"series N\""},
             Case{"zephrak-replay 1\nseed 1\nseries 0\nlevel 1000\n", "line 4: needs \"level N\""},
             Case{"zephrak-replay 1\nseed 1\nseries 0\nlevel 0\ncraft 1\npilot 2\n",
                  "line 6: needs \"pilot N\""},
             Case{"zephrak-replay 1\nseed 1\nseries 0\nlevel 0\n", "line 4: the file ends before \"craft\""},
             Case{h, "line 6: the file ends without \"end FRAME\""},
             Case{h + "10 down 1 2\n", "line 7: the file ends without \"end FRAME\""},
             Case{h + "hash 300\nend 300\n", "line 7: needs \"hash FRAME HEX\""},
             Case{h + "hash 300 xyz\nend 300\n", "line 7: a hash is up to 16 hexadecimal digits"},
             Case{h + "hash 300 -1\nend 300\n", "line 7: a hash is up to 16 hexadecimal digits"},
             Case{h + "hash 300 11112222333344445\nend 300\n",
                  "line 7: a hash is up to 16 hexadecimal digits"},
             Case{h + "hash 300 1\nhash 300 2\nend 300\n", "line 8: a second hash for frame 300"},
             Case{h + "hash 600 1\n20 back\nend 600\n", "line 8: frame 20 comes before the frame above it"},
             Case{h + "20 back\nhash 10 1\nend 600\n", "line 8: frame 10 comes before the frame above it"},
             Case{h + "20 back\nend 10\n", "line 8: frame 10 comes before the frame above it"},
             Case{h + "end 10\n20 back\n", "line 8: nothing may follow \"end\""},
             Case{h + "end x\n", "line 7: needs \"end FRAME\""},
             Case{h + "5 jump\nend 10\n", "line 7: unknown event \"jump\""},
             Case{h + "5 key NoSuchKey down\nend 10\n", "line 7: unknown key \"NoSuchKey\""},
             Case{h + "5 move 1 2\nend 10\n", "line 7: the finger is not down"},
             Case{h + "x background\nend 10\n", "line 7: the frame \"x\" is not a whole number"},
             Case{h + "9 foreground\n5 background\nend 10\n",
                  "line 8: frame 5 comes before the frame above it"},
             // The controls, from the third format on (line 11 follows "start").
             Case{c3 + "random 1\n", "line 11: needs the controls' \"bind\""},
             Case{c3, "line 10: the file ends before the controls' \"drag-offset\""},
             Case{c3 + "bind fire key Z\n", "line 11: needs \"bind ACTION key NAME\""},
             Case{c3 + "bind bomb Z\n", "line 11: needs \"bind ACTION key NAME\""},
             Case{c3 + "bind bomb pad a b\n", "line 11: needs \"bind ACTION key NAME\""},
             Case{c3 + "bind bomb key Left Shoe\n", "line 11: unknown key \"Left Shoe\""},
             Case{c3 + "bind bomb pad triangle\n", "line 11: unknown pad button \"triangle\""},
             Case{c3 + "dead-zone 0.95\n", "line 11: needs \"dead-zone Z\" with Z from 0 to 0.9"},
             Case{c3 + "dead-zone nan\n", "line 11: needs \"dead-zone Z\""},
             Case{c3 + "drag-offset none\n", "line 11: the controls' \"dead-zone\" comes before"},
             Case{c3 + "dead-zone 0\ndrag-offset 1\n", "line 12: needs \"drag-offset X Y\""},
             Case{c3 + "dead-zone 0\ndrag-offset 1 inf\n", "line 12: needs \"drag-offset X Y\""},
             Case{c3 + "dead-zone 0\ndrag-offset none\n5 bind up key W\n5 dead-zone 0\nend 9\n",
                  "line 15: a change of the controls is all at frame 5, up to its \"drag-offset\""},
             Case{c3 + "dead-zone 0\ndrag-offset none\n5 dead-zone 0\n6 drag-offset none\nend 9\n",
                  "line 14: a change of the controls is all at frame 5"},
             Case{c3 + "dead-zone 0\ndrag-offset none\n5 dead-zone 0\n5 key a down\nend 9\n",
                  "line 14: needs the controls' \"bind\""},
             Case{c3 + "dead-zone 0\ndrag-offset none\n9 back\n5 dead-zone 0\nend 9\n",
                  "line 14: frame 5 comes before the frame above it"},
             Case{h + "5 dead-zone 0\n5 drag-offset none\nend 9\n",
                  "line 7: a change of the controls needs the controls it changes"},
         }) {
        Replay replay = parseReplay(c.text);
        EXPECT_FALSE(replay.ok()) << c.text;
        // Cutting the message to the expected length compares just its beginning. A message
        // shorter than that is taken whole and fails the comparison.
        EXPECT_EQ(replay.error.substr(0, c.error.size()), c.error) << c.text;
        // Several cases fail only after good lines, such as a "down" with no "end" or a second
        // "store" for one key. What was read before the error must be gone too, so that half a
        // replay cannot be played.
        EXPECT_TRUE(replay.events.empty());
        EXPECT_TRUE(replay.hashes.empty());
        EXPECT_TRUE(replay.store.empty());
    }
}

TEST(ReplayFile, CommentsBlankLinesAndWindowsLineEndsAreFine) {
    // The header already ends its last line, so the first "\r\n" is a line holding nothing but a
    // carriage return. A '#' starts a comment at the head of a line as well as after an event,
    // which leaves the down and the up.
    Replay replay =
        parseReplay(std::string(kHeader) + "\r\n# the finger\r\n5 down 1 2 # in\r\n9 up 1 2\r\nend 9\r\n");
    ASSERT_TRUE(replay.ok()) << replay.error;
    EXPECT_EQ(replay.events.size(), 2u);
    // The end may share its frame with the last event.
    EXPECT_EQ(replay.endFrame, 9u);
    EXPECT_FALSE(replay.pilot);
    EXPECT_TRUE(replay.choseBattle());
    EXPECT_EQ(replay.start, Replay::Start::Launch);  // the first format plays from the launch
    EXPECT_FALSE(replay.controls);                   // nor does it keep the controls
}

// Playing a file back takes its seed and battle, and never runs past its end.
TEST(ReplayFile, PlayingBackTakesTheRunFromTheFile) {
    // In the file -1 stands for a choice that was not made. It is within the allowed range and
    // must leave the option unset, not set to -1.
    Replay replay =
        parseReplay("zephrak-replay 1\nseed 99\nseries -1\nlevel -1\ncraft -1\npilot 1\nend 500\n");
    ASSERT_TRUE(replay.ok()) << replay.error;
    Options options;
    playBack(replay, options);
    EXPECT_EQ(options.seed, 99u);
    EXPECT_FALSE(options.series);
    EXPECT_FALSE(options.level);
    EXPECT_TRUE(options.autoplay);
    // With no limit of its own the run takes the file's end frame, 500.
    EXPECT_EQ(options.frames, 500u);

    // The first format starts at the launch, so there is no stored battle to hand over.
    EXPECT_FALSE(options.replayedBattle);

    Options shorter;
    // A limit already in the options stays when it is the smaller: 120 against the file's 500
    // gives 120.
    shorter.frames = 120;
    playBack(replay, shorter);
    EXPECT_EQ(shorter.frames, 120u);
}

// A recording that starts from its battle chooses that battle whole: its craft, upgrade and
// pilot, its fade from the menus, its practice and its store.
TEST(ReplayFile, PlayingBackABattleTakesItsStartFromTheFile) {
    struct Case {
        std::string start;
        bool pilot;
        bool fadeIn;
    };
    // Only "start menus" asks for the fade; a chosen battle begins without it.
    for (const Case& c : {Case{"menus", false, true}, Case{"chosen", true, false}}) {
        // The blank in the key is written %20 because a bare blank separates key from value on a
        // "store" line.
        Replay replay =
            parseReplay("zephrak-replay 2\nseed 8\nseries 2\nlevel 3\ncraft 4\nupgrade 5\npilot " +
                        std::string(c.pilot ? "1" : "0") + "\npilot-model skilled\npractice 1\nstart " +
                        c.start + "\n" + randomLine(4, 1) + "store k%20 v\nend 900\n");
        ASSERT_TRUE(replay.ok()) << replay.error;
        EXPECT_FALSE(replay.controls) << "the second format keeps no controls";
        Options options;
        playBack(replay, options);
        EXPECT_EQ(options.seed, 8u) << c.start;
        EXPECT_EQ(options.series, 2) << c.start;
        EXPECT_EQ(options.level, 3) << c.start;
        EXPECT_EQ(options.craft, 4) << c.start;
        EXPECT_EQ(options.upgrade, 5) << c.start;
        EXPECT_EQ(options.autoplay, c.pilot) << c.start;
        // The header names the skilled model in both cases, but it reaches the options only when
        // the pilot flies.
        EXPECT_EQ(options.pilot, c.pilot ? "skilled" : "") << c.start;
        EXPECT_EQ(options.frames, 900u) << c.start;
        // Stops the test here, because the checks after it dereference the optional.
        ASSERT_TRUE(options.replayedBattle) << c.start;
        EXPECT_TRUE(options.replayedBattle->practice) << c.start;
        EXPECT_EQ(options.replayedBattle->fadeIn, c.fadeIn) << c.start;
        EXPECT_EQ(options.replayedBattle->store, (std::map<std::string, std::string>{{"k ", "v"}}))
            << c.start;
    }
}

TEST(ReplayShelf, KeepsTheLastTenAndDropsTheOldest) {
    engine::ScratchDir dir("shelf");
    ReplayShelf shelf(dir.path());
    // Asking before the replays directory exists is fine and gives an empty name.
    EXPECT_EQ(shelf.newest(), "");
    // The test makes the directory itself, since an ofstream does not create one and nothing has
    // been kept yet.
    std::filesystem::create_directories(dir / "replays");
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // shelf looks.
    std::ofstream(dir / "replays/notes.txt") << "not a replay";
    // Eleven battles on a shelf of ten: keeping the eleventh pushes out number 1 and leaves 2 to
    // 11. The empty name would mean that nothing was kept.
    for (int battle = 1; battle <= 11; ++battle)
        ASSERT_NE(shelf.keep("battle " + std::to_string(battle)), "");

    std::vector<std::string> kept = shelf.replays();
    // The size must hold before front() is used. The list runs from the oldest to the newest.
    ASSERT_EQ(kept.size(), 10u);
    EXPECT_EQ(std::filesystem::path(kept.front()).filename(), "replay-000002.txt");
    EXPECT_EQ(std::filesystem::path(shelf.newest()).filename(), "replay-000011.txt");
    // readFile gives an optional, so a file that cannot be read compares unequal and fails the
    // check.
    EXPECT_EQ(engine::FileUtils::readFile(shelf.newest()), "battle 11");
    EXPECT_EQ(engine::FileUtils::readFile(kept.front()), "battle 2");
    EXPECT_FALSE(std::filesystem::exists(dir / "replays/replay-000001.txt"));
    EXPECT_TRUE(std::filesystem::exists(dir / "replays/notes.txt"));  // not ours: left alone
}

// The numbers go on from the highest kept, past a gap or six digits, never reusing one.
TEST(ReplayShelf, TheNextNumberFollowsTheHighestKept) {
    engine::ScratchDir dir("shelf");
    std::filesystem::create_directories(dir / "replays");
    // Numbers 4 to 999998 are free, but the next one comes from the highest, not from the first
    // gap.
    std::ofstream(dir / "replays/replay-000003.txt") << "old";
    std::ofstream(dir / "replays/replay-999999.txt") << "older";
    // The second argument is how many replays the shelf keeps, here two instead of ten.
    ReplayShelf shelf(dir.path(), 2);
    // 999999 + 1 takes seven digits: the six in a name are a minimum width, padded with zeros, not
    // a limit.
    EXPECT_EQ(std::filesystem::path(shelf.keep("new")).filename(), "replay-1000000.txt");
    std::vector<std::string> kept = shelf.replays();
    // Three files against a limit of two, so number 3 goes.
    ASSERT_EQ(kept.size(), 2u);
    // The order is by number, not by name: as text "replay-1000000.txt" sorts before
    // "replay-999999.txt", and the newest replay would be taken for the oldest.
    EXPECT_EQ(std::filesystem::path(kept.front()).filename(), "replay-999999.txt");
}

}  // namespace
}  // namespace host
