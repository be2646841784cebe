/*
 * Owns one offscreen renderer for its whole life and, on each save, draws the director's running
 * scene into it and writes the surface as a PNG.
 */
#include "engine/render/Screenshooter.h"

#include "engine/core/Log.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

Screenshooter::Screenshooter(Size picturePixels, Size framePixels)
    : renderer_(std::make_unique<OffscreenRenderer>(static_cast<int>(picturePixels.width),
                                                    static_cast<int>(picturePixels.height))) {
    // With equal sizes the frame already fills the surface. A 720x960 frame in a 720x1280 picture
    // takes this branch; fractions of a pixel are cut off.
    if (framePixels != picturePixels)
        renderer_->letterbox(static_cast<int>(framePixels.width), static_cast<int>(framePixels.height));
}

Screenshooter::~Screenshooter() = default;

bool Screenshooter::save(const std::string& path, PngCompression compression) {
    Director& director = Director::instance();
    Scene* scene = director.getRunningScene();
    if (!renderer_->isReady()) return false;
    if (!scene) {
        Log::warn("screenshot " + path + " before any scene is on stage");
        return false;
    }
    renderer_->drawFrame(*scene, director.designToFrameTransform());
    return renderer_->savePng(path, compression);
}

}  // namespace engine
