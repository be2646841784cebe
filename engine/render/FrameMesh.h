#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/Renderer.h"

namespace engine {

class SpriteFrame;

// Where a sprite frame's picture lies. "Frame space" is the frame's untrimmed size in points
// with the origin at the bottom-left, which is a sprite's node space. The frame's rectangle
// in the page is given in page pixels as stored: a rotated frame was turned 90 degrees
// clockwise when packed, so its page rectangle is the picture's height wide and its width
// tall. The trim offset moves the centre of the trimmed picture away from the centre of the
// untrimmed one (y up).
struct FrameMapping {
    Rect trimmed;            // the part of frame space the page holds pixels for
    AffineTransform toPage;  // frame space -> page pixels (origin top-left)
    Size pageSize;           // pixels

    // False when there is no frame or its texture cannot be read. Flips mirror the picture
    // inside the untrimmed size.
    static bool compute(const SpriteFrame* frame, bool flipX, bool flipY, FrameMapping& out);

    // Texture coordinates (0..1, v down) of a point of frame space. A point on a pixel edge
    // lands exactly on it: SDL's software renderer draws a rectangle-shaped quad by copying
    // whole texels and truncates its source, so 7.9999 would take in the row above.
    Vec2 uvAt(Vec2 framePoint) const;
};

// Triangles showing parts of one sprite frame, built in node space and handed to a renderer
// as one submission. Everything is clipped to the frame's trimmed rectangle, so a shape
// never samples a neighbour on the atlas page.
class FrameMesh {
public:
    // Starts a new mesh. False when the frame cannot be drawn; the adds then do nothing.
    bool begin(const SpriteFrame* frame, bool flipX, bool flipY);
    const FrameMapping& mapping() const { return mapping_; }

    // The part of the frame under a convex polygon given in frame space, drawn where the
    // polygon lies.
    void addPolygon(std::span<const Vec2> polygon, const AffineTransform& nodeToWorld, Color4B color);
    // The part of the frame in `source` (frame space), stretched over `target` (node space).
    void addStretched(const Rect& source, const Rect& target, const AffineTransform& nodeToWorld,
                      Color4B color);

    bool empty() const { return indices_.empty(); }
    void draw(Renderer& renderer, BlendMode blend) const;

private:
    bool room(size_t moreVertices) const;

    FrameMapping mapping_;
    Texture* texture_ = nullptr;
    bool ready_ = false;
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
};

// Cuts a convex polygon to an axis-aligned rectangle (an empty result when they miss).
std::vector<Vec2> clipConvexPolygon(std::span<const Vec2> polygon, const Rect& rect);

}  // namespace engine
