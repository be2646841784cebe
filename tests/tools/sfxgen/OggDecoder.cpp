/*
 * Decodes a file block by block into one growing float vector per channel. An open failure or a
 * read error gives nothing at all, so a caller gets no partly decoded sound.
 */
#include "tests/tools/sfxgen/OggDecoder.h"

#include <vorbis/vorbisfile.h>

namespace sfxgen::testing {

std::optional<DecodedAudio> decodeOgg(const std::filesystem::path& path) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return std::nullopt;
    const vorbis_info* info = ov_info(&file, -1);
    DecodedAudio audio;
    audio.sampleRate = static_cast<int>(info->rate);
    audio.channels.resize(static_cast<std::size_t>(info->channels));
    bool ok = true;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // The count is in samples per channel: 0 is the end, below 0 an error.
        const long count = ov_read_float(&file, &pcm, 4096, &section);
        if (count == 0) break;
        if (count < 0) {
            ok = false;
            break;
        }
        for (std::size_t c = 0; c < audio.channels.size(); ++c) {
            audio.channels[c].insert(audio.channels[c].end(), pcm[c], pcm[c] + count);
        }
    }
    ov_clear(&file);
    if (!ok) return std::nullopt;
    return audio;
}

}  // namespace sfxgen::testing
