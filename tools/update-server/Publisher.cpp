/*
 * Builds an update package from a folder and signs the version files that announce it. makePackage
 * gathers and checks the input, writeZip puts it in an archive, and writeVersionFiles then hashes
 * that archive on disk and signs a manifest carrying its size and digest, so the archive has to be
 * complete before the manifests are made. Functions that can fail in several ways return false and
 * leave the reason in `why`. OpenSSL keys are held behind a shared_ptr<void>, which keeps OpenSSL
 * types out of the class's interface.
 */
#include "tools/update-server/Publisher.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/net/UpdateManifest.h"
#include "engine/net/UpdatePackage.h"

namespace update_server {
namespace {

namespace fs = std::filesystem;

// Every entry gets the same time, so the same folder always makes the same package.
constexpr time_t kEntryTime = 315532800;  // 1980-01-01, the first time a zip can hold

EVP_PKEY* pkey(const std::shared_ptr<void>& key) {
    return static_cast<EVP_PKEY*>(key.get());
}

// Takes over the caller's reference. The deleter has to restore the type, because a
// shared_ptr<void> made from a raw pointer needs to be told how to free it.
std::shared_ptr<void> own(EVP_PKEY* key) {
    if (!key) return nullptr;
    return std::shared_ptr<void>(key, [](void* p) { EVP_PKEY_free(static_cast<EVP_PKEY*>(p)); });
}

bool writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing first brings buffered write errors to light while the result can still be returned;
    // the destructor would swallow them.
    return static_cast<bool>(out.flush());
}

}  // namespace

std::optional<SigningKey> SigningKey::generate() {
    EVP_PKEY* key = nullptr;
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    bool made = context && EVP_PKEY_keygen_init(context) == 1 && EVP_PKEY_keygen(context, &key) == 1;
    // Runs on success and failure alike; freeing a null context is harmless, and the generated key
    // does not depend on it.
    EVP_PKEY_CTX_free(context);
    if (!made) return std::nullopt;
    SigningKey out;
    out.key_ = own(key);
    return out;
}

std::optional<SigningKey> SigningKey::load(const std::string& pemPath) {
    FILE* file = std::fopen(pemPath.c_str(), "rb");
    if (!file) return std::nullopt;
    EVP_PKEY* key = PEM_read_PrivateKey(file, nullptr, nullptr, nullptr);
    std::fclose(file);
    // A PEM file may hold another key type, such as RSA, so only Ed25519 passes; the null test
    // comes first because the type query needs a key.
    if (!key || EVP_PKEY_get_id(key) != EVP_PKEY_ED25519) {
        EVP_PKEY_free(key);
        return std::nullopt;
    }
    SigningKey out;
    out.key_ = own(key);
    return out;
}

bool SigningKey::save(const std::string& pemPath) const {
    // fopen asks for mode 0666, so with mask 077 a newly created file gets 0600. The mask belongs
    // to the whole process and is put back right after the open.
    mode_t old = ::umask(077);
    FILE* file = std::fopen(pemPath.c_str(), "wb");
    ::umask(old);
    if (!file) return false;
    bool ok = PEM_write_PrivateKey(file, pkey(key_), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    // Closing comes first in the expression so that it happens even when the PEM write failed; it
    // can also report a late write error.
    return std::fclose(file) == 0 && ok;
}

std::string SigningKey::publicKeyHex() const {
    unsigned char raw[32];
    size_t length = sizeof raw;
    if (EVP_PKEY_get_raw_public_key(pkey(key_), raw, &length) != 1) return {};
    return engine::toHex(std::string_view(reinterpret_cast<const char*>(raw), length));
}

std::string SigningKey::sign(std::string_view message) const {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char signature[64];
    size_t length = sizeof signature;
    // No digest is named because Ed25519 does its own hashing, and OpenSSL offers it only through
    // the one-shot EVP_DigestSign. Any failure gives an empty string.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, pkey(key_)) != 1 ||
        EVP_DigestSign(context.get(), signature, &length,
                       reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1)
        return {};
    return std::string(reinterpret_cast<const char*>(signature), length);
}

bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries, std::string& why) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        why = "cannot create " + path;
        return false;
    }
    for (const ZipEntry& entry : entries) {
        zip_int64_t index = -1;
        if (!entry.name.empty() && entry.name.back() == '/') {
            index = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            // The final 0 means libzip neither copies nor frees the bytes. It reads them during
            // zip_close, so `entries` must stay unchanged until then.
            zip_source_t* source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
            index = source ? zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
            // The archive owns the source only once zip_file_add succeeds; before that it is still
            // ours to free.
            if (index < 0) zip_source_free(source);
        }
        // Unix archivers keep the mode in the upper 16 bits of the external attributes: 0100644 is
        // 0x81A4 and is stored as 0x81A40000.
        if (index < 0 ||
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             entry.unixMode << 16) != 0 ||
            zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), kEntryTime, 0) != 0 ||
            (entry.stored &&
             zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) != 0)) {
            why = "cannot add " + entry.name + ": " + zip_strerror(archive);
            zip_discard(archive);
            return false;
        }
    }
    if (zip_close(archive) != 0) {
        why = "cannot write " + path + ": " + zip_strerror(archive);
        // A failed zip_close leaves the archive open, so it still has to be discarded, after its
        // error text has been read.
        zip_discard(archive);
        return false;
    }
    return true;
}

