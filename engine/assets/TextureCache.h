#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/assets/Texture.h"
#include "engine/core/RefPtr.h"

namespace engine {

// One Texture per image file, keyed by its full path. Textures are created at once and read
// their pixels lazily, when first drawn or measured.
class TextureCache {
public:
    static TextureCache& instance();

    // Installs the key of the enciphered texture container (see Texture::setContainerKey).
    static void setContainerKey(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3) {
        Texture::setContainerKey(w0, w1, w2, w3);
    }

    // The texture of a resource name or path; null (and a log line) when no such file exists.
    Texture* addImage(const std::string& name);
    Texture* find(const std::string& fullPath) const;
    void remove(const std::string& fullPath);
    void removeAll();
    // Every texture held reads its file again (Texture::reload); the number that came back.
    size_t reloadAll();
    size_t size() const { return textures_.size(); }

private:
    std::map<std::string, RefPtr<Texture>> textures_;
};

}  // namespace engine
