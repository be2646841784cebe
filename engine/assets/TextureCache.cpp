/*
 * Shares one Texture between all names that resolve to the same file, by keying the map on the
 * full path. A texture is returned before its file is decoded, so a non-null result does not mean
 * the picture is readable.
 */
#include "engine/assets/TextureCache.h"

#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/services/Context.h"

namespace engine {

TextureCache& TextureCache::instance() {
    return Context::current().textures();
}

Texture* TextureCache::addImage(const std::string& name) {
    std::string path = FileUtils::instance().fullPathFor(name);
    if (path.empty()) {
        Log::warnOnce("texture:" + name, "texture not found: " + name);
        return nullptr;
    }
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second.get();
    Texture* texture = Texture::create(path);
    textures_.emplace(path, texture);
    return texture;
}

Texture* TextureCache::find(const std::string& fullPath) const {
    auto it = textures_.find(fullPath);
    return it == textures_.end() ? nullptr : it->second.get();
}

// Drops just the cache's reference. Adding the file again afterwards makes a new Texture with a
// new id.
void TextureCache::remove(const std::string& fullPath) {
    textures_.erase(fullPath);
}

void TextureCache::removeAll() {
    textures_.clear();
}

size_t TextureCache::reloadAll() {
    size_t reloaded = 0;
    for (auto& [path, texture] : textures_)
        reloaded += texture->reload() ? 1 : 0;
    return reloaded;
}

}  // namespace engine
