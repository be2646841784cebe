/*
 * Maps a sprite frame, which may be trimmed, rotated on its page or flipped, to texture
 * coordinates, and builds triangle meshes from pieces of it. FrameMapping::compute() works out
 * where the visible part lies in frame space and how that space leads to page pixels; uvAt()
 * applies the result to single points. FrameMesh::begin() has to succeed first, then addPolygon()
 * and addStretched() cut shapes to the visible part and append them, and draw() submits everything
 * as one set of triangles. Shapes are cut and given their texture coordinates in frame space, and
 * only positions go through nodeToWorld.
 */
#include "engine/render/FrameMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/SpriteFrame.h"
#include "engine/assets/Texture.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

// The affine map taking three corners of `r` (bottom-left, bottom-right, top-left) to the
// three points given.
AffineTransform mapRectCorners(const Rect& r, Vec2 bottomLeft, Vec2 bottomRight, Vec2 topLeft) {
    // Page distance for one unit of frame space. The rectangle must have a width and height other
    // than 0, which compute() checks on the page rectangle beforehand.
    Vec2 alongX = (bottomRight - bottomLeft) / r.size.width;
    Vec2 alongY = (topLeft - bottomLeft) / r.size.height;
    AffineTransform t{alongX.x, alongX.y, alongY.x, alongY.y, 0, 0};
    // Chosen so that the rectangle's own minimum corner, which need not be the origin, lands on
    // bottomLeft.
    t.tx = bottomLeft.x - t.a * r.minX() - t.c * r.minY();
    t.ty = bottomLeft.y - t.b * r.minX() - t.d * r.minY();
    return t;
}

// Keeps the part of `in` on the inner side of one edge: inside(p) >= 0.
template <typename Inside>
std::vector<Vec2> clipAgainst(const std::vector<Vec2>& in, Inside inside) {
    std::vector<Vec2> out;
    for (size_t i = 0; i < in.size(); ++i) {
        // The last point pairs with the first, which closes the outline.
        Vec2 a = in[i], b = in[(i + 1) % in.size()];
        float da = inside(a), db = inside(b);
        if (da >= 0) out.push_back(a);
        // The edge crosses the border where the distance reaches 0: da = 2 and db = -6 give 2 / 8,
        // a quarter of the way from a to b. The two lie on different sides, so da - db is not 0.
        if ((da >= 0) != (db >= 0)) out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out;
}

}  // namespace

// On failure `out` is left as it was, so callers must go by the return value.
bool FrameMapping::compute(const SpriteFrame* frame, bool flipX, bool flipY, FrameMapping& out) {
    if (!frame || !frame->getTexture()) return false;
    const Texture& texture = *frame->getTexture();
    float pageW = static_cast<float>(texture.getPixelsWide()),
          pageH = static_cast<float>(texture.getPixelsHigh());
    const Rect& page = frame->getRectInPixels();
    if (pageW <= 0 || pageH <= 0 || page.size.width <= 0 || page.size.height <= 0) return false;

    float scale = Director::instance().getContentScaleFactor();
    bool rotated = frame->isRotated();
    Size original = frame->getOriginalSizeInPixels();
    Vec2 offset = frame->getOffsetInPixels();
    // A rotated frame lies on its side in the page, so the picture's width is the page rectangle's
    // height.
    float trimW = rotated ? page.size.height : page.size.width;
    float trimH = rotated ? page.size.width : page.size.height;
    // The offset is measured from the centred position: an original width of 100, a trimmed width
    // of 60, an offset of 5 and a scale of 2 put the left edge at (20 + 5) / 2 = 12.5.
    Rect trimmed{((original.width - trimW) / 2 + offset.x) / scale,
                 ((original.height - trimH) / 2 + offset.y) / scale, trimW / scale, trimH / scale};

    // Page pixels of the picture's bottom-left, bottom-right and top-left corners.
    float x0 = page.minX(), y0 = page.minY(), x1 = page.maxX(), y1 = page.maxY();
    // Page rows count downwards, so the picture's bottom corners take the larger y.
    Vec2 bl{x0, y1}, br{x1, y1}, tl{x0, y0};
    if (rotated) {
        // Turned clockwise: the picture's left edge runs along the top of the page rectangle
        // and its top edge down the right.
        bl = {x0, y0};
        br = {x0, y1};
        tl = {x1, y0};
    }
    AffineTransform toPage = mapRectCorners(trimmed, bl, br, tl);

    // A flip mirrors frame space inside the untrimmed size.
    Size size = original / scale;
    // A flipped x becomes width - x: in a frame 100 wide, 12 goes to 88. Using the untrimmed size
    // makes uneven margins change sides with the picture. Mirroring twice gives the start again,
    // so the same transform serves both lines below.
    AffineTransform mirror{flipX ? -1.f : 1.f,     0, 0, flipY ? -1.f : 1.f, flipX ? size.width : 0,
                           flipY ? size.height : 0};
    out.trimmed = mirror.apply(trimmed);
    out.toPage = toPage * mirror;
    out.pageSize = {pageW, pageH};
    return true;
}

