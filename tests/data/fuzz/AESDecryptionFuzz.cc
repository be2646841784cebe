// Deciphering arbitrary stored text never reads or writes outside it and gives no more
// bytes than the text could hold; enciphering arbitrary bytes always deciphers back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/AES.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first 32 bytes, when there are that many, are the key text; the rest is the value.
    std::string key = "Zp7rK2qLx9Wm4TcA8vNe3HsB6yJd5UgF";
    size_t offset = 0;
    if (size >= 32) {
        key.assign(reinterpret_cast<const char*>(data), 32);
        offset = 32;
    }
    const std::string text(reinterpret_cast<const char*>(data) + offset, size - offset);
    const int length = static_cast<int>(text.size());

    const std::string plain = AES::s_Decryption(text.data(), length, key.c_str());
    if (length % 32 != 0 && !plain.empty()) __builtin_trap();
    if (plain.size() > text.size() / 2) __builtin_trap();

    const std::string hex = AES::s_Encryption(text.data(), length, key.c_str());
    if (hex.size() != static_cast<size_t>(32 * (length / 16 + 1))) __builtin_trap();
    if (AES::s_Decryption(hex.data(), static_cast<int>(hex.size()), key.c_str()) != text) __builtin_trap();
    return 0;
}
