#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Decoded pixels: RGBA8, rows top to bottom, no padding between rows.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    bool premultiplied = false;  // colour already multiplied by alpha
};

// Textures wider or taller than this are refused as damaged rather than allocated.
inline constexpr int kMaxImageSide = 8192;

// An encoded picture (PNG, or anything else SDL2_image reads) as RGBA8. nullopt, with the
// reason in `error`, when the bytes are not a picture or it is larger than kMaxImageSide.
std::optional<Image> decodeImage(std::span<const uint8_t> bytes, std::string& error);

// How hard a PNG is squeezed. Small: zlib's default level with the filter chosen row by row,
// for a picture that is kept. Fast: zlib's fastest level and one fixed filter, for a series of
// pictures where the time to write each one matters more than its size.
enum class PngCompression { Small, Fast };

// Writes RGBA8 pixels (rows top to bottom) as a PNG file.
bool savePng(const std::string& path, int width, int height, const uint8_t* rgba,
             PngCompression compression = PngCompression::Small);

}  // namespace engine
