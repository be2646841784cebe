#pragma once
#include <cmath>
#include <cstdint>
#include <string>

namespace engine {

// A short mono 16-bit tone as a RIFF/WAVE file, which SDL_mixer loads as music and as an
// effect alike.
inline std::string toneWav(double seconds = 0.2, int rate = 8000) {
    auto samples = static_cast<uint32_t>(seconds * rate);
    std::string out;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto put16 = [&](uint16_t v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>(v >> 8);
    };
    out += "RIFF";
    put32(36 + samples * 2);
    out += "WAVEfmt ";
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    out += "data";
    put32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i)
        put16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / rate))));
    return out;
}

}  // namespace engine
