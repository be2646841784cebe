// Any strings table and any key: the first line of the fuzzer's bytes is the key, the rest the
// table, written as both the English and the Chinese file. A lookup never crashes, and it gives
// the table's text under the key, or the empty text when the table has no text there.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzScratch.h"
#include "data/QoUserAppInfo.h"
#include "engine/assets/PropertyList.h"
#include "engine/core/Log.h"
#include "frame/LangText.h"
#include "tests/support/game/FreshProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FreshProfile* profile = [] {
        std::filesystem::create_directories(fuzzScratchDir() / "res");
        auto* p = new FreshProfile((fuzzScratchDir() / "res").string(), "strings-fuzz");
        engine::Log::setLevel(engine::LogLevel::Off);
        return p;
    }();
    (void)profile;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const size_t newline = bytes.find('\n');
    const std::string key(bytes.substr(0, newline));
    const std::string_view table =
        newline == std::string_view::npos ? std::string_view() : bytes.substr(newline + 1);
    const auto* tableBytes = reinterpret_cast<const uint8_t*>(table.data());
    writeFuzzFile(fuzzScratchDir() / "res" / "strings_en.xml", tableBytes, table.size());
    writeFuzzFile(fuzzScratchDir() / "res" / "strings.xml", tableBytes, table.size());

    const engine::PlistValue parsed = engine::PropertyList::parse(table);
    const engine::PlistValue& entry = parsed[key];
    const std::string expected = entry.isString() ? entry.asString() : std::string();
    for (int lang : {0, 1}) {
        QoUserAppInfo::ShareUserAppInfo()->lang = lang;
        if (LangText::LocalString(key) != expected) __builtin_trap();
    }
    return 0;
}
