/*
 * Turns a Sound into the bytes of an Ogg Vorbis stream in memory, and writes bytes to disk through
 * a temporary file. Samples go to libvorbis in chunks, come back as packets, are packed into pages
 * by libogg and are appended to one byte vector. The encoder has to be used in the order start,
 * write, take, each once and the later two only if start succeeded.
 */
#include "tools/sfxgen/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <system_error>

namespace sfxgen {

namespace {

// Owns the libvorbis and libogg state of one encoding and releases it on every path out.
class VorbisEncoder {
public:
    VorbisEncoder() {
        vorbis_info_init(&info_);
        vorbis_comment_init(&comment_);
    }
    ~VorbisEncoder() {
        // The stream, block and DSP state are uninitialised until start gets past its only early
        // return, so clearing them without this check would touch garbage. The info goes last
        // because the DSP state refers to it.
        if (started_) {
            ogg_stream_clear(&stream_);
            vorbis_block_clear(&block_);
            vorbis_dsp_clear(&dsp_);
        }
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    // The library structs own memory and point at each other, so a copy would free it twice.
    VorbisEncoder(const VorbisEncoder&) = delete;
    VorbisEncoder& operator=(const VorbisEncoder&) = delete;

    bool start(int channels, float quality, int serial) {
        if (vorbis_encode_init_vbr(&info_, channels, kSampleRate, quality) != 0) return false;
        vorbis_comment_add_tag(&comment_, "ENCODER", "zephrak sfxgen");
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, serial);
        started_ = true;

        ogg_packet identification;
        ogg_packet comments;
        ogg_packet codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &codebooks);
        // A Vorbis stream has to open with these three packets in this order.
        ogg_stream_packetin(&stream_, &identification);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        // The headers stand alone on their own pages, as decoders expect.
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0)
            append(page);
        return true;
    }

    void write(const Sound& sound) {
        constexpr std::size_t kChunk = 4096;
        for (std::size_t start = 0; start < sound.frames(); start += kChunk) {
            // The last chunk is whatever remains: 10000 frames go in as 4096, 4096 and 1808. Each
            // channel must hold at least `frames()` samples.
            const std::size_t count = std::min(kChunk, sound.frames() - start);
            float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(count));
            for (std::size_t c = 0; c < sound.channels.size(); ++c) {
                std::copy_n(sound.channels[c].begin() + static_cast<std::ptrdiff_t>(start), count, buffer[c]);
            }
            vorbis_analysis_wrote(&dsp_, static_cast<int>(count));
            drain();
        }
        vorbis_analysis_wrote(&dsp_, 0);  // end of stream
        drain();
    }

    // Moves the bytes out, leaving the encoder without them.
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    void drain() {
        // One chunk can complete several blocks or none, hence the loop; samples that do not fill
        // a block wait inside the library for the next call.
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) != 0) {
                ogg_stream_packetin(&stream_, &packet);
                // Once the last packet is in, pageout also hands back the final short page.
                ogg_page page;
                while (ogg_stream_pageout(&stream_, &page) != 0)
                    append(page);
            }
        }
    }

    void append(const ogg_page& page) {
        // The page only points into the stream's own buffers, so its bytes are copied before the
        // next page is requested.
        bytes_.insert(bytes_.end(), page.header, page.header + page.header_len);
        bytes_.insert(bytes_.end(), page.body, page.body + page.body_len);
    }

    vorbis_info info_;
    vorbis_comment comment_;
    vorbis_dsp_state dsp_;
    vorbis_block block_;
    ogg_stream_state stream_;
    bool started_ = false;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace

std::optional<std::vector<std::uint8_t>> encodeOgg(const Sound& sound, float quality, int serial) {
    if (sound.channels.empty() || sound.channels.size() > 2) return std::nullopt;
    VorbisEncoder encoder;
    if (!encoder.start(static_cast<int>(sound.channels.size()), quality, serial)) return std::nullopt;
    encoder.write(sound);
    return encoder.take();
}

bool writeFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        // The inner scope closes the file before the rename. Truncating discards a temporary file
        // left by an earlier run.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::error_code error;
    // The error_code overload reports failure through the return value instead of throwing.
    std::filesystem::rename(temporary, path, error);
    return !error;
}

}  // namespace sfxgen
