#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

// An image known by its file, or made from pixels in memory (labels, tests). A file's
// pixels are read the first time a renderer or a size query needs them, so the game (and
// every test) can name textures without a display. The file is a PNG or the enciphered
// container (see ImageContainer.h), told apart by its first bytes. A file that cannot be
// read logs once and leaves the texture empty: size zero, no pixels, nothing drawn.
class Texture : public Ref {
public:
    static Texture* create(const std::string& path);
    // RGBA8 pixels, rows top to bottom: width * height * 4 bytes; null when they disagree.
    static Texture* createWithPixels(int width, int height, std::vector<uint8_t> rgba,
                                     bool premultiplied = false);

    // The 128-bit key of the enciphered container, as four 32-bit words (each used
    // big-endian, in order). The application installs it at launch from its build setting;
    // until it does, enciphered textures fail to load.
    static void setContainerKey(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3);
    static void clearContainerKey();

    const std::string& getPath() const { return path_; }
    // Never reused, unlike the address: renderers key their device copies by it.
    uint64_t getId() const { return id_; }

    // Reads the pixels if that has not been tried yet. False when there are none.
    bool load() const;
    // Reads the file again now (a texture made from pixels keeps them) and takes a new id, so
    // every renderer makes a fresh device copy: after the graphics context was lost, the old
    // copies are gone or blank. False when the file cannot be read any more.
    bool reload();
    bool isLoaded() const { return state_ == State::Loaded; }
    // In pixels (loads); zero when the image cannot be read.
    Size getPixelSize() const;
    int getPixelsWide() const;
    int getPixelsHigh() const;
    // RGBA8, rows top to bottom (loads); null when the image cannot be read.
    const uint8_t* getPixels() const;
    // Lets the pixels of a file's image go once a renderer holds its own copy of them: its size
    // is still known, and asking for the pixels again reads the file again. A texture made
    // from pixels in memory keeps them (there is nothing to read them back from). True when
    // they were let go.
    bool releasePixels();

    // Whether the colours are already multiplied by alpha. A container says so in its
    // header; for a PNG the atlas's metadata says it.
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    void setPremultipliedAlpha(bool premultiplied) { premultiplied_ = premultiplied; }

protected:
    explicit Texture(std::string path);
    ~Texture() override = default;

private:
    enum class State { Unloaded, Loaded, Failed };

    std::string path_;
    uint64_t id_;
    mutable State state_ = State::Unloaded;
    // Known once loaded, and kept when the pixels are let go.
    mutable int width_ = 0, height_ = 0;
    mutable std::vector<uint8_t> pixels_;
    mutable bool premultiplied_ = false;
};

}  // namespace engine
