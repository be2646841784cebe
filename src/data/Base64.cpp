/*
 * Turns Base64 text into bytes and bytes into Base64 text, both with 6-bit arithmetic on groups of
 * four characters to three bytes. Decoding gathers alphabet indices four at a time and hands them
 * to a helper that rebuilds the bytes; encoding packs three bytes into one number and cuts it into
 * four digits. Neither direction reports an error or keeps state between calls.
 */
#include "data/Base64.h"

#include <string_view>

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The alphabet index of c, or -1 when c ends the value.
int indexOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Joins four 6-bit indices into three bytes and keeps the first `count` (0 to 3). "TWFu" has the
// indices 19, 22, 5, 46 and gives 77, 97, 110, which is "Man".
void appendGroup(std::string& out, const int c[4], int count) {
    const char decoded[3] = {
        static_cast<char>(((c[0] * 4) + (c[1] / 16 % 4)) & 0xff),
        static_cast<char>((((c[1] % 16) * 16) + (c[2] / 4 % 16)) & 0xff),
        static_cast<char>((((c[2] % 4) * 64) + c[3]) & 0xff),
    };
    out.append(decoded, static_cast<size_t>(count));
}

}  // namespace

std::string Base64::Parse64Data(const std::string& encoded) {
    std::string out;
    out.reserve(encoded.size() / 4 * 3 + 2);
    int group[4] = {0, 0, 0, 0};
    int filled = 0;
    for (char c : encoded) {
        const int value = indexOf(c);
        if (value < 0) break;
        group[filled++] = value;
        if (filled == 4) {
            appendGroup(out, group, 3);
            filled = 0;
        }
    }
    // A short last group of n characters holds n - 1 whole bytes: "TQ==" stops with two indices,
    // 19 and 16, and gives the single byte 77.
    if (filled > 0) {
        for (int i = filled; i < 4; ++i)
            group[i] = 0;
        appendGroup(out, group, filled - 1);
    }
    return out;
}

std::string Base64::SaveDataTo64(const unsigned char* data, unsigned int length) {
    std::string out;
    out.reserve((static_cast<size_t>(length) + 2) / 3 * 4);
    unsigned int i = 0;
    for (; i + 3 <= length; i += 3) {
        const unsigned int v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One or two bytes are left at most; they fill the top of the 24 bits, so two or three digits
    // carry them.
    const unsigned int rest = length - i;
    if (rest == 1) {
        const unsigned int v = data[i] << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const unsigned int v = (data[i] << 16) | (data[i + 1] << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}
