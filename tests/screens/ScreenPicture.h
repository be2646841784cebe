#pragma once
// The running scene drawn offscreen, as a screenshot draws it, and read back: for tests that
// check the picture agrees with the node tree (a node shows where the tree stands it, a chosen
// row or tab stands out from the others, the frame is not blank).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

// A rectangle of pixels of the picture: x to the right, y down from the top row.
struct PixelBox {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom excluded
    bool empty() const { return right <= left || bottom <= top; }
    int area() const { return empty() ? 0 : (right - left) * (bottom - top); }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

struct MeanColour {
    double r = 0, g = 0, b = 0;
    double distanceTo(const MeanColour& o) const { return std::hypot(r - o.r, g - o.g, b - o.b); }
};

class ScreenPicture {
public:
    // What the running scene looks like now, at the director's frame size.
    static ScreenPicture draw() {
        engine::Director& director = engine::Director::instance();
        engine::Size frame = director.getFrameSize();
        engine::OffscreenRenderer target(static_cast<int>(frame.width), static_cast<int>(frame.height));
        ScreenPicture picture;
        if (engine::Scene* scene = director.getRunningScene()) {
            target.drawFrame(*scene, director.designToFrameTransform());
            picture.width_ = target.width();
            picture.height_ = target.height();
            picture.rgba_ = target.readPixels();
        }
        return picture;
    }

    int width() const { return width_; }
    int height() const { return height_; }

    // The pixels a rectangle of design points covers, clipped to the picture.
    PixelBox box(const engine::Rect& design) const {
        engine::Rect frame = engine::Director::instance().designToFrameTransform().apply(design);
        PixelBox b{
            static_cast<int>(std::floor(frame.minX())), height_ - static_cast<int>(std::ceil(frame.maxY())),
            static_cast<int>(std::ceil(frame.maxX())), height_ - static_cast<int>(std::floor(frame.minY()))};
        return {std::clamp(b.left, 0, width_), std::clamp(b.top, 0, height_), std::clamp(b.right, 0, width_),
                std::clamp(b.bottom, 0, height_)};
    }
    static PixelBox grown(PixelBox b, int by) {
        return {b.left - by, b.top - by, b.right + by, b.bottom + by};
    }

    // The share of the box's pixels that differ from the other picture's.
    double changedShare(const ScreenPicture& other, const PixelBox& b) const {
        int changed = 0;
        for (int y = b.top; y < b.bottom; ++y)
            for (int x = b.left; x < b.right; ++x)
                changed += differs(other, x, y);
        return b.empty() ? 0 : static_cast<double>(changed) / b.area();
    }
    // How many pixels outside the box differ from the other picture's.
    int changedOutside(const ScreenPicture& other, const PixelBox& b) const {
        int changed = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (!b.contains(x, y)) changed += differs(other, x, y);
        return changed;
    }

    MeanColour mean(const PixelBox& b) const {
        MeanColour m;
        for (int y = b.top; y < b.bottom; ++y)
            for (int x = b.left; x < b.right; ++x) {
                const uint8_t* p = pixel(x, y);
                m.r += p[0];
                m.g += p[1];
                m.b += p[2];
            }
        const double n = std::max(1, b.area());
        return {m.r / n, m.g / n, m.b / n};
    }

    // Colours in the picture, each channel counted in steps of 16: a blank frame has one.
    int distinctColours() const {
        std::set<int> seen;
        for (size_t i = 0; i + 3 < rgba_.size(); i += 4)
            seen.insert((rgba_[i] >> 4) << 8 | (rgba_[i + 1] >> 4) << 4 | rgba_[i + 2] >> 4);
        return static_cast<int>(seen.size());
    }

private:
    const uint8_t* pixel(int x, int y) const {
        return &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    }
    bool differs(const ScreenPicture& other, int x, int y) const {
        const uint8_t *a = pixel(x, y), *b = other.pixel(x, y);
        return a[0] != b[0] || a[1] != b[1] || a[2] != b[2];
    }

    int width_ = 0, height_ = 0;
    std::vector<uint8_t> rgba_;
};

// The design points a node's own rectangle covers on the screen.
inline engine::Rect onScreen(const engine::Node* node) {
    engine::Size s = node->getContentSize();
    engine::Vec2 a = node->convertToWorldSpace({0, 0}), b = node->convertToWorldSpace({s.width, s.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The design points a node and every visible node under it cover on the screen.
inline engine::Rect drawnBounds(const engine::Node* node) {
    engine::Rect bounds = onScreen(node);
    for (const engine::Node* child : node->getChildren())
        if (child->isVisible()) bounds = bounds.unionWith(drawnBounds(child));
    return bounds;
}

// The share of a rectangle of design points that the nodes change in the picture: drawn and
// not drawn on the same frame.
inline double changedByDrawing(const std::vector<engine::Node*>& nodes, const engine::Rect& design) {
    const ScreenPicture with = ScreenPicture::draw();
    for (engine::Node* node : nodes)
        node->setVisible(false);
    const ScreenPicture without = ScreenPicture::draw();
    for (engine::Node* node : nodes)
        node->setVisible(true);
    return with.changedShare(without, with.box(design));
}
inline double changedByDrawing(engine::Node* node, const engine::Rect& design) {
    return changedByDrawing(std::vector<engine::Node*>{node}, design);
}

// A node shows where the node tree stands it: drawn and not drawn on the same frame, the
// picture changes over at least `minShare` of the node's rectangle and nowhere outside it
// (but for a pixel's blur at its edge). A node covered by another, clipped away, drawn
// elsewhere or not drawn at all fails.
inline testing::AssertionResult drawnWhereItStands(engine::Node* node, double minShare) {
    if (!node) return testing::AssertionFailure() << "no node";
    const ScreenPicture with = ScreenPicture::draw();
    node->setVisible(false);
    const ScreenPicture without = ScreenPicture::draw();
    node->setVisible(true);
    const engine::Rect design = drawnBounds(node);
    const PixelBox inside = with.box(design);
    const double share = with.changedShare(without, inside);
    const int outside = with.changedOutside(without, ScreenPicture::grown(inside, 2));
    if (share >= minShare && outside == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "at (" << design.origin.x << ", " << design.origin.y << ") " << design.size.width << " x "
           << design.size.height << " points, the picture changes over " << share * 100
           << "% of it (at least " << minShare * 100 << "% expected) and at " << outside
           << " pixels outside it";
}

// The look at `chosen` stands out: it lies further from each of the others than any two of the
// others lie from each other (by `margin` times at least), and by a difference an eye sees.
inline testing::AssertionResult standsOut(const std::vector<MeanColour>& looks, size_t chosen,
                                          double margin = 2) {
    double closestToChosen = 1e9, widestAmongOthers = 0;
    for (size_t i = 0; i < looks.size(); ++i) {
        if (i == chosen) continue;
        closestToChosen = std::min(closestToChosen, looks[chosen].distanceTo(looks[i]));
        for (size_t j = i + 1; j < looks.size(); ++j)
            if (j != chosen) widestAmongOthers = std::max(widestAmongOthers, looks[i].distanceTo(looks[j]));
    }
    constexpr double kVisible = 10;  // in mean colour, channels 0..255
    if (closestToChosen > std::max(margin * widestAmongOthers, kVisible)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "number " << chosen << " lies " << closestToChosen
                                       << " from the nearest other in mean colour, the others up to "
                                       << widestAmongOthers << " from each other";
}
