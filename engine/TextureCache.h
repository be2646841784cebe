#pragma once
#include <map>
#include <string>

#include "engine/RefPtr.h"
#include "engine/Texture.h"

namespace engine {

// One Texture per image file, keyed by its full path.
class TextureCache {
public:
    static TextureCache& instance();

    // The texture of a resource name or path; null (and a log line) when no such file exists.
    Texture* addImage(const std::string& name);
    Texture* find(const std::string& fullPath) const;
    void remove(const std::string& fullPath);
    void removeAll();
    size_t size() const { return textures_.size(); }

private:
    std::map<std::string, RefPtr<Texture>> textures_;
};

}  // namespace engine
