#include "game/NativeEntry.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "game/AppDelegate.h"

namespace {

std::unique_ptr<AppDelegate>& application() {
    static std::unique_ptr<AppDelegate> app;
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
    application() = std::make_unique<AppDelegate>();
    application()->applicationDidFinishLaunching();
}

void zephrakNativeShutdown() {
    application().reset();
}
