#include "autoplay/AutoPilot.h"

#include <algorithm>
#include <cmath>

#include "battle/PlayingScene.h"
#include "engine/core/Create.h"
#include "engine/input/TouchDispatcher.h"

using namespace engine;

namespace {

constexpr float kMaxStep = 4.f;        // how far the finger moves in one frame
constexpr float kDodgeRadius = 48.f;   // bullets nearer than this push the craft away
constexpr float kPickupRadius = 90.f;  // pickups nearer than this are worth a detour
constexpr float kFlyingHeight = 110.f;

Vec2 clampTo(Vec2 p, Size screen) {
    return {std::clamp(p.x, 16.f, screen.width - 16.f), std::clamp(p.y, 24.f, screen.height * 0.6f)};
}

const Vec2* nearest(const std::vector<Vec2>& points, Vec2 from, float within) {
    const Vec2* best = nullptr;
    float bestDistance = within;
    for (const Vec2& p : points) {
        float d = p.distance(from);
        if (d < bestDistance) bestDistance = d, best = &p;
    }
    return best;
}

}  // namespace

AutoPilot* AutoPilot::create(unsigned seed) {
    auto* pilot = engine::create<AutoPilot>(seed);
    if (!pilot) return nullptr;
    pilot->sweepSpeed_ = 0.6f + static_cast<float>(pilot->random_.uniform()) * 0.4f;
    return pilot;
}

void AutoPilot::onEnter() {
    Node::onEnter();
    scheduleUpdate(100);  // after the battle's own steps: it reacts to what they did
}

void AutoPilot::onExit() {
    lift();
    Node::onExit();
}

void AutoPilot::lift() {
    if (!touching_) return;
    TouchDispatcher::instance().touchEnded(kTouchId, finger_);
    touching_ = false;
}

Vec2 AutoPilot::chooseTarget(const BattleView& view) {
    Vec2 target{view.screen.width / 2, kFlyingHeight};
    if (const Vec2* enemy = nearest(view.enemies, view.craft, 1e9f)) {
        target.x = enemy->x;  // stay under it: the gun fires upward
    } else {
        sweepPhase_ += sweepSpeed_ / 60.f;
        target.x = view.screen.width / 2 + std::sin(sweepPhase_) * view.screen.width * 0.35f;
        target.y = kFlyingHeight + std::sin(sweepPhase_ * 0.5f) * 30.f;
    }
    if (const Vec2* pickup = nearest(view.pickups, view.craft, kPickupRadius)) target = *pickup;

    // Every close bullet pushes the target away from itself, the closer the harder.
    Vec2 push;
    for (const Vec2& bullet : view.enemyBullets) {
        Vec2 away = view.craft - bullet;
        float d = away.length();
        if (d < kDodgeRadius && d > 0.01f)
            push += away.normalized() * ((kDodgeRadius - d) / kDodgeRadius * 40.f);
    }
    return clampTo(target + push, view.screen);
}

void AutoPilot::update(float) {
    PlayingScene* battle = PlayingScene::current();
    if (!battle) return;
    BattleView view = BattleView::of(*battle);
    if (!view.hasCraft) {
        lift();
        return;
    }
    if (!touching_) {
        // Put the finger down anywhere: the craft follows its movement, not its place.
        finger_ = {view.screen.width / 2, view.screen.height / 3};
        TouchDispatcher::instance().touchBegan(kTouchId, finger_);
        touching_ = true;
    }
    Vec2 wanted = chooseTarget(view) - view.craft;
    float length = wanted.length();
    if (length > kMaxStep) wanted = wanted * (kMaxStep / length);
    if (length < 0.5f) return;
    finger_ += wanted;
    if (finger_.x < 0 || finger_.y < 0 || finger_.x > view.screen.width || finger_.y > view.screen.height) {
        lift();  // the finger reached the glass's edge: pick it up and put it down again
        return;
    }
    TouchDispatcher::instance().touchMoved(kTouchId, finger_);
}
