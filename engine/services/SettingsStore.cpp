#include "engine/services/SettingsStore.h"

#include <locale.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kBusyTimeoutMs = 500;
// The files SQLite may keep beside the store; they belong to it and move with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

bool pathExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// A result code by which SQLite says the file itself is damaged or is no store at all. Only
// such a file is set aside: every other failure (a full disk, an I/O error, a lock held by
// another process, no memory) says nothing about the file, and it is kept as it is.
bool isCorrupt(int code) {
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return true;
        default:
            return false;
    }
}

int exec(sqlite3* db, const char* sql, std::string& why) {
    char* message = nullptr;
    int code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (code != SQLITE_OK) why = format("%s: %s", sql, message ? message : sqlite3_errstr(code));
    sqlite3_free(message);
    return code;
}

Statement prepare(sqlite3* db, const char* sql, int& code, std::string& why) {
    sqlite3_stmt* raw = nullptr;
    code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (code != SQLITE_OK) why = format("%s: %s", sql, sqlite3_errmsg(db));
    return Statement(raw);
}

// The first column of the first row of a query, as text.
int queryText(sqlite3* db, const char* sql, std::string& result, std::string& why) {
    int code = SQLITE_OK;
    Statement statement = prepare(db, sql, code, why);
    if (code != SQLITE_OK) return code;
    code = sqlite3_step(statement.get());
    if (code == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement.get(), 0);
        result = text ? reinterpret_cast<const char*>(text) : "";
        return SQLITE_OK;
    }
    if (code == SQLITE_DONE) {
        result.clear();
        return SQLITE_OK;
    }
    why = format("%s: %s", sql, sqlite3_errmsg(db));
    return code;
}

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

std::optional<int> parseInt(std::string_view text) {
    text = trimmed(text);
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size()) return std::nullopt;
    if (error == std::errc::result_out_of_range) return text[0] == '-' ? INT_MIN : INT_MAX;
    if (error != std::errc()) return std::nullopt;
    if (value < INT_MIN) return INT_MIN;
    if (value > INT_MAX) return INT_MAX;
    return static_cast<int>(value);
}

// Numbers are read in the "C" locale whatever the process has set, so a file written under
// one locale reads the same under another.
std::optional<float> parseFloat(std::string_view text) {
    std::string copy(trimmed(text));
    if (copy.empty()) return std::nullopt;
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    char* end = nullptr;
    // Out of range gives +-HUGE_VALF or a tiny value, both well defined.
    float value = cLocale ? strtof_l(copy.c_str(), &end, cLocale) : std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

std::string floatText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 9);
    return std::string(buffer, result.ptr);
}

std::string timestampNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// A result code that says the file could be read but not written.
bool cannotWrite(int code) {
    switch (code & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
            return true;
        default:
            return false;
    }
}

// A path as the path of a "file:" URI: the characters a URI gives a meaning escaped.
std::string uriPath(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#')
            out += format("%%%02X", static_cast<unsigned char>(c));
        else
            out += c;
    }
    return out;
}

enum class Moved { Aside, Removed, Stayed };

// Moves `from` to `to`; when that fails, removes `from` so that a fresh store can start.
Moved moveOrRemove(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return Moved::Aside;
    std::error_code error;
    std::filesystem::remove_all(from, error);
    return pathExists(from) ? Moved::Stayed : Moved::Removed;
}

std::unique_ptr<SettingsStore>& sharedSlot() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

}  // namespace

SettingsStore& SettingsStore::shared() {
    auto& store = sharedSlot();
    if (!store) {
        store = std::make_unique<SettingsStore>(FileUtils::instance().writableDir() + "/settings.sqlite");
    }
    return *store;
}

void SettingsStore::resetShared() {
    sharedSlot().reset();
}

