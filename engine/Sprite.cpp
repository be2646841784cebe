/*
 * Builds sprites and puts frames on them. Every create function leads to one helper that settles
 * ownership, and both init paths end in setSpriteFrame, which keeps the frame and the node's
 * content size in step. Drawing hands the sprite itself to the renderer.
 */
#include "engine/Sprite.h"

#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Gives up the reference that new gave: at once when init failed, so the caller gets null, or
// later through the autorelease pool. A caller that keeps the sprite must retain it.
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
        if (Texture* texture = TextureCache::instance().addImage(imageName)) {
            // The size is read once, so a later setPixelSize leaves this frame as it is.
            Size size = texture->getPixelSize();
            sprite->setSpriteFrame(SpriteFrame::create(texture, {0, 0, size.width, size.height}, false, {}, size));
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

bool Sprite::init() { return initWithSpriteFrame(nullptr); }

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setSpriteFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    setContentSize(frame ? frame->getOriginalSize() : Size{});
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    if (SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(frameName)) setSpriteFrame(frame);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) {
    if (frame_) renderer.drawSprite(*this, nodeToWorld, opacity);
}

}  // namespace engine
