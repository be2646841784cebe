// Any bytes handed to the table readers as a property list give records or nothing, never
// a crash or a read outside the data.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/TableReader.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::setLevel(engine::LogLevel::Off), true);
    (void)quiet;
    const engine::PlistValue root =
        engine::PropertyList::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    {
        const auto levels = TableReader::levels(root, "fuzz/levels");
        const auto roles = TableReader::roles(root, "fuzz/roles");
        const auto coins = TableReader::coins(root, "fuzz/coins");
        const auto store = TableReader::store(root, "fuzz/store");
        if (root.isArray() && (levels.size() != root.size() || store.size() != root.size())) __builtin_trap();
        for (const char* key : {"10", "19", "100"})
            TableReader::roleConfig(root, key, "fuzz/role");
        for (const auto& entry : root.asDict())
            TableReader::roleConfig(root, entry.first, "fuzz/role");
    }
    engine::AutoreleasePool::instance().drain();
    return 0;
}
