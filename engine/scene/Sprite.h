#pragma once
#include <array>
#include <string>

#include "engine/assets/SpriteFrame.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

// A node that shows one sprite frame, centred on its position by default. A sprite asked
// for a frame that does not exist stays empty (and draws nothing) rather than failing, so
// a missing picture never takes the game down. It is tinted by its colour and drawn at its
// opacity (times its parents' when they cascade), rotated and trimmed atlas frames come out
// upright and in place, and flips mirror the picture inside the untrimmed size.
class Sprite : public Node {
public:
    static Sprite* create();
    // A whole image file as one frame.
    static Sprite* create(const std::string& imageName);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    bool init() override;
    virtual bool initWithSpriteFrame(SpriteFrame* frame);

    // Shows another frame; the content size becomes the frame's untrimmed size. Null
    // empties the sprite.
    void setSpriteFrame(SpriteFrame* frame);
    // By name from the sprite-frame cache; an unknown name leaves the frame unchanged.
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame_.get() == frame; }
    Texture* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }

    void setFlippedX(bool flipped) {
        flipX_ = flipped;
        quadReady_ = false;
    }
    void setFlippedY(bool flipped) {
        flipY_ = flipped;
        quadReady_ = false;
    }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) override;

protected:
    Sprite() = default;

private:
    // The frame's corners in node space and on the page, worked out on first draw (when the
    // texture is read) and again after the frame, a flip or the content scale changes.
    bool prepareQuad();

    RefPtr<SpriteFrame> frame_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendMode blend_ = BlendMode::Normal;
    bool quadReady_ = false;
    float quadScale_ = 0;
    std::array<Vec2, 4> corners_;  // bottom-left, bottom-right, top-right, top-left
    std::array<Vec2, 4> uvs_;
};

}  // namespace engine
