/*
 * Checks the command line from raw arguments to usable Options, in the order a run needs them.
 * parseOptions fills the fields or returns an exit code with text: 0 for help, 2 for a refused
 * argument. checkPaths and loadUpdateKey then work on an Options object and touch the disk,
 * returning an empty string when all is well and otherwise a message that names the flag. Refused
 * arguments and key files are tables run by parameterized tests, and the disk tests share the
 * HostPaths fixture, which gives them a scratch directory.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/desktop/Options.h"

namespace host {
namespace {

ParsedOptions parse(std::vector<std::string> args) {
    return parseOptions(args);
}

TEST(HostFlags, DefaultsWithoutArguments) {
    ParsedOptions parsed = parse({});
    // exitCode tests false when the arguments are good and the program may go on. ASSERT is used
    // because the fields mean little after a refusal.
    ASSERT_FALSE(parsed.exitCode);
    const Options& o = parsed.options;
    EXPECT_EQ(o.windowWidth, 450);
    EXPECT_EQ(o.windowHeight, 800);
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.frames);
    EXPECT_FALSE(o.seed);
    EXPECT_FALSE(o.wantsScreenshots());
}

TEST(HostFlags, EveryFlagLandsInItsField) {
    // The values differ from the defaults, such as 720x1280 against 450x800, so a flag that is
    // parsed but not stored shows up. --screenshot-every takes two values, and its 30 and "shots"
    // land in two fields.
    ParsedOptions parsed = parse({"--window",
                                  "720x1280",
                                  "--fullscreen",
                                  "--headless",
                                  "--frames",
                                  "90",
                                  "--screenshot",
                                  "last.png",
                                  "--screenshot-every",
                                  "30",
                                  "shots",
                                  "--seed",
                                  "4294967295",
                                  "--data-dir",
                                  "/tmp/z",
                                  "--script",
                                  "in.txt",
                                  "--lang",
                                  "zh",
                                  "--mute",
                                  "--autoplay",
                                  "--series",
                                  "2",
                                  "--level",
                                  "4",
                                  "--update-server",
                                  "http://127.0.0.1:8080",
                                  "--update-key",
                                  "publisher.pub",
                                  "--realtime",
                                  "--frame-times",
                                  "frames.txt"});
    ASSERT_FALSE(parsed.exitCode) << parsed.text;
    const Options& o = parsed.options;
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 90u);
    EXPECT_EQ(o.screenshotFile, "last.png");
    EXPECT_EQ(o.screenshotEvery, 30u);
    EXPECT_EQ(o.screenshotDir, "shots");
    // The largest 32-bit unsigned value must survive whole; 4294967296, one more, is among the
    // refused values below.
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.dataDir, "/tmp/z");
    EXPECT_EQ(o.scriptFile, "in.txt");
    EXPECT_EQ(o.lang, "zh");
    EXPECT_TRUE(o.mute);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.series, 2);
    EXPECT_EQ(o.level, 4);
    EXPECT_EQ(o.updateServer, "http://127.0.0.1:8080");
    EXPECT_EQ(o.updateKeyFile, "publisher.pub");
    EXPECT_EQ(o.updateKey, "") << "read only by loadUpdateKey";
    EXPECT_TRUE(o.realtime);
    EXPECT_EQ(o.frameTimesFile, "frames.txt");
    EXPECT_TRUE(o.wantsScreenshots());
}

TEST(HostFlags, ValueAfterEqualsSignAndLastRepeatWins) {
    // Both spellings fill the same field, so --frames=10 is replaced by the later --frames 20.
    ParsedOptions parsed =
        parse({"--frames=10", "--seed", "0", "--lang=en", "--frames", "20", "--data-dir=d"});
    ASSERT_FALSE(parsed.exitCode) << parsed.text;
    EXPECT_EQ(parsed.options.frames, 20u);
    // Zero is a real seed, unlike --frames 0, which is refused.
    EXPECT_EQ(parsed.options.seed, 0u);
    EXPECT_EQ(parsed.options.lang, "en");
    EXPECT_EQ(parsed.options.dataDir, "d");
}

TEST(HostFlags, HelpListsEveryFlagAndExitsZero) {
    for (const char* help : {"--help", "-h"}) {
        // Help stands between a good flag and an unknown one. It must win over --bogus, which by
        // itself would give exit code 2.
        ParsedOptions parsed = parse({"--frames", "5", help, "--bogus"});
        ASSERT_EQ(parsed.exitCode, 0);
        // The space after "--screenshot " matters: without it the search would also be met by
        // --screenshot-every, and a missing --screenshot entry would go unnoticed.
        for (const char* flag :
             {"--window", "--fullscreen", "--headless", "--frames", "--screenshot ", "--screenshot-every",
              "--seed", "--data-dir", "--script", "--lang", "--mute", "--autoplay", "--series", "--level",
              "--update-server", "--record", "--replay", "--practice-boss", "--help"})
            EXPECT_NE(parsed.text.find(flag), std::string::npos) << flag;
        for (const char* flag : {"--update-key", "--realtime", "--frame-times"})
            EXPECT_NE(parsed.text.find(flag), std::string::npos) << flag;
    }
}

// Which levels a series has is in its level list, not in the flag: the help sends the player
// there and promises no range of its own. What is not a level number at all is refused here.
TEST(HostFlags, TheHelpSaysALevelMustBeInItsSeriesList) {
    std::string help = parse({"--help"}).text;
    // The two leading spaces and the one after the name pick out the flag's own entry, not a
    // mention of --level in another flag's text.
    size_t start = help.find("  --level ");
    ASSERT_NE(start, std::string::npos) << help;
    // If the entry were the last line with no newline, find would give npos; the length is then
    // larger than what is left, and substr stops at the end of the text.
    std::string line = help.substr(start, help.find('\n', start) - start);
    EXPECT_NE(line.find("level list"), std::string::npos) << line;
    EXPECT_NE(line.find("refused"), std::string::npos) << line;
    // The number 999 belongs in the error for a value out of range, checked next, and must stay
    // out of the help, where it would read as a promise that such levels exist.
    EXPECT_EQ(line.find("999"), std::string::npos) << line;

    std::string error = parse({"--level", "1000"}).text;
    EXPECT_NE(error.find("0 to 999"), std::string::npos) << error;
    // The upper bound is included: 999 parses, 1000 does not.
    EXPECT_FALSE(parse({"--level", "999"}).exitCode);
}

// A flag's value is never the next flag: `--data-dir --headless` would otherwise make a
// directory named "--headless".
class HostFlagsValueIsAFlag : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(HostFlagsValueIsAFlag, IsRefusedInOneLineWithExitCodeTwo) {
    const std::vector<std::string>& args = GetParam();
    ParsedOptions parsed = parseOptions(args);
    ASSERT_EQ(parsed.exitCode, 2);
    // Cuts the flag's name out of the first argument: "--data-dir=--headless" gives "--data-dir".
    // Without an equals sign find gives npos and substr keeps the whole argument.
    EXPECT_TRUE(parsed.text.starts_with("zephrak: " + args[0].substr(0, args[0].find('=')))) << parsed.text;
    // The message must also show the value that was refused, not just the flag that wanted one.
    EXPECT_NE(parsed.text.find("--headless"), std::string::npos) << parsed.text;
    EXPECT_EQ(parsed.text.find('\n'), std::string::npos) << parsed.text;
}

// --screenshot-every appears twice because each of its two values has to be checked, and
// --data-dir twice because the form with an equals sign must be refused as well. A new flag that
// takes a value needs a row here to be covered.
INSTANTIATE_TEST_SUITE_P(EveryFlagWithAValue, HostFlagsValueIsAFlag,
                         testing::Values(std::vector<std::string>{"--window", "--headless"},
                                         std::vector<std::string>{"--frames", "--headless"},
                                         std::vector<std::string>{"--screenshot", "--headless"},
                                         std::vector<std::string>{"--screenshot-every", "--headless", "dir"},
                                         std::vector<std::string>{"--screenshot-every", "5", "--headless"},
                                         std::vector<std::string>{"--seed", "--headless"},
                                         std::vector<std::string>{"--data-dir", "--headless"},
                                         std::vector<std::string>{"--data-dir=--headless"},
                                         std::vector<std::string>{"--script", "--headless"},
                                         std::vector<std::string>{"--lang", "--headless"},
                                         std::vector<std::string>{"--series", "--headless"},
                                         std::vector<std::string>{"--level", "--headless"},
                                         std::vector<std::string>{"--report", "--headless"},
                                         std::vector<std::string>{"--update-key", "--headless"},
                                         std::vector<std::string>{"--frame-times", "--headless"}));

// A command line to refuse and a piece of text its message must contain. A longer piece pins down
// which rule refused it: "--frames needs N" is for a missing value, while "--frames" alone would
// fit the other errors of that flag too.
struct BadCase {
    std::vector<std::string> args;
    std::string mentions;  // the flag, or the word that names what is wrong
};

// The case by its command line, as ctest names it.
void PrintTo(const BadCase& c, std::ostream* out) {
    // An empty argument is shown as a pair of quotes; otherwise the rows for --frames with an
    // empty value and --frames with no value would carry the same label.
    for (const std::string& arg : c.args)
        *out << (arg.empty() ? "\"\"" : arg) << ' ';
}

class HostFlagsBadValue : public testing::TestWithParam<BadCase> {};

// The text must hold no newline at all, not even at its end, so whoever prints it has to add one.
TEST_P(HostFlagsBadValue, IsOneClearLineAndExitCodeTwo) {
    ParsedOptions parsed = parseOptions(GetParam().args);
    ASSERT_EQ(parsed.exitCode, 2);
    EXPECT_TRUE(parsed.text.starts_with("zephrak: ")) << parsed.text;
    EXPECT_NE(parsed.text.find(GetParam().mentions), std::string::npos) << parsed.text;
    EXPECT_EQ(parsed.text.find('\n'), std::string::npos) << parsed.text;
}

// Many rows sit just past a limit: 8193 for a window side whose range is 64 to 8192, or 4294967296
// for a 32-bit seed. Others break a rule between flags: --craft and --upgrade need a battle, and
// --pilot needs --autoplay even when --series has already chosen one. The equals sign is refused
// for --mute, which takes no value, and for --screenshot-every, which takes two.
INSTANTIATE_TEST_SUITE_P(
    Values, HostFlagsBadValue,
    testing::Values(BadCase{{"--window", "450"}, "--window"}, BadCase{{"--window", "450x"}, "--window"},
                    BadCase{{"--window", "x800"}, "--window"}, BadCase{{"--window", "450x800x2"}, "--window"},
                    BadCase{{"--window", "-450x800"}, "--window"},
                    BadCase{{"--window", "10x800"}, "--window"}, BadCase{{"--window", "450X800"}, "--window"},
                    BadCase{{"--window", "16384x16384"}, "64 to 8192"},
                    BadCase{{"--window", "450x8193"}, "--window"}, BadCase{{"--frames", "0"}, "--frames"},
                    BadCase{{"--frames", "-3"}, "--frames"}, BadCase{{"--frames", "12abc"}, "--frames"},
                    BadCase{{"--frames", "+5"}, "--frames"}, BadCase{{"--frames", ""}, "--frames"},
                    BadCase{{"--frames", "99999999999999999999999"}, "--frames"},
                    BadCase{{"--frames"}, "--frames needs N"}, BadCase{{"--screenshot", ""}, "--screenshot"},
                    BadCase{{"--screenshot-every", "0", "dir"}, "--screenshot-every"},
                    BadCase{{"--screenshot-every", "10"}, "--screenshot-every needs N DIR"},
                    BadCase{{"--screenshot-every", "10", ""}, "--screenshot-every"},
                    BadCase{{"--screenshot-every=10", "dir"}, "'='"},
                    BadCase{{"--seed", "4294967296"}, "--seed"}, BadCase{{"--seed", "-1"}, "--seed"},
                    BadCase{{"--seed", "1.5"}, "--seed"}, BadCase{{"--data-dir", ""}, "--data-dir"},
                    BadCase{{"--script"}, "--script"}, BadCase{{"--lang", "fr"}, "en or zh"},
                    BadCase{{"--lang", "EN"}, "--lang"}, BadCase{{"--series", "3"}, "--series"},
                    BadCase{{"--level", "x"}, "--level"}, BadCase{{"--level", "1000"}, "--level"},
                    BadCase{{"--report", "r.json"}, "--report needs a battle"},
                    BadCase{{"--report"}, "--report needs FILE"}, BadCase{{"--mute=yes"}, "'='"},
                    BadCase{{"--update-server", "127.0.0.1:8080"}, "http://"},
                    BadCase{{"--update-server", "ftp://example.test"}, "--update-server"},
                    BadCase{{"--update-server", "http://"}, "--update-server"},
                    BadCase{{"--autoplay", "--craft", "10"}, "--craft"},
                    BadCase{{"--autoplay", "--craft", "-1"}, "--craft"},
                    BadCase{{"--autoplay", "--upgrade", "10"}, "--upgrade"},
                    BadCase{{"--autoplay", "--upgrade", "two"}, "--upgrade"},
                    BadCase{{"--autoplay", "--pilot", "expert"}, "perfect, skilled, average, novice"},
                    BadCase{{"--autoplay", "--pilot", ""}, "--pilot"},
                    BadCase{{"--craft", "2"}, "--craft and --upgrade need a battle"},
                    BadCase{{"--series", "0", "--pilot", "novice"}, "--pilot needs --autoplay"},
                    BadCase{{"--frobnicate"}, "unknown option --frobnicate"},
                    BadCase{{"stray"}, "unexpected argument stray"}));

// A chosen battle's tool stock: in range, with a battle, and not in a recording (whose replay
// starts from the stored profile's own stocks).
INSTANTIATE_TEST_SUITE_P(Tools, HostFlagsBadValue,
                         testing::Values(BadCase{{"--autoplay", "--tools", "10"}, "--tools"},
                                         BadCase{{"--autoplay", "--tools", "-1"}, "--tools"},
                                         BadCase{{"--tools", "3"}, "--tools needs a battle"},
                                         BadCase{{"--autoplay", "--tools", "0", "--record", "r.txt"},
                                                 "--tools cannot be recorded"}));

// An empty value and a missing one are separate mistakes; the missing one is told what the flag
// needs.
INSTANTIATE_TEST_SUITE_P(UpdateKey, HostFlagsBadValue,
                         testing::Values(BadCase{{"--update-key", ""}, "--update-key"},
                                         BadCase{{"--update-key"}, "--update-key needs FILE"}));

TEST(HostFlags, BadValueMessageQuotesWhatWasGiven) {
    ParsedOptions parsed = parse({"--frames", "ten"});
    ASSERT_EQ(parsed.exitCode, 2);
    EXPECT_NE(parsed.text.find("\"ten\""), std::string::npos) << parsed.text;
}

// Gives a disk test its own scratch directory in dir_, made before the test body runs and removed
// after it.
class HostPaths : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart, and the test's name
        // keeps tests within one process apart.
        dir_ = std::filesystem::temp_directory_path() /
               ("zephrak-host-paths-" + std::to_string(getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so a directory left by an earlier run is cleared
        // first; files in it could make a missing-file check pass or fail wrongly.
        std::filesystem::remove_all(dir_);
        // Parents are made as well, which parameterized tests need: their name holds a slash, as
        // in "TakesTheHexOfOnePublicKey/Short", and so adds a level to the path.
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(HostPaths, ScreenshotDirectoryIsMadeAndFileDirectoryMustExist) {
    Options options;
    options.screenshotEvery = 5;
    options.screenshotDir = (dir_ / "a" / "b").string();
    options.screenshotFile = (dir_ / "last.png").string();
    // checkPaths does more than look: it creates the screenshot directory, here two levels deep,
    // so calling it changes the disk.
    EXPECT_EQ(checkPaths(options), "");
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "a" / "b"));

    // For a single file the directory is not created. The missing one is reported, so a mistyped
    // path does not leave new directories behind.
    options.screenshotFile = (dir_ / "missing" / "last.png").string();
    std::string problem = checkPaths(options);
    EXPECT_NE(problem.find("--screenshot"), std::string::npos) << problem;
}

TEST_F(HostPaths, FileFlagsNeedTheirDirectory) {
    Options options;
    options.reportFile = (dir_ / "report.json").string();
    options.frameTimesFile = (dir_ / "frames.txt").string();
    EXPECT_EQ(checkPaths(options), "");
    // The pairs hold pointers to the fields, so writing through file changes options itself and
    // the next checkPaths call sees it.
    for (auto [file, flag] :
         {std::pair{&options.reportFile, "--report"}, std::pair{&options.frameTimesFile, "--frame-times"}}) {
        // The good path is put back after the check, so that just one path is wrong in each round.
        // Otherwise the bad --report path would still be there when --frame-times is tried, and
        // could be the one reported.
        const std::string kept = *file;
        *file = (dir_ / "missing" / "out.txt").string();
        std::string problem = checkPaths(options);
        EXPECT_NE(problem.find(flag), std::string::npos) << problem;
        *file = kept;
    }
}

// The replay is read, not written, so the file itself has to be there and not merely its
// directory.
TEST_F(HostPaths, ReplayFileMustExist) {
    Options options;
    options.replayFile = (dir_ / "battle.rec").string();
    EXPECT_NE(checkPaths(options).find("--replay"), std::string::npos);
    // The temporary stream is closed at the end of this statement, so the file exists before the
    // next check. Its single "x" is enough because checkPaths does not judge the contents.
    std::ofstream(options.replayFile) << "x";
    EXPECT_EQ(checkPaths(options), "");
}

TEST_F(HostPaths, ScreenshotDirectoryThatIsAFileIsAnError) {
    Options options;
    options.screenshotEvery = 5;
    options.screenshotDir = (dir_ / "taken").string();
    // An ordinary file now holds the name the directory would need, so creating the directory
    // cannot work and the flag must be named.
    std::ofstream(options.screenshotDir) << "x";
    EXPECT_NE(checkPaths(options).find("--screenshot-every"), std::string::npos);
}

// A public key as hex, upper-case digits and all.
const std::string kKeyHex = std::string(64, 'a').replace(0, 2, "0F");

struct KeyFileCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits, as GoogleTest requires.
    const char* name;
    std::string text;  // the file's bytes
    bool accepted;
};

void PrintTo(const KeyFileCase& c, std::ostream* out) {
    *out << c.name;
}

// Takes the scratch directory from HostPaths and adds the parameter through WithParamInterface.
// TestWithParam would not do here, because it derives from testing::Test itself and would bring in
// a second copy of that base.
class HostUpdateKey : public HostPaths, public testing::WithParamInterface<KeyFileCase> {};

// `update-server public-key` prints the key and a newline; a file that holds anything but one
// such key stops the run before it starts, rather than leaving it to trust the build's key.
TEST_P(HostUpdateKey, TakesTheHexOfOnePublicKey) {
    const KeyFileCase& c = GetParam();
    Options options;
    options.updateKeyFile = (dir_ / "publisher.pub").string();
    // Binary mode writes the bytes as given; in text mode some platforms would turn \n into \r\n,
    // and the rows about line ends would no longer test what they say.
    std::ofstream(options.updateKeyFile, std::ios::binary) << c.text;
    std::string problem = loadUpdateKey(options);
    if (c.accepted) {
        EXPECT_EQ(problem, "");
        // The blanks around the key are gone but its letters keep their case: the upper-case F in
        // "0F" is not folded.
        EXPECT_EQ(options.updateKey, kKeyHex);
    } else {
        EXPECT_NE(problem.find("--update-key"), std::string::npos) << problem;
        EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
        // A refused file leaves no partial key in the field, so the returned message is what tells
        // the caller to stop.
        EXPECT_EQ(options.updateKey, "");
    }
}

// Short has 62 digits and Long 66, so length alone refuses them. NotHex drops one digit and adds a
// g, which keeps the length at 64 and leaves the wrong letter as the one fault. Blanks are
// accepted around the key but not between two keys. The function at the end names the tests after
// the rows instead of numbering them.
INSTANTIATE_TEST_SUITE_P(
    Files, HostUpdateKey,
    testing::Values(
        KeyFileCase{"AsPrinted", kKeyHex + "\n", true}, KeyFileCase{"Bare", kKeyHex, true},
        KeyFileCase{"BlankAround", "  \r\n" + kKeyHex + " \t\r\n", true}, KeyFileCase{"Empty", "", false},
        KeyFileCase{"Blank", " \n", false}, KeyFileCase{"Short", kKeyHex.substr(2) + "\n", false},
        KeyFileCase{"Long", kKeyHex + "00\n", false}, KeyFileCase{"NotHex", kKeyHex.substr(1) + "g\n", false},
        KeyFileCase{"TwoKeys", kKeyHex + "\n" + kKeyHex + "\n", false},
        KeyFileCase{"Pem", "-----BEGIN PUBLIC KEY-----\nMCowBQYDK2VwAyEA\n-----END PUBLIC KEY-----\n",
                    false}),
    [](const testing::TestParamInfo<KeyFileCase>& param) { return std::string(param.param.name); });

TEST_F(HostPaths, AnUpdateKeyFileThatIsNotThereStopsTheRun) {
    Options options;
    // With no file named, loadUpdateKey succeeds without reading, so it can be called whether or
    // not the flag was given.
    EXPECT_EQ(loadUpdateKey(options), "") << "no flag, nothing to read";
    options.updateKeyFile = (dir_ / "missing.pub").string();
    EXPECT_NE(loadUpdateKey(options).find("cannot read"), std::string::npos);
    EXPECT_EQ(options.updateKey, "");
}

}  // namespace
}  // namespace host