std::string versionFileName(const std::string& version) {
    return "version1_" + version + ".txt";
}

std::string packageFileName(const std::string& version) {
    return "update1_" + version + ".zip";
}

bool writeVersionFiles(const std::string& root, const std::string& from, const std::string& to,
                       const SigningKey& key, std::string& why) {
    // Equal versions are refused too. The text checks run before either version becomes part of a
    // file name.
    if (!engine::isVersionText(from) || !engine::isVersionText(to) ||
        engine::compareVersions(to, from) <= 0) {
        why = "versions are dotted numbers of 1 to 9 characters, and the new one is above the old";
        return false;
    }
    fs::path package = fs::path(root) / packageFileName(from);
    std::error_code error;
    engine::UpdateManifest manifest;
    manifest.from = from;
    manifest.version = to;
    manifest.size = fs::file_size(package, error);
    manifest.sha256 = engine::sha256OfFile(package.string());
    if (error || manifest.sha256.empty()) {
        why = "cannot read " + package.string();
        return false;
    }
    // With `from` and `version` equal, this manifest offers nothing newer. Going from 1.0 to 1.1
    // writes version1_1.0.txt for the update and version1_1.1.txt for this one; a later 1.1 to 1.2
    // run replaces the latter.
    engine::UpdateManifest newest;
    newest.from = newest.version = to;
    if (!writeText(fs::path(root) / versionFileName(from),
                   manifest.withSignature(key.sign(manifest.signedText()))) ||
        !writeText(fs::path(root) / versionFileName(to),
                   newest.withSignature(key.sign(newest.signedText())))) {
        why = "cannot write the version files under " + root;
        return false;
    }
    return true;
}

bool makePackage(const std::string& input, const std::string& root, const std::string& from,
                 const std::string& to, const SigningKey& key, std::string& why) {
    std::vector<ZipEntry> entries;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(input, error); !error && it != fs::end(it);
         it.increment(error)) {
        // is_directory follows links, so a link to a folder is let through here to be refused
        // below. Folders get no entries of their own, and empty ones vanish.
        if (it->is_directory() && !it->is_symlink()) continue;
        std::string name = it->path().lexically_relative(input).generic_string();
        if (it->is_symlink() || !it->is_regular_file()) {
            why = name + " is not a plain file";
            return false;
        }
        if (std::string unsafe = engine::unsafeEntryReason(name); !unsafe.empty()) {
            why = name + ": " + unsafe;
            return false;
        }
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream data;
        data << in.rdbuf();
        entries.push_back({name, data.str()});
    }
    if (error) {
        why = "cannot read " + input + ": " + error.message();
        return false;
    }
    if (entries.empty()) {
        why = input + " holds no files";
        return false;
    }
    // Directory iteration order is unspecified; sorting by name keeps the archive the same from
    // run to run.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    fs::create_directories(root, error);
    // The && matters: the version files are signed only after the archive has been closed
    // successfully.
    return writeZip((fs::path(root) / packageFileName(from)).string(), entries, why) &&
           writeVersionFiles(root, from, to, key, why);
}

}  // namespace update_server
