#pragma once
#include <string>

namespace engine {

// Whether SDL_mixer would take a sound file, found without an open output: a run that opens
// no device asks this instead of decoding, so that its audio record lists the very sounds a
// device would have played. Ogg Vorbis headers are read with libvorbisfile and WAVE files
// with SDL's own reader; the other formats SDL_mixer knows (AIFF, FLAC, MP3, MIDI, VOC, Ogg
// Opus) are taken on their signature. False, with the reason in `why`, for anything else.
bool isDecodableSound(const std::string& path, std::string& why);

}  // namespace engine
