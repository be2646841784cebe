#include "battle/craft/PlayerOne.h"

#include "battle/craft/ChosenCraft.h"
#include "battle/craft/ShieldEffect.h"
#include "data/DataHandle.h"
#include "data/RoleObject.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

constexpr int kFlightFrames = 4;

// Whether the art has every flight picture of a frame-name prefix ("1.png" .. "4.png").
bool hasFlightFrames(const std::string& prefix) {
    if (prefix.empty()) return false;
    for (int i = 1; i <= kFlightFrames; ++i)
        if (!SpriteFrameCache::instance().getSpriteFrameByName(format("%s%d.png", prefix.c_str(), i)))
            return false;
    return true;
}

// The pictures the craft flies with: its own, or, when the art lacks them (a table naming
// frames the atlas does not have), the starter craft's. A player who chose a craft and
// pressed play expects to fly it: it keeps its own guns and figures, only drawn as the
// starter, rather than a battle with no craft or being sent back with no word why.
std::string flightFramePrefix() {
    const std::string own = chosen_craft::role()->getDisplayImg();
    if (hasFlightFrames(own)) return own;
    const RecordArray<RoleObject> crafts = DataHandle::SharedDataHandle()->getRoles();
    const std::string starter = crafts.empty() ? std::string() : crafts.front()->getDisplayImg();
    if (hasFlightFrames(starter)) {
        Log::warnOnce("craft-art:" + own, format("the art has no flight pictures \"%s1..4.png\"; the craft "
                                                 "flies drawn as the starter (\"%s\")",
                                                 own.c_str(), starter.c_str()));
        return starter;
    }
    Log::warnOnce("craft-art:" + own,
                  format("the art has no flight pictures \"%s1..4.png\", nor the starter's", own.c_str()));
    return {};
}

}  // namespace

PlayerOne* PlayerOne::create() {
    return engine::create<PlayerOne>();
}

bool PlayerOne::init() {
    if (!Player::init()) return false;
    const std::string prefix = flightFramePrefix();
    // The craft shows its first picture until the idle animation takes over. Without it the
    // craft would fly unseen and have no size to keep on screen: it is not made at all.
    SpriteFrame* first =
        prefix.empty() ? nullptr : SpriteFrameCache::instance().getSpriteFrameByName(prefix + "1.png");
    if (!first) return false;
    setSpriteFrame(first);
    idle_Action = LoadAnimationActionEndFrame(4, 1, 0.05f, prefix);
    move_Action = LoadAnimationActionEndFrame(4, 4, 0.01f, prefix);
    if (shootEffect) shootEffect->setPosition(22.7f, 40);
    if (shieldEffect) shieldEffect->setPosition(28, 38);
    return true;
}
