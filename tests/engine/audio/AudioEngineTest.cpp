#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/ToneWav.h"
#include "tests/support/ScratchDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Kind = AudioEvent::Kind;

// Sets an environment variable for the test and puts the old value back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (saved_)
            setenv(name_, saved_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

void writeFile(const std::string& path, const std::string& contents) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

// Resources under a scratch root ("HD" search path, as the game has), each test on a
// freshly made audio engine.
class AudioEngineTest : public testing::Test {
protected:
    void SetUp() override {
        AudioEngine::end();
        FileUtils::resetForTests();
        FileUtils& files = FileUtils::instance();
        files.setResourceRoot(dir_.path());
        files.setWritableDir(dir_ / "writable");
        files.setSearchPaths({"HD"});
        writeFile(dir_ / "HD/audio/menu.wav", toneWav(0.5));
        writeFile(dir_ / "HD/audio/battle.wav", toneWav(0.5));
        writeFile(dir_ / "HD/audio/click.wav", toneWav(0.05));
        writeFile(dir_ / "HD/audio/shoot.wav", toneWav(0.05));
        writeFile(dir_ / "HD/audio/broken.wav", "RIFF but not really a wave file at all");
    }
    void TearDown() override {
        AudioEngine::end();
        FileUtils::resetForTests();
    }

    ScratchDir dir_;
};

enum class Setup { SilentAsked, DummyDevice, NoSuchDevice, Headless };

struct OutputCase {
    const char* name;
    Setup setup;
    AudioOutput expected;
};

void PrintTo(const OutputCase& c, std::ostream* os) {
    *os << c.name;
}

class AudioOutputs : public AudioEngineTest, public testing::WithParamInterface<OutputCase> {};

// The same calls give the same record on any output: what a game test asserts holds on a
// developer's speakers and on a headless CI box alike.
TEST_P(AudioOutputs, RecordTheSameEvents) {
    const OutputCase& c = GetParam();
    const char* driver = c.setup == Setup::DummyDevice    ? "dummy"
                         : c.setup == Setup::NoSuchDevice ? "no-such-driver"
                                                          : nullptr;
    ScopedEnv env("SDL_AUDIODRIVER", driver);
    AudioEngine& audio = AudioEngine::instance();
    audio.setSilent(c.setup == Setup::SilentAsked);
    audio.setHeadless(c.setup == Setup::Headless);
    EXPECT_EQ(audio.output(), AudioOutput::Closed);  // nothing opens before the first sound

    audio.preloadBackgroundMusic("audio/menu.wav");
    EXPECT_STREQ(outputName(audio.output()), outputName(c.expected));
    audio.playBackgroundMusic("audio/menu.wav");
    EXPECT_GT(audio.playEffect("audio/click.wav"), 0);
    audio.playEffect("audio/shoot.wav");
    audio.playEffect("audio/click.wav");
    audio.pauseBackgroundMusic();
    audio.pauseBackgroundMusic();  // already paused: nothing happens
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_EQ(audio.playEffect("audio/missing.wav"), 0);
    EXPECT_EQ(audio.playEffect("audio/broken.wav"), 0);
    audio.playBackgroundMusic("audio/missing.wav");  // keeps the menu track
    EXPECT_EQ(audio.backgroundMusic(), "audio/menu.wav");
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.playBackgroundMusic("audio/battle.wav");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    audio.resumeBackgroundMusic();  // nothing to resume
    audio.stopAllEffects();

    std::deque<AudioEvent> expected{
        {Kind::MusicPreloaded, "audio/menu.wav"},
        {Kind::MusicStarted, "audio/menu.wav"},
        {Kind::EffectPlayed, "audio/click.wav"},
        {Kind::EffectPlayed, "audio/shoot.wav"},
        {Kind::EffectPlayed, "audio/click.wav"},
        {Kind::MusicPaused, "audio/menu.wav"},
        {Kind::MusicResumed, "audio/menu.wav"},
        {Kind::EffectsPaused, ""},
        {Kind::EffectsResumed, ""},
        {Kind::MusicStarted, "audio/battle.wav"},
        {Kind::MusicStopped, "audio/battle.wav"},
        {Kind::EffectsStopped, ""},
    };
    EXPECT_EQ(audio.record().events(), expected) << audio.record().describe();
    EXPECT_EQ(audio.record().effectPlays("audio/click.wav"), 2);
    EXPECT_EQ(audio.record().effectPlays("audio/shoot.wav"), 1);
    EXPECT_EQ(audio.record().effectPlays("audio/broken.wav"), 0);
    EXPECT_EQ(audio.record().musicStarts("audio/menu.wav"), 1);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.backgroundMusic(), "");
    // Only a device that is heard decodes music: a muted run checks the tracks and records
    // them all the same.
    EXPECT_EQ(audio.musicTracksDecoded(), c.expected == AudioOutput::Device ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Outputs, AudioOutputs,
                         testing::Values(OutputCase{"silent_asked", Setup::SilentAsked, AudioOutput::Silent},
                                         OutputCase{"dummy_device", Setup::DummyDevice, AudioOutput::Device},
                                         OutputCase{"no_device", Setup::NoSuchDevice, AudioOutput::Silent},
                                         // no output at all, files still checked: the same record
                                         OutputCase{"headless", Setup::Headless, AudioOutput::RecordOnly}),
                         [](const testing::TestParamInfo<OutputCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(AudioEngineTest, MissingAndBrokenFilesAreReportedOnceEach) {
    AudioEngine& audio = AudioEngine::instance();
    audio.setSilent(true);
    // The log remembers what it reported for the whole process: a name of this run's own.
    static int run = 0;
    const std::string missing = "audio/missing-" + std::to_string(++run) + ".wav";
    Log::resetProblemCount();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(audio.playEffect(missing), 0);
        EXPECT_EQ(audio.playEffect("audio/broken.wav"), 0);
        audio.playBackgroundMusic("audio/broken.wav");
        audio.preloadEffect(missing);
    }
    EXPECT_EQ(Log::problemCount(), 2);  // one per file: music and effects share the reason
    EXPECT_TRUE(audio.record().events().empty()) << audio.record().describe();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, EffectsOutnumberingTheChannelsAllPlay) {
    ScopedEnv env("SDL_AUDIODRIVER", "dummy");
    AudioEngine& audio = AudioEngine::instance();
    audio.preloadEffect("audio/shoot.wav");
    std::vector<int> ids;
    for (int i = 0; i < 40; ++i)
        ids.push_back(audio.playEffect("audio/shoot.wav"));
    EXPECT_EQ(audio.output(), AudioOutput::Device);
    for (size_t i = 1; i < ids.size(); ++i)
        EXPECT_GT(ids[i], ids[i - 1]);
    EXPECT_GT(ids.front(), 0);
    EXPECT_EQ(audio.record().effectPlays("audio/shoot.wav"), 40);
    audio.stopEffect(ids.back());
    audio.stopEffect(ids.front());  // long since replaced on its channel: nothing to do
    audio.unloadEffect("audio/shoot.wav");
    EXPECT_GT(audio.playEffect("audio/shoot.wav"), ids.back());  // loads again on demand
}

TEST_F(AudioEngineTest, GoingSilentMidTrackCarriesTheMusicOver) {
    ScopedEnv env("SDL_AUDIODRIVER", "dummy");
    AudioEngine& audio = AudioEngine::instance();
    audio.setBackgroundMusicVolume(1.5f);
    audio.setEffectsVolume(-0.5f);
    audio.playBackgroundMusic("audio/battle.wav");
    ASSERT_EQ(audio.output(), AudioOutput::Device);
    EXPECT_EQ(audio.musicTracksDecoded(), 1);
    audio.pauseBackgroundMusic();
    audio.setSilent(true);
    EXPECT_EQ(audio.output(), AudioOutput::Silent);
    EXPECT_EQ(audio.musicTracksDecoded(), 1);  // carried over without decoding it again
    EXPECT_EQ(audio.backgroundMusic(), "audio/battle.wav");
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    audio.setSilent(false);
    EXPECT_EQ(audio.output(), AudioOutput::Device);
    EXPECT_EQ(audio.musicTracksDecoded(), 2);  // heard again: decoded afresh
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.record().musicStarts("audio/battle.wav"), 1);  // a switch is not a new start
    EXPECT_EQ(audio.backgroundMusicVolume(), 1.f);
    EXPECT_EQ(audio.effectsVolume(), 0.f);
}

TEST_F(AudioEngineTest, RecordKeepsTheLatestEventsAndExactCounts) {
    AudioEngine& audio = AudioEngine::instance();
    audio.setSilent(true);
    audio.playBackgroundMusic("audio/menu.wav");
    const int plays = static_cast<int>(AudioRecord::kMaxEvents) + 10;
    for (int i = 0; i < plays; ++i)
        audio.playEffect("audio/shoot.wav");
    EXPECT_EQ(audio.record().events().size(), AudioRecord::kMaxEvents);
    EXPECT_EQ(audio.record().events().front().kind, Kind::EffectPlayed);  // the start fell off
    EXPECT_EQ(audio.record().effectPlays("audio/shoot.wav"), plays);
    EXPECT_EQ(audio.record().musicStarts("audio/menu.wav"), 1);
    audio.clearRecord();
    EXPECT_EQ(audio.record().effectPlays("audio/shoot.wav"), 0);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());  // clearing the record stops nothing
}

