/*
 * Makes an autoreleased texture from a path alone, reading no pixels.
 */
#include "engine/Texture.h"

namespace engine {

Texture* Texture::create(const std::string& path) {
    auto* texture = new Texture(path);
    texture->autorelease();
    return texture;
}

}  // namespace engine
