#include "game/NativeEntry.h"

#include <memory>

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
        // Textures are reloaded from their files by the renderer when next drawn.
        engine::Log::info("graphics context restored");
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
