#include "battle/pickups/DropArticle.h"

#include <algorithm>
#include <cmath>

#include "battle/PlayingScene.h"
#include "battle/craft/Player.h"
#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"

using namespace engine;

bool DropArticle::init() {
    if (!Base::init()) return false;
    bouncePoint = {0, 0};
    aliveTime = 0;
    isOutside = false;
    return true;
}

void DropArticle::onEnter() {
    Base::onEnter();
    if (entered) return;
    entered = true;
    unscheduleAllCallbacks();
    startLook();
    scheduleUpdate();
}

void DropArticle::update(float dt) {
    steer();
    aliveTime += dt;
    setPosition(getPosition() + velocity);
    // Both end the pickup: nothing of it may be touched afterwards.
    if (!isOutside && checkCollisionWithPlayer()) return;
    if (isOutsideScreenArea()) return;
    age();
}

bool DropArticle::isOutsideScreenArea() {
    if (getBoundingBox().intersectsRect(screenRect)) return false;
    isOutside = true;
    death();
    return true;
}

bool DropArticle::checkCollisionWithPlayer() {
    PlayingScene* battle = PlayingScene::current();
    Player* craft = battle ? battle->getPlayer() : nullptr;
    if (!craft) return false;
    // A craft that cannot collect has an empty square; an empty square at the origin would
    // still touch a pickup in the bottom-left corner, edges counting.
    Rect square = craft->GetEatArtRect();
    if (square.size.width <= 0 || square.size.height <= 0) return false;
    if (!square.intersectsRect(getBoundingBox())) return false;
    unscheduleAllCallbacks();
    AddPropertyForShip();
    removeFromParent(true);
    return true;
}

void DropArticle::death() {
    stopAllActions();
    removeAllChildren(true);
    removeFromParent(true);
}

// A pickup turns back only the part of its motion that heads into an edge, and each edge
// decides its own part: one that already moves away from an edge, or that was held on it by
// the clamp, never turns back into it, so nothing sticks to an edge or a corner. The turn is
// taken from the motion itself; after it the pickup flies on at one point a frame.
Vec2 DropArticle::setPos(Vec2 requested) {
    Size size = getContentSize();
    const float w = size.width / 2, h = size.height / 2;
    Vec2 dir = velocity.normalized();
    Vec2 turned = dir;
    bool bounced = false;
    if ((requested.x <= w + 1 && dir.x < 0) || (requested.x >= screenRect.size.width - w - 1 && dir.x > 0)) {
        turned.x = -dir.x;
        bounced = true;
    }
    if ((requested.y <= h + 1 && dir.y < 0) || (requested.y >= screenRect.size.height - h - 1 && dir.y > 0)) {
        turned.y = -dir.y;
        bounced = true;
    }
    if (getBoundingBox().intersectsRect(screenRect)) {
        Size win = Director::instance().getWinSize();
        requested.x = std::clamp(requested.x, w, std::max(w, win.width - w));
        requested.y = std::clamp(requested.y, h, std::max(h, win.height - h));
    }
    if (bounced) {
        velocity = turned;
        bouncePoint = requested;
    }
    return requested;
}

void DropArticle::spawnAt(Vec2 point) {
    setPosition(point);
    bouncePoint = getPosition();
}

void DropArticle::AddPropertyForShip() {}

void DropArticle::driftAway() {
    const double a = Random::shared().uniform() * 2 * M_PI;
    velocity = Vec2{static_cast<float>(std::sin(a)), static_cast<float>(std::cos(a))} * 0.2f;
}

FiniteTimeAction* DropArticle::magentaFlash() {
    return Sequence::create(
        {TintTo::create(0.1f, Color3B{252, 0, 242}), TintTo::create(0.1f, Color3B{255, 255, 255})});
}
