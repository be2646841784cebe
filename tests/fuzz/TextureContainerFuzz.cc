// Any container given to the enciphered texture reader: it must not crash or read outside its
// buffer, and an image it accepts has exactly the pixels its size says.
//
// The fuzzer's input holds the payload in plain text: the harness enciphers it with the IV from
// the header before the reader sees it. Mutated bytes that were handed over as they are would
// decipher to noise, and the fuzzer would never get past inflate to the checksum.
#include <openssl/evp.h>

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/ImageContainer.h"

namespace {

// AES-128-CTR is its own inverse: this enciphers what the reader will decipher.
void encipherPayload(std::vector<uint8_t>& file, const engine::ContainerKey& key) {
    const uint8_t* iv = file.data() + engine::kContainerHeaderBytes - 16;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int written = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx, EVP_aes_128_ctr(), nullptr, key.data(), iv) != 1) std::abort();
    uint8_t* payload = file.data() + engine::kContainerHeaderBytes;
    int length = static_cast<int>(file.size() - engine::kContainerHeaderBytes);
    if (length > 0 && EVP_EncryptUpdate(ctx, payload, &written, payload, length) != 1) std::abort();
    EVP_CIPHER_CTX_free(ctx);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const engine::ContainerKey key = engine::containerKeyFromWords(1, 2, 3, 4);
    std::vector<uint8_t> file(data, data + size);
    if (file.size() > engine::kContainerHeaderBytes) encipherPayload(file, key);
    std::string error;
    auto image = engine::decodeTextureContainer(std::span<const uint8_t>(file), key, error);
    if (image &&
        image->rgba.size() != static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4)
        std::abort();
    return 0;
}
