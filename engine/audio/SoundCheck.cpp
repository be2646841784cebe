/*
 * Sorts a file by its first bytes and picks how thoroughly to test it. Ogg Vorbis and WAVE files
 * go through a real reader, while the other known signatures are accepted as they stand. A helper
 * that refuses a file fills `why` itself, and isDecodableSound passes its answer straight on.
 */
#include "engine/audio/SoundCheck.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <array>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

// Room for the furthest signature compared: "OpusHead" at offset 28 ends at byte 36.
constexpr size_t kHeadBytes = 40;

bool startsWith(const std::array<char, kHeadBytes>& head, size_t at, const char* signature) {
    return std::memcmp(head.data() + at, signature, std::strlen(signature)) == 0;
}

// An MPEG audio frame opens with eleven set bits, so ff fb passes and ff 1b does not.
bool isMpegFrame(const std::array<char, kHeadBytes>& head) {
    auto first = static_cast<unsigned char>(head[0]), second = static_cast<unsigned char>(head[1]);
    return first == 0xff && (second & 0xe0) == 0xe0;
}

bool vorbisReads(const std::string& path, std::string& why) {
    OggVorbis_File file;
    if (int error = ov_fopen(path.c_str(), &file); error != 0) {
        why = "not a readable Ogg Vorbis stream (libvorbisfile error " + std::to_string(error) + ")";
        return false;
    }
    bool hasSound = ov_info(&file, -1) && ov_info(&file, -1)->channels > 0;
    // Has to follow the channel test, because it frees the info that ov_info points into.
    ov_clear(&file);
    if (!hasSound) why = "an Ogg Vorbis stream without channels";
    return hasSound;
}

bool waveReads(const std::string& path, std::string& why) {
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &samples, &length)) {
        why = SDL_GetError();
        return false;
    }
    SDL_FreeWAV(samples);
    return true;
}

}  // namespace

bool isDecodableSound(const std::string& path, std::string& why) {
    std::array<char, kHeadBytes> head{};  // a shorter file leaves zeros, which match no signature
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        why = "cannot open the file";
        return false;
    }
    in.read(head.data(), head.size());
    if (in.gcount() < 4) {
        why = "too short to be a sound";
        return false;
    }
    if (startsWith(head, 0, "OggS")) {
        // An Ogg page header takes 27 bytes plus one per segment, so a first page with a single
        // segment has its payload at byte 28.
        if (startsWith(head, 28, "OpusHead")) return true;
        return vorbisReads(path, why);
    }
    if (startsWith(head, 0, "RIFF")) return waveReads(path, why);
    if (startsWith(head, 0, "FORM") || startsWith(head, 0, "fLaC") || startsWith(head, 0, "ID3") ||
        startsWith(head, 0, "MThd") || startsWith(head, 0, "Creative Voice File") || isMpegFrame(head))
        return true;
    why = "unrecognised audio format";
    return false;
}

}  // namespace engine
