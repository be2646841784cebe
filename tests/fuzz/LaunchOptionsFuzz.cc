// Any command line (the fuzzer's bytes, one argument a line): the flags' reader runs the game
// with values in their ranges, or stops with the help (0) or one line of complaint (2).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/desktop/Options.h"

namespace {

std::vector<std::string> argumentsIn(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    if (size > 0) args.emplace_back();
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            args.emplace_back();
        else
            args.back().push_back(static_cast<char>(data[i]));
    }
    return args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const host::ParsedOptions parsed = host::parseOptions(argumentsIn(data, size));
    if (parsed.exitCode) {
        if (*parsed.exitCode != 0 && *parsed.exitCode != 2) __builtin_trap();
        if (parsed.text.empty()) __builtin_trap();
        if (*parsed.exitCode == 2 && parsed.text.find('\n') != std::string::npos &&
            parsed.text.find('\n') + 1 != parsed.text.size())
            __builtin_trap();
        return 0;
    }
    const host::Options& o = parsed.options;
    if (o.windowWidth < 64 || o.windowHeight < 64) __builtin_trap();
    if (o.series && (*o.series < 0 || *o.series > 2)) __builtin_trap();
    if (o.level && (*o.level < 0 || *o.level > 999)) __builtin_trap();
    if (!o.recordFile.empty() && !o.replayFile.empty()) __builtin_trap();
    if (!o.updateServer.empty() && !o.updateServer.starts_with("http://") &&
        !o.updateServer.starts_with("https://"))
        __builtin_trap();
    return 0;
}
