// Any bytes given to the enciphered texture reader: it must not crash or read outside its
// buffer, and an image it accepts has exactly the pixels its size says.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/assets/ImageContainer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const engine::ContainerKey key = engine::containerKeyFromWords(1, 2, 3, 4);
    std::string error;
    auto image = engine::decodeTextureContainer(std::span<const uint8_t>(data, size), key, error);
    if (image &&
        image->rgba.size() != static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4)
        std::abort();
    return 0;
}