SettingsStore::SettingsStore(std::string path, Access access) : path_(std::move(path)) {
    if (access == Access::ReadOnly) {
        openForReadingOnly();
        return;
    }
    std::string why;
    int code = openAndLoad(why);
    if (code == SQLITE_OK) return;
    close();
    if (isCorrupt(code)) {
        moveAsideAndStartFresh(why);
        return;
    }
    condition_ = Condition::InMemory;
    if (!pathExists(path_)) {
        // Nothing stored is at stake: a later flush tries again to make the file.
        Log::error(format("settings store %s cannot be opened (%s); changes stay in memory", path_.c_str(),
                          why.c_str()));
        return;
    }
    // The file is kept whatever happens now; what it holds is read without writing to it.
    std::string readWhy;
    bool journalIgnored = false;
    int readCode = loadReadOnly(readWhy, &journalIgnored);
    if (readCode == SQLITE_OK && cannotWrite(code)) {
        readOnly_ = true;
        condition_ = Condition::ReadOnly;
        Log::warn(
            format("settings store %s cannot be written (%s); playing with what it holds, but "
                   "changes will not be saved",
                   path_.c_str(), why.c_str()));
        return;
    }
    if (readCode == SQLITE_OK && journalIgnored) {
        // Read without the last flushes its journal holds: saving these values would put
        // older ones over them.
        readOnly_ = true;
        Log::error(
            format("settings store %s cannot be opened (%s) and was read without its journal; this run "
                   "plays from memory without saving",
                   path_.c_str(), why.c_str()));
        return;
    }
    if (readCode == SQLITE_OK) {
        Log::warn(
            format("settings store %s cannot be written now (%s); playing with what it holds, changes "
                   "stay in memory and are saved once it can be written again",
                   path_.c_str(), why.c_str()));
        return;
    }
    if (isCorrupt(readCode)) {
        moveAsideAndStartFresh(why + "; read as it is: " + readWhy);
        return;
    }
    // Unread, the file may still hold the player's whole profile: nothing this run does is
    // written over it.
    readOnly_ = true;
    Log::error(
        format("settings store %s cannot be read (%s; read as it is: %s); the file is kept, and "
               "this run plays from memory without saving",
               path_.c_str(), why.c_str(), readWhy.c_str()));
}

SettingsStore::SettingsStore(std::map<std::string, std::string> entries)
    : path_("(in memory)"), readOnly_(true), condition_(Condition::ReadOnly), values_(std::move(entries)) {}

void SettingsStore::openForReadingOnly() {
    readOnly_ = true;
    condition_ = Condition::ReadOnly;
    // A store that was never made reads as an empty one, and is not made now.
    if (!pathExists(path_)) return;
    std::string why;
    if (loadReadOnly(why) != SQLITE_OK)
        Log::warn(
            format("settings store %s cannot be read (%s); playing from memory", path_.c_str(), why.c_str()));
}

SettingsStore::~SettingsStore() {
    close();
}

void SettingsStore::close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

int SettingsStore::openAndLoad(std::string& why) {
    std::string dir = std::filesystem::path(path_).parent_path().string();
    if (!dir.empty()) FileUtils::makeDirs(dir);
    int code = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        return code;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Until the file has proved sound, closing must not checkpoint its journal into it: a bad
    // file is moved aside exactly as it was found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // A file the process may not write is opened for reading only, without a word.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        why = "the file is read-only";
        return SQLITE_READONLY;
    }
    if ((code = checkAndLoad(why)) != SQLITE_OK) return code;

    // WAL keeps the last complete transaction readable whenever the process dies, and
    // synchronous=FULL makes every commit durable before flush() returns.
    std::string mode;
    code = queryText(db_, "PRAGMA journal_mode=WAL", mode, why);
    if (code != SQLITE_OK) return code;
    if (mode != "wal") Log::warn(format("settings store %s runs in %s mode", path_.c_str(), mode.c_str()));
    code = exec(db_, "PRAGMA synchronous=FULL", why);
    if (code != SQLITE_OK) return code;
    code = exec(db_, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT)", why);
    if (code != SQLITE_OK) return code;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return SQLITE_OK;
}

