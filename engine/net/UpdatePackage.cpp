/*
 * Hashes a package file and unpacks a zip archive into a new folder. unpackPackage() works in two
 * passes: describe() looks at each entry and the names and sizes are checked together, then
 * writeEntry() writes the files from the list this made. The first pass trusts no more than the
 * sizes the archive declares, so writeEntry() holds each entry to its declared size while it
 * reads. Failures travel as a problem kind with a reason, and files already written stay on disk
 * for the caller to deal with.
 */
#include "engine/net/UpdatePackage.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>

#include "engine/core/Log.h"
#include "engine/net/UpdateManifest.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr size_t kBlockBytes = 64 * 1024;

struct Entry {
    zip_uint64_t index = 0;
    std::string name;
    uint64_t size = 0;
    bool folder = false;
};

UnpackResult failed(UnpackProblem problem, std::string why) {
    UnpackResult result;
    result.problem = problem;
    result.why = std::move(why);
    return result;
}

// The entry as unpacking will see it, or the reason it may not be unpacked.
std::string describe(zip_t* archive, zip_uint64_t index, Entry& entry) {
    // Fills `entry` and returns an empty string when it may be unpacked. On a refusal `entry` may
    // be filled in part, so the caller drops it.
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The raw flag gives the name's bytes as the archive stores them, without conversion. The
    // valid bits tell which fields libzip filled in; without a size the limits could not be
    // applied.
    if (zip_stat_index(archive, index, ZIP_FL_ENC_RAW, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
        !(stat.valid & ZIP_STAT_SIZE))
        return format("entry %llu cannot be read", static_cast<unsigned long long>(index));
    entry.index = index;
    entry.name = stat.name;
    entry.size = stat.size;
    if (std::string why = unsafeEntryReason(entry.name); !why.empty())
        return format("entry \"%s\": %s", entry.name.c_str(), why.c_str());
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
        return format("entry \"%s\" is enciphered", entry.name.c_str());
    // The name is not empty here, since unsafeEntryReason() has refused that case, so back() is
    // allowed.
    entry.folder = entry.name.back() == '/';

    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return format("entry \"%s\" has unreadable attributes", entry.name.c_str());
    if (system == ZIP_OPSYS_UNIX) {
        // A Unix archiver keeps the file's mode in the upper half.
        mode_t type = (attributes >> 16) & S_IFMT;
        // A mode of 0120777 has the type bits 0120000, a link. A type of 0 means the archiver
        // recorded none, and then the trailing slash alone decides between folder and file.
        if (type == S_IFLNK) return format("entry \"%s\" is a symbolic link", entry.name.c_str());
        if (type != 0 && type != S_IFREG && type != S_IFDIR)
            return format("entry \"%s\" is not a plain file or folder", entry.name.c_str());
        if ((type == S_IFDIR) != entry.folder && type != 0)
            return format("entry \"%s\" says folder and file at once", entry.name.c_str());
    }
    if (entry.folder && entry.size != 0) return format("folder entry \"%s\" has data", entry.name.c_str());
    return {};
}

// Writes one file entry; the kind of problem when it fails, with the reason in `why`.
UnpackProblem writeEntry(zip_t* archive, const Entry& entry, const fs::path& target, std::string& why) {
    std::error_code error;
    // An archive may hold "a/b.png" without an entry for "a/", so the parents are made here.
    // Folders that already exist are no error.
    fs::create_directories(target.parent_path(), error);
    if (error) {
        why = format("cannot make the folder for %s: %s", entry.name.c_str(), error.message().c_str());
        return UnpackProblem::Write;
    }
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> in(zip_fopen_index(archive, entry.index, 0),
                                                          &zip_fclose);
    if (!in) {
        why = format("cannot open entry %s: %s", entry.name.c_str(), zip_strerror(archive));
        return UnpackProblem::Unreadable;
    }
    // O_EXCL and O_NOFOLLOW: nothing already there, not even a link, is written through.
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = format("cannot create %s: %s", target.c_str(), std::strerror(errno));
        return UnpackProblem::Write;
    }
    // The mode in the archive is not applied; files are created with 0644 less the umask. The
    // block is reused for the whole entry, so memory use does not grow with its size.
    std::vector<char> block(kBlockBytes);
    uint64_t written = 0;
    UnpackProblem problem = UnpackProblem::None;
    for (;;) {
        zip_int64_t got = zip_fread(in.get(), block.data(), block.size());
        if (got < 0) {
            why = format("entry %s is damaged: %s", entry.name.c_str(), zip_file_strerror(in.get()));
            problem = UnpackProblem::Unreadable;
            break;
        }
        if (got == 0) break;
        written += static_cast<uint64_t>(got);
        // Tested before the block is written, so no entry puts more on disk than the size that was
        // counted against maxBytes.
        if (written > entry.size) {
            why = format("entry %s is longer than it says", entry.name.c_str());
            problem = UnpackProblem::Unreadable;
            break;
        }
        // write() may take less than it is given: if it takes 40000 of 65536 bytes, the next round
        // sends the other 25536. An interrupted call is simply repeated.
        for (zip_int64_t done = 0; done < got;) {
            ssize_t n = ::write(fd, block.data() + done, static_cast<size_t>(got - done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // The reason is put together before close(), which could change errno.
                why = format("cannot write %s: %s", target.c_str(), std::strerror(errno));
                ::close(fd);
                return UnpackProblem::Write;
            }
            done += n;
        }
    }
    // close() comes first in the condition so that it runs on every way out of the loop. It can
    // report a write error that write() did not, but an earlier problem keeps its own reason.
    if (::close(fd) != 0 && problem == UnpackProblem::None) {
        why = format("cannot write %s: %s", target.c_str(), std::strerror(errno));
        return UnpackProblem::Write;
    }
    if (problem == UnpackProblem::None && written != entry.size) {
        why = format("entry %s is shorter than it says", entry.name.c_str());
        problem = UnpackProblem::Unreadable;
    }
    return problem;
}

}  // namespace

