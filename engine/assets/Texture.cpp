/*
 * Holds one image through three states: Unloaded, Loaded and Failed. Size and pixel queries go
 * through load(), which reads the file, tells a container from an ordinary picture and fills the
 * mutable fields. releasePixels() goes back to Unloaded but keeps the size, while reload() also
 * forgets the size and takes a new id. Textures made from memory have an empty path and start out
 * Loaded.
 */
#include "engine/assets/Texture.h"

#include <optional>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/assets/ImageContainer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::optional<ContainerKey>& containerKey() {
    static std::optional<ContainerKey> key;
    return key;
}

// Counts from 1, so no texture has id 0.
uint64_t nextTextureId() {
    static uint64_t counter = 0;
    return ++counter;
}

}  // namespace

Texture::Texture(std::string path) : path_(std::move(path)), id_(nextTextureId()) {}

Texture* Texture::create(const std::string& path) {
    auto* texture = new Texture(path);
    texture->autorelease();
    return texture;
}

Texture* Texture::createWithPixels(int width, int height, std::vector<uint8_t> rgba, bool premultiplied) {
    // The sides are checked first, so the casts never see a negative number. A 2 by 3 picture
    // needs exactly 24 bytes.
    if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::warn(format("texture from memory: %zu bytes do not make %dx%d RGBA pixels", rgba.size(), width,
                         height));
        return nullptr;
    }
    auto* texture = new Texture(std::string());
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_ = std::move(rgba);
    texture->premultiplied_ = premultiplied;
    texture->state_ = State::Loaded;
    texture->autorelease();
    return texture;
}

void Texture::setContainerKey(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3) {
    containerKey() = containerKeyFromWords(w0, w1, w2, w3);
}

void Texture::clearContainerKey() {
    containerKey().reset();
}

bool Texture::load() const {
    // Failed is final until reload(), so a bad file is not read again on every query.
    if (state_ != State::Unloaded) return state_ == State::Loaded;
    state_ = State::Failed;  // until proven otherwise; a bad file is tried once
    std::optional<std::string> file = FileUtils::readFile(path_);
    if (!file) {
        Log::warnOnce("texture-load:" + path_, "texture cannot be read: " + path_);
        return false;
    }
    // A view into the file's string, which must stay alive until the last use of bytes below.
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(file->data()), file->size());
    std::string error;
    std::optional<Image> image;
    if (isTextureContainer(bytes)) {
        if (containerKey())
            image = decodeTextureContainer(bytes, *containerKey(), error);
        else
            error = "no texture key installed";
    } else {
        image = decodeImage(bytes, error);
    }
    if (!image) {
        Log::warnOnce("texture-load:" + path_, "texture " + path_ + " not loaded: " + error);
        return false;
    }
    width_ = image->width;
    height_ = image->height;
    pixels_ = std::move(image->rgba);
    // Other pictures keep the flag given through setPremultipliedAlpha, which may have been set
    // before this load.
    if (isTextureContainer(bytes)) premultiplied_ = image->premultiplied;
    state_ = State::Loaded;
    return true;
}

bool Texture::reload() {
    if (path_.empty()) return isLoaded();
    // load() returns early in any other state, so this also gives a Failed texture another try.
    state_ = State::Unloaded;
    width_ = height_ = 0;
    pixels_.clear();
    // Taken before reading, so the id changes even when the read fails.
    id_ = nextTextureId();
    return load();
}

bool Texture::releasePixels() {
    if (path_.empty() || state_ != State::Loaded) return false;
    // swap, not clear: the vector's memory goes too.
    std::vector<uint8_t>().swap(pixels_);
    state_ = State::Unloaded;
    return true;
}

// A released texture's size is known without reading its file again.
Size Texture::getPixelSize() const {
    return {static_cast<float>(getPixelsWide()), static_cast<float>(getPixelsHigh())};
}

int Texture::getPixelsWide() const {
    // Unloaded with a known width means the pixels were released: a 64 pixel wide image still
    // answers 64 without a read. A texture never loaded has width 0 and loads here.
    if (state_ == State::Unloaded && width_ > 0) return width_;
    return load() ? width_ : 0;
}

int Texture::getPixelsHigh() const {
    if (state_ == State::Unloaded && height_ > 0) return height_;
    return load() ? height_ : 0;
}

// The pointer is into pixels_, so reload() or releasePixels() makes it invalid.
const uint8_t* Texture::getPixels() const {
    return load() ? pixels_.data() : nullptr;
}

}  // namespace engine
