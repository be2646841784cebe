/*
 * Draws a sprite frame as a grid of three by three stretched quads. On each draw the frame and the
 * content size are both cut into three spans per axis, and the spans are then paired cell by cell,
 * one quad per pair, and drawn together as one mesh. The spans are worked out afresh each time, so
 * a changed size or inset shows on the next draw.
 */
#include "engine/widgets/NineSlice.h"

#include <algorithm>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Create.h"

namespace engine {
namespace {

// The three spans of one axis: [0, low], [low, length - high], [length - high, length]. Caps
// that do not fit are shrunk in proportion.
struct Spans {
    float edges[4];
};

// With length 10 and caps 15 and 5, shrink is 0.5 and the edges become 0, 7.5, 7.5, 10, leaving
// the middle empty. A negative cap counts as 0.
Spans spans(float length, float low, float high) {
    low = std::max(0.f, low);
    high = std::max(0.f, high);
    if (low + high > length && low + high > 0) {
        float shrink = length / (low + high);
        low *= shrink;
        high *= shrink;
    }
    return {{0, low, length - high, length}};
}

}  // namespace

NineSlice* NineSlice::create(const std::string& frameName, Insets insets) {
    return createWithSpriteFrame(SpriteFrameCache::instance().getSpriteFrameByName(frameName), insets);
}

NineSlice* NineSlice::createWithSpriteFrame(SpriteFrame* frame, Insets insets) {
    auto* slice = engine::create<NineSlice>();
    if (!slice) return nullptr;
    slice->setAnchorPoint({0.5f, 0.5f});
    slice->insets_ = insets;
    slice->setSpriteFrame(frame);
    return slice;
}

void NineSlice::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    // Only a size of exactly zero is filled in, so swapping the frame later does not resize the
    // slice.
    if (frame && getContentSize() == Size{}) setContentSize(frame->getOriginalSize());
}

void NineSlice::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) {
    if (!frame_ || !mesh_.begin(frame_.get(), false, false)) return;
    Size frameSize = frame_->getOriginalSize(), size = getContentSize();
    Spans sourceX = spans(frameSize.width, insets_.left, insets_.right);
    Spans sourceY = spans(frameSize.height, insets_.bottom, insets_.top);
    // The corners keep the size they have in the frame, unless the target is too small.
    Spans targetX = spans(size.width, sourceX.edges[1], frameSize.width - sourceX.edges[2]);
    // The caps are read back from the source spans, not from the raw insets, so they include any
    // shrinking done to fit the frame.
    Spans targetY = spans(size.height, sourceY.edges[1], frameSize.height - sourceY.edges[2]);
    Color4B color = vertexColor(getColor(), opacity);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            Rect source{sourceX.edges[column], sourceY.edges[row],
                        sourceX.edges[column + 1] - sourceX.edges[column],
                        sourceY.edges[row + 1] - sourceY.edges[row]};
            Rect target{targetX.edges[column], targetY.edges[row],
                        targetX.edges[column + 1] - targetX.edges[column],
                        targetY.edges[row + 1] - targetY.edges[row]};
            mesh_.addStretched(source, target, nodeToWorld, color);
        }
    mesh_.draw(renderer, BlendMode::Normal);
}

}  // namespace engine
