#include "engine/audio/QuietSoundLibraries.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Asks SDL's ALSA driver for its default device, named (through $AUDIODEV) as one that exists
// nowhere: alsa-lib complains about it whether or not the machine has a sound card. What
// reached the terminal.
std::string terminalWhileOpeningNoDevice() {
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    testing::internal::CaptureStderr();
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    std::string said = testing::internal::GetCapturedStderr();
    if (device != 0) SDL_CloseAudioDevice(device);
    return said;
}

TEST(QuietSoundLibraries, AlsaComplaintsGoToTheDebugLogNotTheTerminal) {
    quietSoundLibraries();
    setenv("AUDIODEV", "zephrak-no-such-device", 1);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "alsa");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << "SDL has no ALSA driver: " << SDL_GetError();

    LogLevel before = Log::level();
    Log::setLevel(LogLevel::Info);
    EXPECT_EQ(terminalWhileOpeningNoDevice(), "");
    Log::setLevel(LogLevel::Debug);
    std::string debug = terminalWhileOpeningNoDevice();
    EXPECT_NE(debug.find("audio: alsa-lib"), std::string::npos) << debug;
    EXPECT_EQ(debug.find("ALSA lib"), std::string::npos) << debug;
    Log::setLevel(before);

    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    unsetenv("AUDIODEV");
}

}  // namespace
}  // namespace engine
