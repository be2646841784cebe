#pragma once
#include <optional>
#include <string>
#include <string_view>

// What the status service answers: a JSON object whose members "status", "update" and
// "wallstatus" switch the profile's switches of those names on exactly when they are the
// literal true (false, a number, the text "true" or a missing member all mean off), and
// whose "updateurl" is only logged.
struct StatusAnswer {
    bool status = false;
    bool update = false;
    bool wallstatus = false;
    std::string updateurl;
};

// Reads an answer from its bytes: no terminating zero is looked for, and a zero inside is
// just a byte that is not JSON. Nothing when the bytes are not one JSON value or the root is
// not an object; the switches are then left as they were.
std::optional<StatusAnswer> readStatusAnswer(std::string_view body);
