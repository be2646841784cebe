/*
 * Packs separately drawn frames into one page and writes that page with a property list saying
 * where each frame lies. composeAtlas() places the pixels and records the rectangles, and
 * writeAtlas() later matches those rectangles to the spec's frames by index, so the surfaces must
 * come in the spec's order. ComposedAtlas owns the cairo page but only points to its spec, which
 * must outlive it.
 */
#include "tools/artgen/AtlasWriter.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/assets/PropertyList.h"
#include "tools/artgen/Packer.h"

namespace artgen {

ComposedAtlas::ComposedAtlas(ComposedAtlas&& other) noexcept
    : spec(other.spec), page(other.page), rects(std::move(other.rects)) {
    // The source gives up its page, otherwise both destructors would release the same surface.
    other.page = nullptr;
}

ComposedAtlas& ComposedAtlas::operator=(ComposedAtlas&& other) noexcept {
    // Without this test, assigning an atlas to itself would destroy the page it is about to keep.
    if (this != &other) {
        if (page) cairo_surface_destroy(page);
        spec = other.spec;
        page = other.page;
        rects = std::move(other.rects);
        other.page = nullptr;
    }
    return *this;
}

ComposedAtlas::~ComposedAtlas() {
    if (page) cairo_surface_destroy(page);
}

namespace {

uint32_t* pixelRow(cairo_surface_t* s, int y) {
    // The stride is in bytes and may exceed four times the width, so the row offset is added
    // before the cast to pixels.
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                       y * cairo_image_surface_get_stride(s));
}

void blit(cairo_surface_t* page, cairo_surface_t* frame, int ox, int oy) {
    const int w = cairo_image_surface_get_width(frame), h = cairo_image_surface_get_height(frame);
    for (int y = 0; y < h; ++y)
        std::memcpy(pixelRow(page, oy + y) + ox, pixelRow(frame, y), static_cast<size_t>(w) * 4);
}

// Copies the outermost rows and columns of a placed frame one pixel outward (corners too).
void extrude(cairo_surface_t* page, const FrameRect& r) {
    const int pw = cairo_image_surface_get_width(page), ph = cairo_image_surface_get_height(page);
    const int x0 = r.x, x1 = r.x + r.width - 1, y0 = r.y, y1 = r.y + r.height - 1;
    if (y0 > 0)
        std::memcpy(pixelRow(page, y0 - 1) + x0, pixelRow(page, y0) + x0, static_cast<size_t>(r.width) * 4);
    if (y1 + 1 < ph)
        std::memcpy(pixelRow(page, y1 + 1) + x0, pixelRow(page, y1) + x0, static_cast<size_t>(r.width) * 4);
    // This range takes in the rows just copied above and below, which is what fills the corners. A
    // 4 by 3 frame at (10, 10) gets rows 9 and 13 first, then columns 9 and 14 for rows 9 to 13.
    // The edge tests keep a frame at the border from writing outside the page.
    for (int y = std::max(0, y0 - 1); y <= std::min(ph - 1, y1 + 1); ++y) {
        uint32_t* row = pixelRow(page, y);
        if (x0 > 0) row[x0 - 1] = row[x0];
        if (x1 + 1 < pw) row[x1 + 1] = row[x1];
    }
}

std::string rectText(const FrameRect& r) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "{{%d,%d},{%d,%d}}", r.x, r.y, r.width, r.height);
    return buffer;
}

std::string sizeText(int w, int h) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "{%d,%d}", w, h);
    return buffer;
}

bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

