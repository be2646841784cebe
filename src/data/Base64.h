#pragma once
#include <string>

// The codec of the configuration tables' cells: the standard alphabet, no URL-safe variant.
// Decoding is forgiving in one fixed way the packaged tables rely on: it stops at the
// first "=" or at any character outside the alphabet, and keeps what it decoded so far.
class Base64 {
public:
    // The decoded bytes of a cell; a lone trailing character adds nothing.
    static std::string Parse64Data(const std::string& encoded);
    // RFC 4648 encoding with "=" padding and no line breaks.
    static std::string SaveDataTo64(const unsigned char* data, unsigned int length);
};
