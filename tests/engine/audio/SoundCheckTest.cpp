/*
 * Writes whole, damaged and tiny sound files to a scratch folder and holds isDecodableSound to the
 * verdict a Mixer on the dummy device gives for the same path, as music and as an effect. Each of
 * the three calls fills its own reason string, so a disagreement shows both sides. A path that was
 * never written is checked last, once the mixer is closed.
 */
#include "engine/audio/SoundCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/ToneWav.h"
#include "tests/support/ScratchDir.h"

namespace engine {
namespace {

std::string fixtureOgg() {
    std::ifstream in(std::string(ZEPHRAK_TEST_FIXTURES) + "/audio/click.ogg", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct SoundFile {
    const char* name;
    std::string bytes;
};

// The check stands in for SDL_mixer where no output is open, so it must say what SDL_mixer
// says on the silent device, file by file, for music and effects alike.
TEST(SoundCheck, AgreesWithTheMixerOnASilentDevice) {
    ScratchDir dir("sound-check");
    std::string ogg = fixtureOgg();
    // A fixture that cannot be opened reads as an empty string, so stop here before the click and
    // truncated cases lose their meaning.
    ASSERT_GT(ogg.size(), 1000u);
    const SoundFile files[] = {
        {"tone.wav", toneWav(0.1)},
        {"click.ogg", ogg},
        {"broken.wav", "RIFF but not really a wave file at all"},
        {"truncated.ogg", ogg.substr(0, 120)},
        {"garbage.ogg", "OggS" + std::string(200, 'x')},
        {"noise.bin", std::string(300, '\x5a')},
        {"tiny.wav", "RI"},
    };
    Log::setLevel(LogLevel::Error);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Mixer mixer;
    ASSERT_EQ(mixer.open(/*silent=*/true), AudioOutput::Silent);
    for (const SoundFile& file : files) {
        std::string path = dir / file.name;
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before anything opens the path.
        std::ofstream(path, std::ios::binary) << file.bytes;
        std::string why, musicWhy, effectWhy;
        bool checked = isDecodableSound(path, why);
        bool music = mixer.loadMusic(path, musicWhy);
        bool effect = mixer.loadEffect(path, effectWhy);
        EXPECT_EQ(checked, music) << file.name << ": " << why << " / " << musicWhy;
        EXPECT_EQ(checked, effect) << file.name << ": " << why << " / " << effectWhy;
        EXPECT_EQ(why.empty(), checked) << file.name << " says why only when it refuses";
    }
    mixer.close();
    unsetenv("SDL_AUDIODRIVER");
    std::string why;
    EXPECT_FALSE(isDecodableSound(dir / "missing.ogg", why));
}

}  // namespace
}  // namespace engine
