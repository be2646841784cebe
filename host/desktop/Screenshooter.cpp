/*
 * Draws the running scene once more into an offscreen renderer of fixed size and saves the result
 * as a PNG.
 */
#include "host/desktop/Screenshooter.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/OffscreenRenderer.h"

namespace host {

Screenshooter::Screenshooter(engine::Size framePixels)
    : renderer_(std::make_unique<engine::OffscreenRenderer>(static_cast<int>(framePixels.width),
                                                            static_cast<int>(framePixels.height))) {}

Screenshooter::~Screenshooter() = default;

bool Screenshooter::save(const std::string& path) {
    engine::Director& director = engine::Director::instance();
    engine::Scene* scene = director.getRunningScene();
    if (!renderer_->isReady()) return false;
    // Unlike a renderer that is not ready, a missing scene is also logged here, with the path that
    // was asked for.
    if (!scene) {
        engine::Log::warn("screenshot " + path + " before any scene is on stage");
        return false;
    }
    // The drawing must come before savePng, which writes out what the renderer holds.
    renderer_->drawFrame(*scene, director.designToFrameTransform());
    return renderer_->savePng(path);
}

}  // namespace host
