/*
 * Builds form bodies for requests and gives methods and errors short names for text output.
 */
#include "engine/net/HttpRequest.h"

namespace engine {
namespace {

// Works byte by byte, so "é" in UTF-8 becomes "%C3%A9". The unsigned type matters: a negative char
// would index outside kHex.
void appendEscaped(std::string& out, const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
        }
    }
}

}  // namespace

const char* methodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get:
            return "GET";
        case HttpMethod::Post:
            return "POST";
    }
    return "?";
}

const char* errorName(HttpError error) {
    switch (error) {
        case HttpError::None:
            return "none";
        case HttpError::BadUrl:
            return "bad url";
        case HttpError::Connect:
            return "connect";
        case HttpError::Timeout:
            return "timeout";
        case HttpError::Status:
            return "status";
        case HttpError::TooLarge:
            return "too large";
        case HttpError::File:
            return "file";
        case HttpError::Transfer:
            return "transfer";
    }
    return "?";
}

// The fields ("q", "a b") and ("x", "1&2") give "q=a+b&x=1%262". Even an empty key and value leave
// a "=", so the test for an empty string recognises the first field alone.
std::string formEncode(const FormFields& fields) {
    std::string out;
    for (const auto& [key, value] : fields) {
        if (!out.empty()) out += '&';
        appendEscaped(out, key);
        out += '=';
        appendEscaped(out, value);
    }
    return out;
}

// Leaves the method as it is: CurlWorker sends a body only for Post, so the caller has to choose
// that as well.
void HttpRequest::setFormBody(const FormFields& fields) {
    body = formEncode(fields);
    headers.emplace_back("Content-Type: application/x-www-form-urlencoded");
}

}  // namespace engine