bool composeAtlas(const AtlasSpec& spec, const std::vector<cairo_surface_t*>& frames, ComposedAtlas& out,
                  std::string& error) {
    std::vector<std::pair<int, int>> sizes;
    for (auto* f : frames)
        sizes.emplace_back(cairo_image_surface_get_width(f), cairo_image_surface_get_height(f));
    PackResult packed;
    // On failure only `error` is set and `out` stays as it was.
    if (!packFrames(sizes, kFramePadding, kMaxPageSide, packed)) {
        error = spec.plist + ": the frames do not fit one " + std::to_string(kMaxPageSide) + " page";
        return false;
    }
    out.spec = &spec;
    out.page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, packed.width, packed.height);
    cairo_surface_flush(out.page);
    std::memset(cairo_image_surface_get_data(out.page), 0,
                static_cast<size_t>(cairo_image_surface_get_stride(out.page)) * packed.height);
    out.rects.clear();
    for (size_t i = 0; i < frames.size(); ++i) {
        // Finishes any pending cairo drawing, since blit() reads the pixel memory directly.
        cairo_surface_flush(frames[i]);
        FrameRect r{packed.origins[i].first, packed.origins[i].second, sizes[i].first, sizes[i].second};
        blit(out.page, frames[i], r.x, r.y);
        out.rects.push_back(r);
    }
    // Runs after all frames are placed. The padding must leave at least a pixel between frames, or
    // this border would overwrite a neighbour.
    for (const auto& r : out.rects)
        extrude(out.page, r);
    // Tells cairo that the pixels were changed behind its back, so later use of the page sees
    // them.
    cairo_surface_mark_dirty(out.page);
    return true;
}

std::vector<uint8_t> surfaceToRgba(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    size_t o = 0;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = pixelRow(surface, y);
        for (int x = 0; x < w; ++x) {
            // Shifts pick the channels whatever the machine's byte order: 0x80402010 comes out as
            // 40, 20, 10, 80 in hex. The colours stay premultiplied, and any padding at the end of
            // a row is dropped.
            const uint32_t p = row[x];  // native-endian premultiplied ARGB
            rgba[o++] = static_cast<uint8_t>(p >> 16);
            rgba[o++] = static_cast<uint8_t>(p >> 8);
            rgba[o++] = static_cast<uint8_t>(p);
            rgba[o++] = static_cast<uint8_t>(p >> 24);
        }
    }
    return rgba;
}

bool writeAtlas(const ComposedAtlas& atlas, const std::string& dir, const TextureKey& key,
                std::vector<std::string>& written, std::string& error) {
    const AtlasSpec& spec = *atlas.spec;
    const int pw = cairo_image_surface_get_width(atlas.page), ph = cairo_image_surface_get_height(atlas.page);
    const std::string pagePath = dir + "/" + spec.page;
    if (spec.format == PageFormat::Ztex) {
        // The key is used for this format alone, and an empty result from the encoder counts as a
        // failed write.
        auto bytes = encodeTextureContainer(surfaceToRgba(atlas.page), pw, ph, key, spec.page);
        if (bytes.empty() || !writeBytes(pagePath, bytes)) {
            error = "cannot write " + pagePath;
            return false;
        }
    } else if (cairo_surface_write_to_png(atlas.page, pagePath.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + pagePath;
        return false;
    }

    engine::PlistValue frames;
    for (size_t i = 0; i < spec.frames.size(); ++i) {
        const FrameRect& r = atlas.rects[i];
        engine::PlistValue entry;
        entry.set("frame", rectText(r));
        // Frames are packed whole and upright, so the offset is zero and the source size equals
        // the frame's own. The copied border is not part of the rectangle.
        entry.set("offset", "{0,0}");
        entry.set("rotated", false);
        entry.set("sourceSize", sizeText(r.width, r.height));
        frames.set(spec.frames[i].name, std::move(entry));
    }
    engine::PlistValue metadata;
    metadata.set("format", 2);
    metadata.set("textureFileName", spec.page);
    metadata.set("size", sizeText(pw, ph));
    // The container takes the page's premultiplied bytes as they are, while cairo's PNG writer
    // converts to straight alpha, so the flag depends on the format.
    metadata.set("premultipliedAlpha", spec.format == PageFormat::Ztex);
    engine::PlistValue root;
    root.set("frames", std::move(frames));
    root.set("metadata", std::move(metadata));
    const std::string plistPath = dir + "/" + spec.plist;
    if (!engine::PropertyList::save(root, plistPath)) {
        error = "cannot write " + plistPath;
        return false;
    }
    // The names are reported only once both files are saved; a failed list can still leave the
    // page on disk.
    written.push_back(spec.plist);
    written.push_back(spec.page);
    return true;
}

}  // namespace artgen
