/*
 * Gives the medal its random look and sets its velocity before each move of the base class's frame
 * step. Steering has three phases: still during the spring-out, toward the craft under the magnet,
 * otherwise falling.
 */
#include "battle/pickups/PointArct.h"

#include <cmath>

#include "battle/PlayingScene.h"
#include "battle/craft/Player.h"
#include "engine/actions/Actions.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "frame/AudioManager.h"

using namespace engine;

namespace {
constexpr float kMagnetSpeed = 6;    // points per frame toward the craft
constexpr float kGravity = 0.1f;     // added to the fall each frame...
constexpr float kFallingSpeed = -3;  // ...until the fall is faster than this
}  // namespace

PointArct* PointArct::create() {
    return engine::create<PointArct>();
}

bool PointArct::init() {
    if (!DropArticle::init()) return false;
    setSpriteFrame("xunzhang_0.png");
    return true;
}

void PointArct::startLook() {
    const double r = Random::shared().uniform();
    // A draw of 0.9 gives look 1, 0.7 gives 2 and 0.3 gives 0.
    look = r > 0.8 ? 1 : (r > 0.6 ? 2 : 0);
    setSpriteFrame(format("xunzhang_%d.png", look));
    if (look == 0)
        runAction(RepeatForever::create(LoadAnimationActionEndFrame(17, 0, 0.05f, "xunzhang_0_")));
    else
        runAction(RepeatForever::create(RotateBy::create(0.15f, 45)));
}

void PointArct::steer() {
    if (aliveTime <= kSpringOutTime) {  // the spring-out action moves it
        // A velocity left here would be added on top of the action's own movement.
        velocity = {0, 0};
        return;
    }
    PlayingScene* battle = PlayingScene::current();
    Player* craft = battle ? battle->getPlayer() : nullptr;
    if (craft && battle->magnetActive) {
        Vec2 d = craft->getPosition() - getPosition();
        // Turns an angle measured from the x axis into degrees from straight up: a craft directly
        // above gives about 0, one to the right about 90.
        setRotation((1.57f - std::atan2(d.y, d.x)) * 57.29578f);
        velocity = d.normalized() * kMagnetSpeed;
        return;
    }
    float vy = velocity.y;
    // From rest it takes about 30 frames to reach the limit. A medal let go by the magnet keeps
    // its vertical speed, so one rising at 6 slows before it falls.
    if (vy > kFallingSpeed) vy -= kGravity;
    velocity = {0, vy};
}

void PointArct::AddPropertyForShip() {
    AudioManager::playEffectMusic("ef_eatpoint");
    if (PlayingScene* battle = PlayingScene::current()) battle->setPoint(100);
}
