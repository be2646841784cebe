/*
 * Turns the signed text of an update's version file into checked fields, and fields back into
 * text. On reading, readUpdateManifest() decodes the key, splits the text at its last signature
 * line and verifies the bytes before it; readFields() gets those same bytes once the signature
 * matches. It accepts just what signedText() would write again byte for byte, so a manifest has
 * one text form. The hex helpers serve keys, signatures and digests alike, and no state is kept
 * between calls.
 */
#include "engine/net/UpdateManifest.h"

#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <vector>

namespace engine {
namespace {

constexpr std::string_view kMagic = "zephrak-update 1";
constexpr std::string_view kSignatureField = "signature ";
constexpr size_t kKeyBytes = 32;
constexpr size_t kSignatureBytes = 64;
constexpr size_t kSha256HexDigits = 64;

// EVP_DigestVerify() returns 1 for a match and 0 or a negative number otherwise, so the result is
// compared with 1; a mismatch and an OpenSSL failure both come back as false.
bool verifySignature(std::string_view message, const std::string& signature, const std::string& key) {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> publicKey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char*>(key.data()), key.size()),
        &EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!publicKey || !context) return false;
    // Ed25519 does its own hashing, so the digest argument stays null and the message goes in
    // whole, not in pieces.
    if (EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, publicKey.get()) != 1) return false;
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                            signature.size(), reinterpret_cast<const unsigned char*>(message.data()),
                            message.size()) == 1;
}

// The views point into `text`, which must outlive them. A final newline adds no empty line, but a
// blank line does count as one.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        size_t end = text.find('\n');
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(0, end));
        // Without a newline, end + 1 would lie one past the text; the min keeps remove_prefix() in
        // range and ends the loop.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

// "name value" with exactly this name, or nullopt.
std::optional<std::string_view> field(std::string_view line, std::string_view name) {
    // The value must hold at least one character: "from 3" has 6 and passes, "from " has 5 and is
    // refused. readFields() relies on this when it looks at the first digit of the size.
    if (line.size() <= name.size() + 1 || line.substr(0, name.size()) != name || line[name.size()] != ' ')
        return std::nullopt;
    return line.substr(name.size() + 1);
}

ManifestReading problem(ManifestProblem kind, std::string why) {
    ManifestReading reading;
    reading.problem = kind;
    reading.why = std::move(why);
    return reading;
}

// Reads the fields of the signed part, which must hold exactly the lines signedText() writes.
ManifestReading readFields(std::string_view signedPart) {
    std::vector<std::string_view> lines = linesOf(signedPart);
    if (lines.size() < 3 || lines[0] != kMagic)
        return problem(ManifestProblem::Malformed, "not a version file");
    auto from = field(lines[1], "from");
    auto version = field(lines[2], "version");
    if (!from || !version || !isVersionText(*from) || !isVersionText(*version))
        return problem(ManifestProblem::Malformed, "bad from or version line");
    ManifestReading reading;
    reading.manifest.from = std::string(*from);
    reading.manifest.version = std::string(*version);
    if (!reading.manifest.offersUpdate()) {
        if (lines.size() != 3) return problem(ManifestProblem::Malformed, "extra lines");
        return reading;
    }
    if (lines.size() != 5) return problem(ManifestProblem::Malformed, "missing or extra lines");
    auto size = field(lines[3], "size");
    auto sha256 = field(lines[4], "sha256");
    if (!size || !sha256) return problem(ManifestProblem::Malformed, "bad size or sha256 line");
    // from_chars() takes no sign for an unsigned number and reports one past 64 bits; "48213x"
    // stops early and fails the end test below.
    auto [end, error] = std::from_chars(size->data(), size->data() + size->size(), reading.manifest.size);
    // Written without leading zeros, so the text read is the text signedText() writes.
    if (error != std::errc() || end != size->data() + size->size() || (*size)[0] == '0')
        return problem(ManifestProblem::Malformed, "bad size");
    // Decoding and encoding again yields lower-case digits, so an upper-case digest is refused
    // although it means the same bytes.
    if (sha256->size() != kSha256HexDigits || !fromHex(*sha256) || toHex(*fromHex(*sha256)) != *sha256)
        return problem(ManifestProblem::Malformed, "bad sha256");
    reading.manifest.sha256 = std::string(*sha256);
    return reading;
}

}  // namespace

