#pragma once
#include <map>
#include <string>

#include "engine/assets/Animation.h"
#include "engine/core/RefPtr.h"

namespace engine {

// Animations by name, shared by every node that plays them; each player gets its own
// animate action over the shared animation.
class AnimationCache {
public:
    static AnimationCache& instance();

    void addAnimation(Animation* animation, const std::string& name);
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAll();
    size_t size() const { return animations_.size(); }

private:
    std::map<std::string, RefPtr<Animation>> animations_;
};

}  // namespace engine
