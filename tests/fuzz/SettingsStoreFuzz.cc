// Any bytes as the settings store's SQLite file. Opened for reading only, the file is never
// changed. Opened as the game opens it, the store ends sound or started afresh (the damaged file
// set aside), or it plays in memory; a store that can be written keeps what it flushes, and a
// damaged file set aside is still there beside the fresh one.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "FuzzScratch.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/services/SettingsStore.h"

namespace {

using engine::SettingsStore;

size_t filesIn(const std::filesystem::path& dir) {
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        count += entry.is_regular_file() ? 1 : 0;
    return count;
}

void readSome(const SettingsStore& store) {
    (void)store.getString("lang");
    (void)store.getInt("coins", 7);
    (void)store.getBool("init");
    (void)store.getFloat("volume", 0.5f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::setLevel(engine::LogLevel::Off), true);
    (void)quiet;
    const std::filesystem::path dir = fuzzScratchDir() / "store";
    const std::filesystem::path file = dir / "settings.sqlite";
    std::filesystem::remove_all(dir);
    writeFuzzFile(file, data, size);

    {
        SettingsStore store(file.string(), SettingsStore::Access::ReadOnly);
        readSome(store);
        if (!store.isReadOnly()) __builtin_trap();
        store.setString("fuzz", "kept in memory");
        if (store.getString("fuzz") != "kept in memory") __builtin_trap();
        store.flush();
    }
    const std::optional<std::string> after = engine::FileUtils::readFile(file.string());
    if (after != std::string(reinterpret_cast<const char*>(data), size)) __builtin_trap();
    if (filesIn(dir) != 1) __builtin_trap();

    bool writable = false;
    {
        SettingsStore store(file.string());
        readSome(store);
        writable = !store.isReadOnly();
        if (store.condition() == SettingsStore::Condition::StartedAfresh && filesIn(dir) < 2)
            __builtin_trap();
        store.setString("fuzz", "flushed");
        if (writable && !store.flush()) __builtin_trap();
    }
    if (writable) {
        SettingsStore again(file.string());
        if (again.condition() != SettingsStore::Condition::Sound) __builtin_trap();
        if (again.getString("fuzz") != "flushed") __builtin_trap();
    }
    return 0;
}
