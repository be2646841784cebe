#pragma once
#include <string>

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/SpriteFrame.h"

namespace engine {

enum class BlendMode { Normal, Additive };

// A node that shows one sprite frame, centred on its position by default. A sprite asked
// for a frame that does not exist stays empty (and draws nothing) rather than failing, so
// a missing picture never takes the game down.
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

    void setFlippedX(bool flipped) { flipX_ = flipped; }
    void setFlippedY(bool flipped) { flipY_ = flipped; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) override;

protected:
    Sprite() = default;

private:
    RefPtr<SpriteFrame> frame_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