Vec2 FrameMapping::uvAt(Vec2 framePoint) const {
    Vec2 pixel = toPage.apply(framePoint);
    // Removes float error from the transforms so that corners meant for a pixel border hit it
    // exactly: 31.9996 becomes 32, while 31.99 is a real fraction and stays.
    auto snapped = [](float v) {
        float whole = std::round(v);
        return std::abs(v - whole) < 1e-3f ? whole : v;
    };
    return {snapped(pixel.x) / pageSize.width, snapped(pixel.y) / pageSize.height};
}

// Cuts by one side of the rectangle after another, each pass working on what the last one left.
// The polygon has to be convex, because the result is a single outline and addPolygon() fans it
// from its first point.
std::vector<Vec2> clipConvexPolygon(std::span<const Vec2> polygon, const Rect& rect) {
    std::vector<Vec2> points(polygon.begin(), polygon.end());
    if (points.size() < 3) return {};
    points = clipAgainst(points, [&](Vec2 p) { return p.x - rect.minX(); });
    if (!points.empty()) points = clipAgainst(points, [&](Vec2 p) { return rect.maxX() - p.x; });
    if (!points.empty()) points = clipAgainst(points, [&](Vec2 p) { return p.y - rect.minY(); });
    if (!points.empty()) points = clipAgainst(points, [&](Vec2 p) { return rect.maxY() - p.y; });
    return points.size() >= 3 ? points : std::vector<Vec2>{};
}

// Old geometry is cleared before the frame is examined, so a failed begin leaves an empty mesh and
// the add methods do nothing.
bool FrameMesh::begin(const SpriteFrame* frame, bool flipX, bool flipY) {
    vertices_.clear();
    indices_.clear();
    ready_ = FrameMapping::compute(frame, flipX, flipY, mapping_);
    texture_ = ready_ ? frame->getTexture() : nullptr;
    return ready_;
}

// At most 65535 vertices, so the highest index is 65534 and the casts to uint16_t lose nothing.
bool FrameMesh::room(size_t moreVertices) const {
    return vertices_.size() + moreVertices <= std::numeric_limits<uint16_t>::max();
}

void FrameMesh::addPolygon(std::span<const Vec2> polygon, const AffineTransform& nodeToWorld, Color4B color) {
    if (!ready_) return;
    std::vector<Vec2> clipped = clipConvexPolygon(polygon, mapping_.trimmed);
    // A shape that does not fit is left out whole, and those already added stay.
    if (clipped.empty() || !room(clipped.size())) return;
    auto first = static_cast<uint16_t>(vertices_.size());
    for (Vec2 p : clipped)
        vertices_.push_back({nodeToWorld.apply(p), color, mapping_.uvAt(p)});
    // A fan around the first point: five points give (0, 1, 2), (0, 2, 3) and (0, 3, 4), each
    // shifted by `first`.
    for (size_t i = 1; i + 1 < clipped.size(); ++i) {
        indices_.push_back(first);
        indices_.push_back(static_cast<uint16_t>(first + i));
        indices_.push_back(static_cast<uint16_t>(first + i + 1));
    }
}

void FrameMesh::addStretched(const Rect& source, const Rect& target, const AffineTransform& nodeToWorld,
                             Color4B color) {
    // The source size is a divisor below, so empty sources are turned away here.
    if (!ready_ || source.size.width <= 0 || source.size.height <= 0 || !room(4)) return;
    const Rect& trim = mapping_.trimmed;
    float sx0 = std::max(source.minX(), trim.minX()), sx1 = std::min(source.maxX(), trim.maxX());
    float sy0 = std::max(source.minY(), trim.minY()), sy1 = std::min(source.maxY(), trim.maxY());
    if (sx0 >= sx1 || sy0 >= sy1) return;
    // The same share of the target as the trim left of the source.
    auto tx = [&](float sx) {
        // With a source from 0 to 10 stretched over 0 to 100, a trim that starts at 2 starts at 20
        // in the target, so transparent margins stretch along with the picture.
        return target.minX() + (sx - source.minX()) / source.size.width * target.size.width;
    };
    auto ty = [&](float sy) {
        return target.minY() + (sy - source.minY()) / source.size.height * target.size.height;
    };
    const Vec2 sourceCorners[4] = {{sx0, sy0}, {sx1, sy0}, {sx1, sy1}, {sx0, sy1}};
    auto first = static_cast<uint16_t>(vertices_.size());
    // Positions come from the target and texture coordinates from the source; that difference is
    // the stretch.
    for (Vec2 s : sourceCorners)
        vertices_.push_back({nodeToWorld.apply({tx(s.x), ty(s.y)}), color, mapping_.uvAt(s)});
    for (uint16_t i : {0, 1, 2, 0, 2, 3})
        indices_.push_back(static_cast<uint16_t>(first + i));
}

void FrameMesh::draw(Renderer& renderer, BlendMode blend) const {
    // The mesh is left unchanged, so it can be drawn again until the next begin().
    if (!empty()) renderer.drawTriangles(texture_, blend, vertices_, indices_);
}

}  // namespace engine
