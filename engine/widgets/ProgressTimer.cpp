#include "engine/widgets/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/core/Create.h"

namespace engine {
namespace {

Vec2 clampToUnit(Vec2 p) {
    return {std::clamp(p.x, 0.f, 1.f), std::clamp(p.y, 0.f, 1.f)};
}

// Slides the span [low, high] back inside [0, 1] without changing its length.
void fitInsideUnit(float& low, float& high) {
    if (low < 0) {
        high -= low;
        low = 0;
    }
    if (high > 1) {
        low -= high - 1;
        high = 1;
    }
}

// Where a ray from `from` (inside the rectangle (0, 0, size)) along `direction` leaves it.
Vec2 exitPoint(Vec2 from, Vec2 direction, Size size) {
    float t = std::numeric_limits<float>::max();
    if (direction.x > 1e-6f) t = std::min(t, (size.width - from.x) / direction.x);
    if (direction.x < -1e-6f) t = std::min(t, -from.x / direction.x);
    if (direction.y > 1e-6f) t = std::min(t, (size.height - from.y) / direction.y);
    if (direction.y < -1e-6f) t = std::min(t, -from.y / direction.y);
    return from + direction * t;
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = engine::create<ProgressTimer>();
    if (!timer) return nullptr;
    timer->setAnchorPoint({0.5f, 0.5f});
    timer->setSprite(sprite);
    return timer;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size{});
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.f, 100.f);
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) {
    if (!sprite_ || percentage_ <= 0) return;
    if (!mesh_.begin(sprite_->getSpriteFrame(), sprite_->isFlippedX(), sprite_->isFlippedY())) return;
    Color4B color =
        vertexColor(sprite_->getColor(), opacity * static_cast<float>(sprite_->getOpacity()) / 255.f);
    if (type_ == Type::Bar)
        addBar(nodeToWorld, color);
    else
        addSweep(nodeToWorld, color);
    mesh_.draw(renderer, sprite_->getBlendMode());
}

void ProgressTimer::addBar(const AffineTransform& nodeToWorld, Color4B color) {
    // Along each axis the bar is as long as the axis follows the percentage, centred on the
    // midpoint and pushed back inside the timer where it would stick out.
    float share = percentage_ / 100.f;
    Vec2 rate = clampToUnit(barChangeRate_), mid = clampToUnit(midpoint_);
    Vec2 half{((1 - rate.x) + share * rate.x) / 2, ((1 - rate.y) + share * rate.y) / 2};
    Vec2 low = mid - half, high = mid + half;
    fitInsideUnit(low.x, high.x);
    fitInsideUnit(low.y, high.y);
    Size size = getContentSize();
    Rect bar{low.x * size.width, low.y * size.height, (high.x - low.x) * size.width,
             (high.y - low.y) * size.height};
    mesh_.addStretched(bar, bar, nodeToWorld, color);
}

void ProgressTimer::addSweep(const AffineTransform& nodeToWorld, Color4B color) {
    // A fan around the centre: from 12 o'clock, past every corner the sweep has passed, to
    // where the sweep's edge meets the border. Angles are true angles in node space, measured
    // clockwise from straight up (counter-clockwise when reversed).
    Size size = getContentSize();
    Vec2 unit = clampToUnit(midpoint_);
    Vec2 centre{unit.x * size.width, unit.y * size.height};
    float side = reverse_ ? -1.f : 1.f;
    auto angleOf = [&](Vec2 p) {
        Vec2 d = p - centre;
        float angle = std::atan2(side * d.x, d.y);
        return angle < 0 ? angle + 2 * std::numbers::pi_v<float> : angle;
    };
    float sweep = percentage_ / 100.f * 2 * std::numbers::pi_v<float>;
    std::vector<Vec2> rim{{centre.x, size.height}};
    const Vec2 clockwise[4] = {{size.width, size.height}, {size.width, 0}, {0, 0}, {0, size.height}};
    const Vec2 counterClockwise[4] = {{0, size.height}, {0, 0}, {size.width, 0}, {size.width, size.height}};
    for (Vec2 corner : reverse_ ? counterClockwise : clockwise)
        if (angleOf(corner) < sweep) rim.push_back(corner);
    rim.push_back(exitPoint(centre, {side * std::sin(sweep), std::cos(sweep)}, size));

    for (size_t i = 0; i + 1 < rim.size(); ++i) {
        const Vec2 triangle[3] = {centre, rim[i], rim[i + 1]};
        mesh_.addPolygon(triangle, nodeToWorld, color);
    }
}

void ProgressFromTo::update(float progress) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(target_))
        timer->setPercentage(from_ + (to_ - from_) * progress);
}

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    if (auto* timer = dynamic_cast<ProgressTimer*>(target)) from_ = timer->getPercentage();
}

}  // namespace engine
