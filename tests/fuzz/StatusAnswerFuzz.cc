// Any bytes as the status service's answer: the reader must not crash or read past them (the
// fuzzer's buffer has no terminating zero), and a switch it turns on must come from a true
// written in the answer.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "game/StatusAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::setLevel(engine::LogLevel::Off);
    std::string_view body(reinterpret_cast<const char*>(data), size);
    std::optional<StatusAnswer> answer = readStatusAnswer(body);
    if (!answer) return 0;
    bool anyOn = answer->status || answer->update || answer->wallstatus;
    if (anyOn && body.find("true") == std::string_view::npos) std::abort();
    if (body.find('\0') != std::string_view::npos) std::abort();
    return 0;
}
