#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/core/Geometry.h"
#include "engine/render/PngWriter.h"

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

    // Draws and writes the picture before returning.
    bool save(const std::string& path, PngCompression compression = PngCompression::Small);
    // The same picture, drawn now but written with the fast compression on worker threads:
    // what a series (one every N frames) uses, since in a long run the squeezing would
    // otherwise take most of the time, and a frame then pays for the drawing only. False
    // when nothing could be drawn, or an earlier file of the series could not be written.
    bool saveInBackground(const std::string& path);
    // Waits until every file given to saveInBackground is complete; false (logged) when one
    // could not be written. The destructor waits too.
    bool finishWriting();

private:
    // Draws the scene on stage; false (logged) when there is none or no surface.
    bool draw(const std::string& path);
    bool reportFailures(const std::vector<std::string>& paths);

    std::unique_ptr<OffscreenRenderer> renderer_;
    PngWriter writer_;
};

}  // namespace engine
