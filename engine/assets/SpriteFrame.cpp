/*
 * Creates autoreleased frames and converts their pixel measures to points with the Director's
 * scale factor, read on each call so that a changed factor takes effect.
 */
#include "engine/assets/SpriteFrame.h"

#include "engine/scene/Director.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize) {
    auto* frame = new SpriteFrame(texture, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

Size SpriteFrame::getOriginalSize() const {
    // With a factor of 2, 100 pixels measure 50 points.
    return originalSize_ / Director::instance().getContentScaleFactor();
}

Vec2 SpriteFrame::getOffset() const {
    return offset_ / Director::instance().getContentScaleFactor();
}

}  // namespace engine
