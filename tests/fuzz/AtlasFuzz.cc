// Any bytes as an atlas property list beside its page: the frame cache loads frames or refuses
// the atlas, never crashes, finds every frame the atlas brought on its page, and forgets them
// all when the atlas is removed. The page's name ("textureFileName") comes from the bytes too.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "FuzzScratch.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/PropertyList.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "tests/support/Harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Harness* harness = [] {
        auto* h = new engine::Harness();
        engine::Log::setLevel(engine::LogLevel::Off);
        const std::filesystem::path res = fuzzScratchDir() / "res";
        std::filesystem::create_directories(res);
        std::filesystem::copy_file(std::filesystem::path(ZEPHRAK_TEST_FIXTURES) / "atlas" / "tiny.png",
                                   res / "tiny.png", std::filesystem::copy_options::overwrite_existing);
        engine::FileUtils::instance().setResourceRoot(res.string());
        engine::FileUtils::instance().setWritableDir((fuzzScratchDir() / "player").string());
        return h;
    }();
    (void)harness;
    writeFuzzFile(fuzzScratchDir() / "res" / "atlas.plist", data, size);

    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
    cache.removeAll();
    if (cache.addSpriteFramesWithFile("atlas.plist")) {
        if (!cache.isAtlasLoaded("atlas.plist")) __builtin_trap();
        const engine::PlistValue root =
            engine::PropertyList::parse(std::string_view(reinterpret_cast<const char*>(data), size));
        const engine::Texture* page = nullptr;
        for (const auto& [name, entry] : root["frames"].asDict()) {
            const engine::SpriteFrame* frame = cache.getSpriteFrameByName(name);
            if (!frame || !frame->getTexture()) __builtin_trap();
            if (page && frame->getTexture() != page) __builtin_trap();
            page = frame->getTexture();
        }
    }
    cache.removeSpriteFramesFromFile("atlas.plist");
    if (cache.size() != 0 || cache.isAtlasLoaded("atlas.plist")) __builtin_trap();
    engine::AutoreleasePool::instance().drain();
    return 0;
}
