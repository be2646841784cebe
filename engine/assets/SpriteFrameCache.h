#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/SpriteFrame.h"
#include "engine/core/RefPtr.h"

namespace engine {

// Named frames from atlas property lists. An atlas plist holds "frames" (name -> "frame"
// rectangle "{{x,y},{w,h}}" in pixels, "offset" "{x,y}", "rotated", "sourceSize" "{w,h}")
// and "metadata" ("textureFileName", the page beside the plist; "premultipliedAlpha").
class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Loads every frame of an atlas (a resource name such as "ships.plist"). Loading an atlas
    // twice does nothing the second time. False (and a log line) for a missing or bad file.
    bool addSpriteFramesWithFile(const std::string& plistName);
    // Forgets the frames that this atlas brought. Its page stays in the texture cache, ready
    // for the atlas's return.
    void removeSpriteFramesFromFile(const std::string& plistName);
    // Forgets the atlas's frames and takes its page out of the texture cache too (unless
    // another loaded atlas shares it): the page goes, with its device copies, once the last
    // sprite showing it is gone. For an atlas that does not come back soon, such as a level's
    // backdrop.
    void unloadAtlas(const std::string& plistName);
    bool isAtlasLoaded(const std::string& plistName) const { return atlases_.count(plistName) > 0; }

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null, and one log line per name, when the frame is unknown.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) > 0; }
    void removeSpriteFrameByName(const std::string& name);
    void removeAll();
    size_t size() const { return frames_.size(); }

private:
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    struct Atlas {
        std::string pagePath;             // the texture cache's key of its page
        std::vector<std::string> frames;  // the frame names it added
    };
    std::map<std::string, Atlas> atlases_;  // by plist name
};

}  // namespace engine