int SettingsStore::checkAndLoad(std::string& why) {
    // The first read of the file: a file that is not a database fails here.
    std::string verdict;
    int code = queryText(db_, "PRAGMA integrity_check", verdict, why);
    if (code != SQLITE_OK) return code;
    if (verdict != "ok") {
        why = "integrity check: " + verdict;
        return SQLITE_CORRUPT;
    }
    // Read before anything is written, so that a table of another shape is found untouched.
    // SQLite's names ignore case: a table "Settings" is the one every statement here reads and
    // writes, so it is looked for whatever its case.
    std::string tables;
    code = queryText(
        db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'settings' COLLATE NOCASE",
        tables, why);
    if (code != SQLITE_OK) return code;
    return tables != "0" ? loadAll(why) : SQLITE_OK;
}

// First as a reader that still sees the last flush in the -wal file; a store in WAL mode
// whose folder is read-only cannot be read that way without its -shm file, and is then read
// as an unchanging file.
int SettingsStore::loadReadOnly(std::string& why, bool* journalIgnored) {
    std::string name = uriPath(path_);
    int code = SQLITE_CANTOPEN;
    if (journalIgnored) *journalIgnored = false;
    // Opened for reading, a file whose header asks for a write-ahead log gets an empty -wal and
    // -shm made beside it and left there. With no journal beside it the file alone is all there
    // is to read, so it is read as an unchanging file, and nothing is made.
    const bool journalBeside = pathExists(path_ + "-wal") || pathExists(path_ + "-journal");
    for (const char* mode : {"?mode=ro", "?immutable=1"}) {
        if (!journalBeside && std::string_view(mode) == "?mode=ro") continue;
        std::string uri = "file:" + name + mode;
        code = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (code == SQLITE_OK) {
            sqlite3_busy_timeout(db_, kBusyTimeoutMs);
            code = checkAndLoad(why);
        } else {
            why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        }
        close();
        if (code != SQLITE_OK) continue;
        if (journalIgnored && std::string_view(mode) == "?immutable=1") {
            std::error_code error;
            *journalIgnored = std::filesystem::file_size(path_ + "-wal", error) > 0 && !error;
        }
        return SQLITE_OK;
    }
    return code;
}

int SettingsStore::loadAll(std::string& why) {
    int code = SQLITE_OK;
    Statement select = prepare(db_, "SELECT key, value FROM settings", code, why);
    // A settings table without these columns is no store of ours: as damaged as a bad page.
    if ((code & 0xff) == SQLITE_ERROR) return SQLITE_CORRUPT;
    if (code != SQLITE_OK) return code;
    std::map<std::string, std::string> loaded;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        auto column = [&](int index) {
            const unsigned char* text = sqlite3_column_text(select.get(), index);
            int length = sqlite3_column_bytes(select.get(), index);
            return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(length))
                        : std::string();
        };
        loaded.insert_or_assign(column(0), column(1));
    }
    if (code != SQLITE_DONE) {
        why = format("reading the settings: %s", sqlite3_errmsg(db_));
        return code;
    }
    values_ = std::move(loaded);
    return SQLITE_OK;
}

void SettingsStore::moveAsideAndStartFresh(const std::string& why) {
    close();
    std::string stamp = timestampNow();
    std::string aside = path_ + ".corrupt-" + stamp;
    auto taken = [](const std::string& name) {
        if (pathExists(name)) return true;
        for (const char* suffix : kCompanionSuffixes) {
            if (pathExists(name + suffix)) return true;
        }
        return false;
    };
    for (int counter = 2; taken(aside); ++counter) {
        aside = path_ + ".corrupt-" + stamp + "-" + std::to_string(counter);
    }

    Moved moved = moveOrRemove(path_, aside);
    for (const char* suffix : kCompanionSuffixes) {
        if (pathExists(path_ + suffix)) moveOrRemove(path_ + suffix, aside + suffix);
    }
    condition_ = Condition::StartedAfresh;
    switch (moved) {
        case Moved::Aside:
            Log::warn(format("settings store %s is unusable (%s); moved it to %s and started afresh",
                             path_.c_str(), why.c_str(), aside.c_str()));
            break;
        case Moved::Removed:
            Log::warn(format("settings store %s is unusable (%s) and could not be moved; removed it",
                             path_.c_str(), why.c_str()));
            break;
        case Moved::Stayed:
            Log::error(
                format("settings store %s is unusable (%s) and can be neither moved nor removed; "
                       "changes stay in memory",
                       path_.c_str(), why.c_str()));
            values_.clear();
            return;
    }

    values_.clear();
    std::string again;
    if (openAndLoad(again) != SQLITE_OK) {
        close();
        Log::error(format("settings store %s cannot start afresh (%s); changes stay in memory", path_.c_str(),
                          again.c_str()));
    }
}

