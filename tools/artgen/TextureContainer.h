#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Writer of the enciphered texture container the battle atlases ship in:
//   "ZTEX", then little-endian u32 version (1), width, height, flags (bit 0: premultiplied
//   alpha), uncompressed size, compressed size, crc32 of the pixels; a 16-byte IV; then the
//   zlib-compressed RGBA8 pixels (rows top to bottom), enciphered with AES-128-CTR.
namespace artgen {

using TextureKey = std::array<uint8_t, 16>;

// "0x5a3e9c41,0x7b12d8f3,..." -> four 32-bit words, each stored big-endian. False when the
// text is not four words.
bool parseTextureKey(const std::string& words, TextureKey& key);

// The IV is taken from the file name so that a build is byte-for-byte repeatable.
std::array<uint8_t, 16> containerIv(const std::string& fileName);

// `rgba` holds width * height * 4 bytes of premultiplied RGBA. Returns an empty vector when
// compression or the cipher fails.
std::vector<uint8_t> encodeTextureContainer(const std::vector<uint8_t>& rgba, int width, int height,
                                            const TextureKey& key, const std::string& fileName);

}  // namespace artgen
