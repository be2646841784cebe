// Any cell text decodes without reading past it, to exactly the bytes its leading run of
// alphabet characters stands for, and those bytes encode and decode back to themselves.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/Base64.h"

namespace {

bool inAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string cell(reinterpret_cast<const char*>(data), size);
    const std::string decoded = Base64::Parse64Data(cell);

    size_t run = 0;
    while (run < cell.size() && inAlphabet(cell[run]))
        ++run;
    const size_t expected = run / 4 * 3 + (run % 4 > 1 ? run % 4 - 1 : 0);
    if (decoded.size() != expected) __builtin_trap();

    const std::string encoded = Base64::SaveDataTo64(reinterpret_cast<const unsigned char*>(decoded.data()),
                                                     static_cast<unsigned>(decoded.size()));
    if (Base64::Parse64Data(encoded) != decoded) __builtin_trap();
    return 0;
}