// The hex has the same lower-case form as UpdateManifest::sha256, so the two can be compared as
// text. An empty file still gives 64 digits; only a failure gives an empty string.
std::string sha256OfFile(const std::string& path) {
    std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!file || !context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) return {};
    std::vector<char> block(kBlockBytes);
    for (;;) {
        size_t got = std::fread(block.data(), 1, block.size(), file.get());
        if (got > 0 && EVP_DigestUpdate(context.get(), block.data(), got) != 1) return {};
        // A short read means the end or an error, and ferror() below tells them apart. A file of
        // exactly 64 KiB takes a second read of 0 bytes.
        if (got < block.size()) break;
    }
    if (std::ferror(file.get())) return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1) return {};
    return toHex(std::string_view(reinterpret_cast<const char*>(digest), length));
}

std::string unsafeEntryReason(std::string_view name) {
    if (name.empty()) return "empty name";
    if (name.front() == '/') return "absolute path";
    for (char c : name) {
        if (c == '\\') return "backslash in the name";
        if (c == ':') return "colon in the name";
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8
        // names would be refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "control character in the name";
    }
    std::string_view rest = name;
    // Just one slash is dropped, so "a//" leaves "a/", whose second component is empty and
    // refused.
    if (rest.back() == '/') rest.remove_suffix(1);  // a folder entry
    while (true) {
        size_t end = rest.find('/');
        // Whole components are compared: "a/../b" is refused at its second one, while "a..b"
        // passes.
        std::string_view component = rest.substr(0, end);
        if (component.empty()) return "empty path component";
        if (component == ".") return "\".\" component";
        if (component == "..") return "\"..\" component";
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return {};
}

UnpackResult unpackPackage(const std::string& zipPath, const std::string& dir, const UnpackLimits& limits,
                           const std::atomic<bool>* stop) {
    int openError = 0;
    // The archive is only read, so it is let go with zip_discard(), which writes nothing back.
    // ZIP_CHECKCONS asks libzip for stricter consistency checks on opening.
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(
        zip_open(zipPath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &openError), &zip_discard);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, openError);
        // The result copies the message before zip_error_fini() frees what the string may belong
        // to.
        UnpackResult result =
            failed(UnpackProblem::Unreadable,
                   format("%s is not a sound zip archive: %s", zipPath.c_str(), zip_error_strerror(&error)));
        zip_error_fini(&error);
        return result;
    }
    zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0) return failed(UnpackProblem::Unreadable, "cannot count the entries");
    if (static_cast<uint64_t>(count) > limits.maxEntries)
        return failed(UnpackProblem::TooLarge, format("%lld entries", static_cast<long long>(count)));

    // Every entry is checked before anything is written.
    std::vector<Entry> entries;
    std::set<std::string> names;
    uint64_t total = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        Entry entry;
        if (std::string why = describe(archive.get(), i, entry); !why.empty())
            return failed(UnpackProblem::UnsafeEntry, why);
        // A folder "a/" and a file "a" would need the same path, so the slash is left off before
        // names are compared.
        std::string plain = entry.folder ? entry.name.substr(0, entry.name.size() - 1) : entry.name;
        if (!names.insert(plain).second)
            return failed(UnpackProblem::UnsafeEntry, format("entry \"%s\" comes twice", plain.c_str()));
        // The first test bounds the size before it is added: with the default limit the sum is at
        // most 2 GiB and cannot wrap. Reaching the limit exactly is allowed.
        if (entry.size > limits.maxBytes || total + entry.size > limits.maxBytes)
            return failed(UnpackProblem::TooLarge, format("more than %llu bytes unpacked",
                                                          static_cast<unsigned long long>(limits.maxBytes)));
        total += entry.size;
        entries.push_back(std::move(entry));
    }

    std::error_code error;
    // symlink_status() does not follow links, so even a link that leads nowhere counts as being in
    // the way.
    if (fs::exists(fs::symlink_status(dir, error)))
        return failed(UnpackProblem::Write, format("%s is in the way", dir.c_str()));
    if (!fs::create_directories(dir, error))
        return failed(UnpackProblem::Write,
                      format("cannot make %s: %s", dir.c_str(), error.message().c_str()));
    UnpackResult result;
    for (const Entry& entry : entries) {
        // A stop or failure returns a fresh result with an empty `files`, although earlier entries
        // may be on disk.
        if (stop && *stop) return failed(UnpackProblem::Stopped, "stopped before " + entry.name);
        fs::path target = fs::path(dir) / entry.name;
        if (entry.folder) {
            // The folder may exist already as the parent of an earlier file; the call then returns
            // false without an error, so `error` is what counts.
            fs::create_directories(target, error);
            if (error) return failed(UnpackProblem::Write, format("cannot make %s", target.c_str()));
            continue;
        }
        std::string why;
        if (UnpackProblem problem = writeEntry(archive.get(), entry, target, why);
            problem != UnpackProblem::None)
            return failed(problem, why);
        result.files.push_back(entry.name);
    }
    return result;
}

}  // namespace engine