std::string SettingsStore::getString(const std::string& key, const std::string& fallback) const {
    auto found = values_.find(key);
    return found == values_.end() ? fallback : found->second;
}

int SettingsStore::getInt(const std::string& key, int fallback) const {
    auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    return parseInt(found->second).value_or(fallback);
}

bool SettingsStore::getBool(const std::string& key, bool fallback) const {
    auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    return found->second == "true" || found->second == "1";
}

float SettingsStore::getFloat(const std::string& key, float fallback) const {
    auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    return parseFloat(found->second).value_or(fallback);
}

bool SettingsStore::has(const std::string& key) const {
    return values_.count(key) > 0;
}

void SettingsStore::record(const std::string& key, const std::string& text) {
    auto found = values_.find(key);
    // Writing back what the file already holds changes nothing on disk.
    if (found != values_.end() && found->second == text && pending_.count(key) == 0) return;
    values_.insert_or_assign(key, text);
    pending_.insert_or_assign(key, std::make_pair(text, true));
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
    record(key, value);
}
void SettingsStore::setInt(const std::string& key, int value) {
    record(key, std::to_string(value));
}
void SettingsStore::setBool(const std::string& key, bool value) {
    record(key, value ? "true" : "false");
}
void SettingsStore::setFloat(const std::string& key, float value) {
    record(key, floatText(value));
}

void SettingsStore::remove(const std::string& key) {
    if (values_.count(key) == 0 && pending_.count(key) == 0) return;
    values_.erase(key);
    pending_.insert_or_assign(key, std::make_pair(std::string(), false));
}

bool SettingsStore::reopen() {
    // What the game sees is newer than the file: the values read now are only checked.
    std::map<std::string, std::string> memory = values_;
    std::string why;
    int code = openAndLoad(why);
    values_ = std::move(memory);
    if (code == SQLITE_OK) {
        Log::info(format("settings store %s can be written again", path_.c_str()));
        condition_ = Condition::Sound;
        return true;
    }
    close();
    Log::warnOnce("settings-closed:" + path_,
                  format("settings store %s cannot be opened (%s); changes stay in memory until it can",
                         path_.c_str(), why.c_str()));
    return false;
}

bool SettingsStore::flush() {
    if (pending_.empty()) return true;
    if (readOnly_) return false;  // said once, when the store was opened
    if (!db_ && !reopen()) return false;
    std::string why;
    auto fail = [&](int code) {
        Log::warn(format("settings store %s: flush failed (%s: %s); changes kept for the next flush",
                         path_.c_str(), sqlite3_errstr(code), why.c_str()));
        if (!sqlite3_get_autocommit(db_)) {
            std::string ignored;
            exec(db_, "ROLLBACK", ignored);
        }
        return false;
    };
    int code = exec(db_, "BEGIN IMMEDIATE", why);
    if (code != SQLITE_OK) return fail(code);
    Statement upsert =
        prepare(db_, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", code, why);
    if (code != SQLITE_OK) return fail(code);
    Statement erase = prepare(db_, "DELETE FROM settings WHERE key = ?1", code, why);
    if (code != SQLITE_OK) return fail(code);

    for (const auto& [key, change] : pending_) {
        const auto& [text, present] = change;
        sqlite3_stmt* statement = present ? upsert.get() : erase.get();
        sqlite3_reset(statement);
        sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (present) sqlite3_bind_text64(statement, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        code = sqlite3_step(statement);
        if (code != SQLITE_DONE) {
            why = format("writing %s: %s", key.c_str(), sqlite3_errmsg(db_));
            return fail(code);
        }
    }
    code = exec(db_, "COMMIT", why);
    if (code != SQLITE_OK) return fail(code);
    pending_.clear();
    return true;
}

}  // namespace engine
