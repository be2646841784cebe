/*
 * Turns a block of RGBA pixels into one enciphered container held in memory. The pixels are
 * deflated first and enciphered second, since cipher output would no longer compress. The IV is
 * derived from the file name alone and is also written into the header, next to the sizes and a
 * checksum. The key comes from text parsed separately, and an empty vector is the one sign of
 * failure the encoder gives.
 */
#include "tools/artgen/TextureContainer.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <cstdlib>
#include <sstream>

namespace artgen {

bool parseTextureKey(const std::string& words, TextureKey& key) {
    std::stringstream in(words);
    std::string word;
    int count = 0;
    while (std::getline(in, word, ',')) {
        if (count == 4 || word.empty()) return false;
        char* end = nullptr;
        // Base 0 lets a word be written as 0x hex, plain decimal or octal with a leading 0.
        const unsigned long value = std::strtoul(word.c_str(), &end, 0);
        if (*end != '\0' || value > 0xffffffffUL) return false;
        // The top byte goes first: 0x5a3e9c41 as word 1 fills key[4..7] with 5a, 3e, 9c, 41. Words
        // are stored as they are read, so a false return can leave the key partly filled.
        for (int b = 0; b < 4; ++b)
            key[static_cast<size_t>(count * 4 + b)] = static_cast<uint8_t>(value >> (24 - 8 * b));
        ++count;
    }
    return count == 4;
}

std::array<uint8_t, 16> containerIv(const std::string& fileName) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(fileName.data(), fileName.size(), digest, &length, EVP_sha256(), nullptr);
    std::array<uint8_t, 16> iv{};
    // SHA-256 gives 32 bytes and the IV takes the first 16.
    for (size_t i = 0; i < iv.size(); ++i)
        iv[i] = digest[i];
    return iv;
}

namespace {

// Shifting instead of copying memory keeps the order little-endian on any host: 1 becomes 01 00 00
// 00.
void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int b = 0; b < 4; ++b)
        out.push_back(static_cast<uint8_t>(v >> (8 * b)));
}

}  // namespace

std::vector<uint8_t> encodeTextureContainer(const std::vector<uint8_t>& rgba, int width, int height,
                                            const TextureKey& key, const std::string& fileName) {
    // compressBound gives the worst case, and compress2 then overwrites the variable with the real
    // length, which the resize below relies on.
    uLongf compressedSize = compressBound(static_cast<uLong>(rgba.size()));
    std::vector<uint8_t> compressed(compressedSize);
    if (compress2(compressed.data(), &compressedSize, rgba.data(), static_cast<uLong>(rgba.size()), 9) !=
        Z_OK)
        return {};
    compressed.resize(compressedSize);

    const auto iv = containerIv(fileName);
    std::vector<uint8_t> payload(compressed.size());
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int written = 0, tail = 0;
    const bool ok = ctx && EVP_EncryptInit_ex(ctx, EVP_aes_128_ctr(), nullptr, key.data(), iv.data()) == 1 &&
                    EVP_EncryptUpdate(ctx, payload.data(), &written, compressed.data(),
                                      static_cast<int>(compressed.size())) == 1 &&
                    EVP_EncryptFinal_ex(ctx, payload.data() + written, &tail) == 1;
    EVP_CIPHER_CTX_free(ctx);
    // CTR mode adds no padding, so the payload must be exactly as long as the compressed data.
    if (!ok || static_cast<size_t>(written + tail) != payload.size()) return {};

    std::vector<uint8_t> out = {'Z', 'T', 'E', 'X'};
    putU32(out, 1);
    putU32(out, static_cast<uint32_t>(width));
    putU32(out, static_cast<uint32_t>(height));
    putU32(out, 1);  // premultiplied alpha
    putU32(out, static_cast<uint32_t>(rgba.size()));
    putU32(out, static_cast<uint32_t>(payload.size()));
    // The checksum covers the raw pixels, so it can be compared only after deciphering and
    // inflating.
    putU32(out, static_cast<uint32_t>(crc32(0L, rgba.data(), static_cast<uInt>(rgba.size()))));
    out.insert(out.end(), iv.begin(), iv.end());
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

}  // namespace artgen
