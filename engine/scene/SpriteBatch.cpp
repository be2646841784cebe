/*
 * Creates nodes bound to one texture and lets in only sprites that show it. Both factories end in
 * the texture overload, so an image that yields no texture yields no batch.
 */
#include "engine/scene/SpriteBatch.h"

#include "engine/assets/TextureCache.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"

namespace engine {

SpriteBatch* SpriteBatch::create(Texture* texture) {
    if (!texture) return nullptr;
    auto* batch = engine::create<SpriteBatch>();
    if (!batch) return nullptr;
    batch->texture_ = texture;
    return batch;
}

SpriteBatch* SpriteBatch::create(const std::string& imageName) {
    return create(TextureCache::instance().addImage(imageName));
}

void SpriteBatch::addChild(Node* child, int zOrder, int tag) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    // Textures are compared by identity, and a sprite without a frame has a null texture, so it is
    // refused too.
    if (child && (!sprite || sprite->getTexture() != texture_.get())) {
        Log::warn("sprite batch of " + texture_->getPath() +
                  ": a child that is not a sprite on its texture is refused");
        return;
    }
    Node::addChild(child, zOrder, tag);
}

}  // namespace engine
