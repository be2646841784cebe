/*
 * Turns an atlas property list into named sprite frames that share one texture page. Loading
 * resolves the plist, takes its page from TextureCache, then builds a SpriteFrame for each entry.
 * Two maps are kept in step: one from frame name to frame, and one from plist name to the page
 * path and the names that atlas added. Removal works from that second map.
 */
#include "engine/assets/SpriteFrameCache.h"

#include <cstdlib>

#include "engine/assets/FileUtils.h"
#include "engine/assets/PropertyList.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Log.h"
#include "engine/services/Context.h"

namespace engine {
namespace {

// Reads up to `count` numbers out of text such as "{{1,2},{3,4}}".
std::vector<float> numbersIn(const std::string& text, size_t count) {
    // strtof leaves end at p when no number starts there, so the loop skips one character and
    // tries again. "{{1,2},{3,4}}" with count 4 gives 1, 2, 3, 4.
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p && numbers.size() < count) {
        char* end = nullptr;
        float value = std::strtof(p, &end);
        if (end != p) {
            numbers.push_back(value);
            p = end;
        } else {
            ++p;
        }
    }
    // Missing numbers become 0, so callers may index up to count: "{5}" with count 2 gives 5, 0,
    // and empty text gives zeros.
    numbers.resize(count, 0.f);
    return numbers;
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    return Context::current().spriteFrames();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) {
    if (isAtlasLoaded(plistName)) return true;
    std::string path = FileUtils::instance().fullPathFor(plistName);
    if (path.empty()) {
        Log::warnOnce("atlas:" + plistName, "atlas not found: " + plistName);
        return false;
    }
    PlistValue root = PropertyList::load(path);
    // A plist that fails to parse reads as Null, so it ends in the same branch as one without
    // frames. This reference points into root, which must outlive the loop below.
    const PlistValue& frames = root["frames"];
    const std::string& pageName = root["metadata"]["textureFileName"].asString();
    if (!frames.isDict() || pageName.empty()) {
        Log::warnOnce("atlas:" + plistName, "atlas without frames or texture: " + plistName);
        return false;
    }
    Texture* page = TextureCache::instance().addImage(directoryOf(path) + pageName);
    if (!page) return false;
    // Set before the pixels are read. A container page replaces the flag with its own when it
    // loads; other pictures keep this one.
    page->setPremultipliedAlpha(root["metadata"]["premultipliedAlpha"].asBool());

    // Registered only once the page is found, so a failed load can be tried again.
    Atlas& atlas = atlases_[plistName];
    atlas.pagePath = page->getPath();
    std::vector<std::string>& names = atlas.frames;
    for (const auto& [name, entry] : frames.asDict()) {
        auto rect = numbersIn(entry["frame"].asString(), 4);
        auto offset = numbersIn(entry["offset"].asString(), 2);
        auto source = numbersIn(entry["sourceSize"].asString(), 2);
        bool rotated = entry["rotated"].asBool();
        // Without a usable source size the frame counts as untrimmed. A rotated one swaps its
        // sides: a 30 by 50 rectangle gives a source of 50 by 30.
        if (source[0] <= 0 || source[1] <= 0)
            source = rotated ? std::vector{rect[3], rect[2]} : std::vector{rect[2], rect[3]};
        addSpriteFrame(SpriteFrame::create(page, {rect[0], rect[1], rect[2], rect[3]}, rotated,
                                           {offset[0], offset[1]}, {source[0], source[1]}),
                       name);
        names.push_back(name);
    }
    return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistName) {
    auto it = atlases_.find(plistName);
    if (it == atlases_.end()) return;
    for (const std::string& name : it->second.frames)
        frames_.erase(name);
    atlases_.erase(it);
}

void SpriteFrameCache::unloadAtlas(const std::string& plistName) {
    auto it = atlases_.find(plistName);
    if (it == atlases_.end()) return;
    // Copied, because the next call erases the entry that holds it. With that entry gone, the loop
    // below sees just the other atlases.
    const std::string page = it->second.pagePath;
    removeSpriteFramesFromFile(plistName);
    for (const auto& [name, other] : atlases_)
        if (other.pagePath == page) return;
    TextureCache::instance().remove(page);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it != frames_.end()) return it->second.get();
    Log::warnOnce("frame:" + name, "sprite frame not found: " + name);
    return nullptr;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
    atlases_.clear();
}

}  // namespace engine
