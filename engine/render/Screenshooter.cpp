/*
 * Redraws the running scene into an offscreen renderer and turns the result into a PNG. Both ways
 * of saving start with draw(); save() then writes straight from the renderer, while
 * saveInBackground() copies the pixels out and hands them to the writer's threads. Failed
 * background writes surface at the next background save or in finishWriting().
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
    if (framePixels != picturePixels)
        renderer_->letterbox(static_cast<int>(framePixels.width), static_cast<int>(framePixels.height));
}

// Defined here because unique_ptr needs the complete OffscreenRenderer to delete it, and the
// header only declares that class.
Screenshooter::~Screenshooter() = default;

bool Screenshooter::draw(const std::string& path) {
    Director& director = Director::instance();
    Scene* scene = director.getRunningScene();
    if (!renderer_->isReady()) return false;
    if (!scene) {
        Log::warn("screenshot " + path + " before any scene is on stage");
        return false;
    }
    renderer_->drawFrame(*scene, director.designToFrameTransform());
    return true;
}

bool Screenshooter::save(const std::string& path, PngCompression compression) {
    return draw(path) && renderer_->savePng(path, compression);
}

bool Screenshooter::saveInBackground(const std::string& path) {
    // An earlier failure returns before drawing, so this picture is skipped too; its paths are
    // forgotten by then, and the next call can go on.
    if (!reportFailures(writer_.takeFailures()) || !draw(path)) return false;
    std::vector<uint8_t> pixels = renderer_->readPixels();
    if (pixels.empty()) return false;
    writer_.write(path, renderer_->surfaceWidth(), renderer_->surfaceHeight(), std::move(pixels),
                  PngCompression::Fast);
    return true;
}

bool Screenshooter::finishWriting() {
    return reportFailures(writer_.finish());
}

bool Screenshooter::reportFailures(const std::vector<std::string>& paths) {
    for (const std::string& path : paths)
        Log::warn("screenshot: cannot write " + path);
    return paths.empty();
}

}  // namespace engine
