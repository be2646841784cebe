#pragma once
#include "engine/assets/Texture.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

namespace engine {

// A rectangle of a texture page that a sprite shows. Atlas packers may trim transparent
// borders (the offset moves the trimmed rectangle back to where it sat in the original
// image) and store a frame rotated 90 degrees clockwise.
class SpriteFrame : public Ref {
public:
    // Rectangles and sizes in pixels; content scale turns them into points.
    static SpriteFrame* create(Texture* texture, Rect rectInPixels, bool rotated, Vec2 offsetInPixels,
                               Size originalSizeInPixels);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRectInPixels() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffsetInPixels() const { return offset_; }
    Size getOriginalSizeInPixels() const { return originalSize_; }
    // The untrimmed size in design points: what a sprite showing this frame measures.
    Size getOriginalSize() const;
    Vec2 getOffset() const;

protected:
    SpriteFrame(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize)
        : texture_(texture), rect_(rect), rotated_(rotated), offset_(offset), originalSize_(originalSize) {}

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
