#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/assets/Image.h"

namespace engine {

// The enciphered, compressed texture container (".ztex") the packaged battle atlases ship in:
//   bytes 0-3  "ZTEX"
//   then little-endian u32: version (1), width, height, flags (bit 0: premultiplied alpha),
//        uncompressed size (width * height * 4), compressed size, crc32 of the pixels
//   16 bytes   the IV
//   payload    AES-128-CTR of the zlib-compressed RGBA8 pixels, rows top to bottom.
// Every field is checked before it is trusted: a wrong key, a truncated or damaged file, or
// sizes that disagree give no image, and nothing is read or written outside its buffer.
using ContainerKey = std::array<uint8_t, 16>;

inline constexpr size_t kContainerHeaderBytes = 4 + 7 * 4 + 16;

// The key as the application installs it: four 32-bit words, each taken big-endian, in order.
ContainerKey containerKeyFromWords(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3);

// True when the bytes start like a container (the rest may still be damaged).
bool isTextureContainer(std::span<const uint8_t> bytes);

// nullopt, with the reason in `error`, on any fault.
std::optional<Image> decodeTextureContainer(std::span<const uint8_t> bytes, const ContainerKey& key,
                                            std::string& error);

}  // namespace engine
