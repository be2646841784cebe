/*
 * Turns an enciphered texture container into RGBA8 pixels. The header is read first and its fields
 * are checked against one another and against the file length, so that buffers are sized only from
 * numbers that agree. The payload is then deciphered into a temporary buffer, inflated straight
 * into the image and compared with the stored checksum. Each stage relies on the checks before it,
 * and the first failure sets the error text and ends the decode.
 */
#include "engine/assets/ImageContainer.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace engine {
namespace {

// Each byte is widened before its shift, because a byte promoted to int and shifted by 24 could
// run into the sign bit. Bytes 01 02 00 00 give 0x0201 = 513.
uint32_t littleEndian32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

struct Header {
    uint32_t version, width, height, flags, uncompressedSize, compressedSize, crc;
    // Points into the caller's bytes, so a Header must not outlive them.
    const uint8_t* iv;
};

// Reads up to the end of the IV at byte 48 without a length check; the caller must have made sure
// of kContainerHeaderBytes.
Header readHeader(const uint8_t* p) {
    Header h{};
    h.version = littleEndian32(p + 4);
    h.width = littleEndian32(p + 8);
    h.height = littleEndian32(p + 12);
    h.flags = littleEndian32(p + 16);
    h.uncompressedSize = littleEndian32(p + 20);
    h.compressedSize = littleEndian32(p + 24);
    h.crc = littleEndian32(p + 28);
    h.iv = p + 32;
    return h;
}

bool decipher(const uint8_t* in, size_t size, const ContainerKey& key, const uint8_t* iv, uint8_t* out) {
    // OpenSSL takes the length as an int, so a larger size would be cut by the cast below.
    if (size > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    int written = 0, tail = 0;
    // CTR is a stream mode without padding, so the output is exactly as long as the input and
    // `out` needs just `size` bytes.
    return ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_ctr(), nullptr, key.data(), iv) == 1 &&
           EVP_DecryptUpdate(ctx.get(), out, &written, in, static_cast<int>(size)) == 1 &&
           EVP_DecryptFinal_ex(ctx.get(), out + written, &tail) == 1 &&
           static_cast<size_t>(written + tail) == size;
}

}  // namespace

ContainerKey containerKeyFromWords(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3) {
    ContainerKey key{};
    const uint32_t words[4] = {w0, w1, w2, w3};
    // The highest byte of each word comes first: 0x01020304 as w0 fills key[0] to key[3] with 01
    // 02 03 04.
    for (size_t i = 0; i < 4; ++i)
        for (size_t b = 0; b < 4; ++b)
            key[i * 4 + b] = static_cast<uint8_t>(words[i] >> (24 - 8 * b));
    return key;
}

bool isTextureContainer(std::span<const uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "ZTEX", 4) == 0;
}

std::optional<Image> decodeTextureContainer(std::span<const uint8_t> bytes, const ContainerKey& key,
                                            std::string& error) {
    if (!isTextureContainer(bytes)) {
        error = "not a texture container";
        return std::nullopt;
    }
    if (bytes.size() < kContainerHeaderBytes) {
        error = "truncated header";
        return std::nullopt;
    }
    Header h = readHeader(bytes.data());
    if (h.version != 1) {
        error = "unknown container version " + std::to_string(h.version);
        return std::nullopt;
    }
    if (h.width < 1 || h.height < 1 || h.width > kMaxImageSide || h.height > kMaxImageSide) {
        error = "bad size " + std::to_string(h.width) + "x" + std::to_string(h.height);
        return std::nullopt;
    }
    // At the largest side this is 8192 * 8192 * 4 = 268435456, which fits the narrower zlib length
    // types used below.
    uint64_t pixelBytes = uint64_t{h.width} * h.height * 4;
    if (h.uncompressedSize != pixelBytes) {
        error = "uncompressed size disagrees with width and height";
        return std::nullopt;
    }
    // The subtraction cannot wrap, since files shorter than the header have already been refused.
    if (h.compressedSize == 0 || h.compressedSize != bytes.size() - kContainerHeaderBytes) {
        error = "compressed size disagrees with the file (truncated or damaged)";
        return std::nullopt;
    }

    std::vector<uint8_t> compressed(h.compressedSize);
    if (!decipher(bytes.data() + kContainerHeaderBytes, compressed.size(), key, h.iv, compressed.data())) {
        error = "cannot decipher the payload";
        return std::nullopt;
    }
    Image image;
    image.width = static_cast<int>(h.width);
    image.height = static_cast<int>(h.height);
    image.premultiplied = (h.flags & 1u) != 0;
    image.rgba.resize(static_cast<size_t>(pixelBytes));
    // Goes in as the room available and comes back as the bytes written, so a stream that ends
    // early shows up as a smaller number.
    uLongf inflated = static_cast<uLongf>(pixelBytes);
    uLong consumed = static_cast<uLong>(compressed.size());
    int status = uncompress2(image.rgba.data(), &inflated, compressed.data(), &consumed);
    if (status != Z_OK || inflated != pixelBytes) {
        // A wrong key turns the payload into noise, which inflate rejects.
        error = "cannot inflate the pixels (wrong key or damaged file)";
        return std::nullopt;
    }
    if (crc32(0L, image.rgba.data(), static_cast<uInt>(image.rgba.size())) != h.crc) {
        error = "pixel checksum mismatch (wrong key or damaged file)";
        return std::nullopt;
    }
    return image;
}

}  // namespace engine
