#include "game/NativeEntry.h"

#include <memory>

#include "engine/assets/TextureCache.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/services/Application.h"
#include "game/GameApplication.h"

namespace {

std::unique_ptr<engine::Application>& application() {
    static std::unique_ptr<engine::Application> app;
    return app;
}

}  // namespace

void zephrakNativeInit(int widthPixels, int heightPixels) {
    if (application()) {
        // The new context has none of the old one's textures: every one the cache holds is
        // read from its file again, and drawn from a fresh copy.
        const size_t reloaded = engine::TextureCache::instance().reloadAll();
        engine::Log::info(engine::format("graphics context restored: %zu textures reloaded", reloaded));
        return;
    }
    engine::Director::instance().setFrameSize(
        {static_cast<float>(widthPixels), static_cast<float>(heightPixels)});
    // The same application the desktop runs, every screen registered, with no launch flags.
    application() = createGameApplication({});
    application()->applicationDidFinishLaunching();
}

void zephrakNativeShutdown() {
    application().reset();
}
