// Any bytes given to the version-file reader, as they come and signed as the publisher would
// sign them (so the fields behind the signature are reached too): it must not crash, and
// whatever it accepts must write back to the very text it read.
#include <openssl/evp.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/net/UpdateManifest.h"

namespace {

struct Publisher {
    EVP_PKEY* key = nullptr;
    std::string publicKey;

    Publisher() {
        EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        if (!context || EVP_PKEY_keygen_init(context) != 1 || EVP_PKEY_keygen(context, &key) != 1)
            std::abort();
        EVP_PKEY_CTX_free(context);
        unsigned char raw[32];
        size_t length = sizeof raw;
        EVP_PKEY_get_raw_public_key(key, raw, &length);
        publicKey = engine::toHex(std::string_view(reinterpret_cast<const char*>(raw), length));
    }
    std::string sign(std::string_view message) const {
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        unsigned char signature[64];
        size_t length = sizeof signature;
        EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key);
        EVP_DigestSign(context, signature, &length, reinterpret_cast<const unsigned char*>(message.data()),
                       message.size());
        EVP_MD_CTX_free(context);
        return std::string(reinterpret_cast<const char*>(signature), length);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Publisher publisher;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::readUpdateManifest(text, publisher.publicKey);

    std::string body(text);
    if (!body.empty() && body.back() != '\n') body += '\n';
    std::string file = body + "signature " + engine::toHex(publisher.sign(body)) + "\n";
    engine::ManifestReading reading = engine::readUpdateManifest(file, publisher.publicKey);
    if (reading.problem == engine::ManifestProblem::None && reading.manifest.signedText() != body)
        std::abort();
    return 0;
}
