#pragma once
#include <cairo.h>

#include <string>
#include <vector>

#include "tools/artgen/Manifest.h"
#include "tools/artgen/TextureContainer.h"

namespace artgen {

struct FrameRect {
    int x = 0, y = 0, width = 0, height = 0;  // pixels, top-left origin in the page
};

// One packed page: the pixels and where each frame of the atlas lies (manifest order).
struct ComposedAtlas {
    const AtlasSpec* spec = nullptr;
    cairo_surface_t* page = nullptr;  // owned
    std::vector<FrameRect> rects;

    ComposedAtlas() = default;
    ComposedAtlas(const ComposedAtlas&) = delete;
    ComposedAtlas& operator=(const ComposedAtlas&) = delete;
    ComposedAtlas(ComposedAtlas&& other) noexcept;
    ComposedAtlas& operator=(ComposedAtlas&& other) noexcept;
    ~ComposedAtlas();
};

constexpr int kFramePadding = 2;  // pixels between frames
constexpr int kMaxPageSide = 2048;

// Packs the drawn frames (one ARGB32 surface per manifest frame, in order) into one page and
// copies each frame's edge pixels one pixel out into the padding, so filtering at a frame's
// border never reaches a neighbour.
bool composeAtlas(const AtlasSpec& spec, const std::vector<cairo_surface_t*>& frames, ComposedAtlas& out,
                  std::string& error);

// Writes the plist and its page (PNG, or the enciphered container for the battle atlases) into
// `dir`. Returns the names of the files written.
bool writeAtlas(const ComposedAtlas& atlas, const std::string& dir, const TextureKey& key,
                std::vector<std::string>& written, std::string& error);

// Premultiplied RGBA8 bytes of an ARGB32 surface, rows top to bottom.
std::vector<uint8_t> surfaceToRgba(cairo_surface_t* surface);

}  // namespace artgen
