#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a publisher of resource updates does: keeps an Ed25519 key, builds packages from a
// folder of changed resources, and writes the signed version files the game reads.
namespace update_server {

// The publisher's Ed25519 key pair, kept as a PEM private key file (the format
// `openssl genpkey -algorithm ed25519` writes).
class SigningKey {
public:
    static std::optional<SigningKey> generate();
    static std::optional<SigningKey> load(const std::string& pemPath);
    // Written readable by the owner only.
    bool save(const std::string& pemPath) const;

    // The raw public key in hex: the build setting ZEPHRAK_UPDATE_PUBLIC_KEY.
    std::string publicKeyHex() const;
    // The 64-byte Ed25519 signature of a message.
    std::string sign(std::string_view message) const;

private:
    std::shared_ptr<void> key_;  // EVP_PKEY
};

// One entry of a zip archive as written: a file (or a folder, when the name ends in '/'),
// with the Unix mode an archiver records. Nothing about the name is checked: tests build
// hostile archives with it.
struct ZipEntry {
    std::string name;
    std::string data;
    uint32_t unixMode = 0100644;
    bool stored = false;  // kept uncompressed
};
bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries, std::string& why);

// The names the game asks for, for an installed version v.
std::string versionFileName(const std::string& version);  // "version1_<v>.txt"
std::string packageFileName(const std::string& version);  // "update1_<v>.zip"

// Signs `package` (already at root/update1_<from>.zip) as the update from `from` to `to`:
// writes root/version1_<from>.txt, and root/version1_<to>.txt saying `to` is the newest.
bool writeVersionFiles(const std::string& root, const std::string& from, const std::string& to,
                       const SigningKey& key, std::string& why);

// Builds root/update1_<from>.zip from every file under `input` (paths relative to it, as the
// packaged resources lay them out, e.g. "HD/config/Store.plist") and signs it. A link or any
// other non-plain file under `input` is refused.
bool makePackage(const std::string& input, const std::string& root, const std::string& from,
                 const std::string& to, const SigningKey& key, std::string& why);

}  // namespace update_server
