#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The code points of a UTF-8 text, or nothing when it is not well-formed UTF-8.
std::optional<std::vector<uint32_t>> decodeUtf8(const std::string& text);