// These are the bytes to sign, final newline included. A change of order or spacing here needs the
// same change in readFields(), and signatures made over the former text no longer match.
std::string UpdateManifest::signedText() const {
    std::string text = std::string(kMagic) + "\nfrom " + from + "\nversion " + version + "\n";
    if (offersUpdate()) text += "size " + std::to_string(size) + "\nsha256 " + sha256 + "\n";
    return text;
}

// Takes the raw signature, not its hex: 64 bytes become the 128 digits that reading expects.
std::string UpdateManifest::withSignature(std::string_view signature) const {
    return signedText() + std::string(kSignatureField) + toHex(signature) + "\n";
}

ManifestReading readUpdateManifest(std::string_view text, std::string_view publicKeyHex) {
    std::optional<std::string> key = fromHex(publicKeyHex);
    // fromHex() turns empty text into an empty string, not nullopt, so the length test is what
    // catches an unset key.
    if (!key || key->size() != kKeyBytes)
        return problem(ManifestProblem::NoKey, "no publisher key (64 hex digits) is set");
    // The signature line is the last one, so the signed part is everything before it.
    size_t at = text.rfind(std::string("\n") + std::string(kSignatureField));
    if (at == std::string_view::npos) return problem(ManifestProblem::Malformed, "no signature line");
    // `at` is the newline that ends the last signed line; at + 1 keeps it in the signed part, as
    // signedText() wrote it.
    std::string_view signedPart = text.substr(0, at + 1);
    std::string_view line = text.substr(at + 1 + kSignatureField.size());
    // One final newline may be there or not. Further text stays in and fails as hex, since a
    // newline is no hex digit.
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    std::optional<std::string> signature = fromHex(line);
    if (!signature || signature->size() != kSignatureBytes)
        return problem(ManifestProblem::Malformed, "bad signature line");
    if (!verifySignature(signedPart, *signature, *key))
        return problem(ManifestProblem::BadSignature, "the signature does not match the publisher's key");
    return readFields(signedPart);
}

bool isVersionText(std::string_view text) {
    if (text.empty() || text.size() > 9 || text.front() == '.' || text.back() == '.') return false;
    for (size_t i = 0; i < text.size(); ++i) {
        bool digit = text[i] >= '0' && text[i] <= '9';
        bool dot = text[i] == '.' && i > 0 && text[i - 1] != '.';
        if (!digit && !dot) return false;
    }
    return true;
}

int compareVersions(std::string_view a, std::string_view b) {
    if (!isVersionText(a)) a = "0";
    if (!isVersionText(b)) b = "0";
    // Takes the next part off the front; no text left reads as a part 0. A part has at most
    // nine digits, so it fits.
    auto nextPart = [](std::string_view& text) {
        // from_chars() leaves this 0 alone when it finds no digits, which is how a missing part
        // counts as 0.
        uint64_t part = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), part);
        text.remove_prefix(end - text.data());
        if (!text.empty()) text.remove_prefix(1);  // the dot
        return part;
    };
    // "1.10" against "1.9" ties on 1, then 10 > 9 returns 1. "1" against "1.0" ties on 1, then on
    // 0, and both are used up.
    while (!a.empty() || !b.empty()) {
        uint64_t left = nextPart(a);
        uint64_t right = nextPart(b);
        if (left != right) return left < right ? -1 : 1;
    }
    return 0;
}

std::string toHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    // The loop variable is unsigned because a plain char may be signed: 0xAF would then be
    // negative and index before the table. Here it gives 'a' and 'f'.
    for (unsigned char byte : bytes) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

std::optional<std::string> fromHex(std::string_view hex) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        int high = digit(hex[i]);
        int low = digit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // "4a" gives 4 * 16 + 10 = 74.
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

}  // namespace engine
