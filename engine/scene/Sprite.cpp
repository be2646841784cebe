/*
 * Creates sprites and draws the current frame as one textured quad. Setting a frame, at init or
 * later, only marks the cached corners and uvs stale. The next draw rebuilds them through
 * prepareQuad(), moves the corners to world space and hands the renderer four vertices.
 */
#include "engine/scene/Sprite.h"

#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/render/FrameMesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

// On failure the creation reference is given up at once; on success the autorelease pool takes it
// over, so a caller that keeps the sprite must hold its own reference.
Sprite* finish(Sprite* sprite, bool ok) {
    if (!ok) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

}  // namespace

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    return finish(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& imageName) {
    auto* sprite = new Sprite();
    bool ok = sprite->init();
    if (ok) {
        // A null texture leaves ok true: the caller gets an empty sprite, not null.
        if (Texture* texture = TextureCache::instance().addImage(imageName)) {
            Size size = texture->getPixelSize();
            sprite->setSpriteFrame(
                SpriteFrame::create(texture, {0, 0, size.width, size.height}, false, {}, size));
        }
    }
    return finish(sprite, ok);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWithSpriteFrame(SpriteFrameCache::instance().getSpriteFrameByName(frameName));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Sprite();
    return finish(sprite, sprite->initWithSpriteFrame(frame));
}

bool Sprite::init() {
    return initWithSpriteFrame(nullptr);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setSpriteFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    quadReady_ = false;
    setContentSize(frame ? frame->getOriginalSize() : Size{});
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    if (SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(frameName))
        setSpriteFrame(frame);
}

bool Sprite::prepareQuad() {
    float scale = Director::instance().getContentScaleFactor();
    // Nothing in this class clears quadReady_ when the content scale changes, so the scale is
    // compared on every draw.
    if (quadReady_ && quadScale_ == scale) return true;
    FrameMapping mapping;
    // Failure leaves the cache state untouched, so a later draw tries again.
    if (!FrameMapping::compute(frame_.get(), flipX_, flipY_, mapping)) return false;
    const Rect& r = mapping.trimmed;
    corners_ = {Vec2{r.minX(), r.minY()}, Vec2{r.maxX(), r.minY()}, Vec2{r.maxX(), r.maxY()},
                Vec2{r.minX(), r.maxY()}};
    // Corner i and uv i must stay paired, since draw() joins them by index.
    for (size_t i = 0; i < 4; ++i)
        uvs_[i] = mapping.uvAt(corners_[i]);
    quadScale_ = scale;
    quadReady_ = true;
    return true;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) {
    if (!frame_ || !prepareQuad()) return;
    // This alpha also picks the blend below: an Opaque sprite at alpha 128 is drawn as Normal, at
    // 255 as Opaque, and blend_ keeps its value.
    Color4B color = vertexColor(getColor(), opacity);
    std::array<Vertex, 4> quad;
    for (size_t i = 0; i < 4; ++i)
        quad[i] = {nodeToWorld.apply(corners_[i]), color, uvs_[i]};
    // Opaque art that is fading shows what is under it.
    const BlendMode blend = blend_ == BlendMode::Opaque && color.a < 255 ? BlendMode::Normal : blend_;
    renderer.drawQuad(frame_->getTexture(), blend, quad);
}

}  // namespace engine
