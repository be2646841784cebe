#pragma once
#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

// An image known by its file. The pixels are loaded when a renderer first needs them, so
// the game (and every test) can name textures without a display.
class Texture : public Ref {
public:
    static Texture* create(const std::string& path);

    const std::string& getPath() const { return path_; }
    // In pixels; zero until the image has been read.
    Size getPixelSize() const { return pixelSize_; }
    void setPixelSize(Size size) { pixelSize_ = size; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    void setPremultipliedAlpha(bool premultiplied) { premultiplied_ = premultiplied; }

protected:
    explicit Texture(std::string path) : path_(std::move(path)) {}

private:
    std::string path_;
    Size pixelSize_;
    bool premultiplied_ = false;
};

}  // namespace engine