TEST_F(AudioEngineTest, ResetStartsAfreshOnTheOpenOutput) {
    AudioEngine& audio = AudioEngine::instance();
    audio.setSilent(true);
    audio.playBackgroundMusic("audio/menu.wav");
    audio.pauseBackgroundMusic();
    audio.pauseAllEffects();
    audio.setEffectsVolume(0.25f);
    audio.reset();
    EXPECT_EQ(audio.output(), AudioOutput::Silent);
    EXPECT_TRUE(audio.record().events().empty());
    EXPECT_EQ(audio.backgroundMusic(), "");
    EXPECT_FALSE(audio.areEffectsPaused());
    EXPECT_EQ(audio.effectsVolume(), 1.f);
    audio.resumeBackgroundMusic();  // the old track is forgotten: nothing to resume
    audio.playEffect("audio/click.wav");
    EXPECT_EQ(audio.record().describe(), "EffectPlayed audio/click.wav");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A found path is kept for the next plays, but never past a change of the file roots: a sound
// resolved under one root is looked up again under the next (and missing there, not played).
TEST_F(AudioEngineTest, KeptPathsAreLookedUpAgainWhenTheRootsChange) {
    AudioEngine& audio = AudioEngine::instance();
    audio.setHeadless(true);
    EXPECT_GT(audio.playEffect("audio/click.wav"), 0);
    EXPECT_GT(audio.playEffect("audio/click.wav"), 0);

    ScratchDir elsewhere;
    FileUtils::instance().setResourceRoot(elsewhere.path());
    EXPECT_EQ(audio.playEffect("audio/click.wav"), 0);
    EXPECT_EQ(audio.record().effectPlays("audio/click.wav"), 2);

    // A resource update adds the file under a root: once said, it is found.
    writeFile(elsewhere / "HD/audio/click.wav", toneWav(0.05));
    FileUtils::instance().filesChanged();
    EXPECT_GT(audio.playEffect("audio/click.wav"), 0);
    EXPECT_EQ(audio.record().effectPlays("audio/click.wav"), 3);
}

}  // namespace
}  // namespace engine
