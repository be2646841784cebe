#pragma once
#include <memory>
#include <string>

#include "engine/assets/Image.h"
#include "engine/core/Geometry.h"

namespace engine {

class OffscreenRenderer;

// Draws the scene on stage, as it stands after the frame just run, into an offscreen
// picture and saves it as a PNG. Drawing it again changes nothing in the game, so a window
// run and a headless run save the same pictures. The picture is the frame's size, or a
// larger one with the frame centred between black bars, as a window of that size shows it.
class Screenshooter {
public:
    explicit Screenshooter(Size framePixels) : Screenshooter(framePixels, framePixels) {}
    Screenshooter(Size picturePixels, Size framePixels);
    ~Screenshooter();

    // A picture of a series (one every N frames) is written with the fast compression: in a
    // long run the squeezing would otherwise take most of the time.
    bool save(const std::string& path, PngCompression compression = PngCompression::Small);

private:
    std::unique_ptr<OffscreenRenderer> renderer_;
};

}  // namespace engine
