#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The version file of a resource update: the installed version it answers for, the version
// its package brings, and the package's size and SHA-256, all signed by the publisher with
// Ed25519. As text, one field a line:
//
//   zephrak-update 1
//   from 3
//   version 4
//   size 48213
//   sha256 <64 lower-case hex digits>
//   signature <128 lower-case hex digits>
//
// The signature covers every byte before the "signature " line. A version file whose
// version equals its "from" says that version is the newest: it has no size or sha256 line.
// Versions are dotted numbers of 1 to 9 characters ("3", "1.2", "1.10") and compare part by
// part as numbers.
struct UpdateManifest {
    std::string from;
    std::string version;
    uint64_t size = 0;
    std::string sha256;

    bool offersUpdate() const { return version != from; }
    // The signed part, exactly as the publisher writes it.
    std::string signedText() const;
    // The whole file: the signed part and the signature line.
    std::string withSignature(std::string_view signature) const;
};

enum class ManifestProblem { None, Malformed, BadSignature, NoKey };

struct ManifestReading {
    ManifestProblem problem = ManifestProblem::None;
    std::string why;  // empty when sound
    UpdateManifest manifest;
};

// Checks the signature against the publisher's raw Ed25519 public key (64 hex digits) first,
// then reads the fields; nothing of an unsigned file is trusted.
ManifestReading readUpdateManifest(std::string_view text, std::string_view publicKeyHex);

// A version text: 1 to 9 characters of decimal numbers joined by single dots ("7", "1.2.3";
// not "1.", ".5" or "1..2"). Such a text may go into a URL or a file name as it is.
bool isVersionText(std::string_view text);
// Below zero, zero or above zero as version a is older than, the same as, or newer than b.
// Parts compare as numbers, left to right, a missing part counting as 0: 1.10 is newer than
// 1.9, and 1, 1.0 and 01 are one version. A text that is not a version counts as "0".
int compareVersions(std::string_view a, std::string_view b);

// Lower-case hex of bytes, and back (nullopt on an odd length or a non-hex digit).
std::string toHex(std::string_view bytes);
std::optional<std::string> fromHex(std::string_view hex);

}  // namespace engine
