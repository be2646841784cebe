#include "autoplay/AutoPilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "autoplay/CourseJudge.h"
#include "battle/PlayingScene.h"
#include "engine/core/Create.h"
#include "engine/input/TouchDispatcher.h"

using namespace engine;

namespace {

constexpr float kPickupRadius = 90.f;  // pickups nearer than this are worth a detour
constexpr float kFlyingHeight = 110.f;
// A bullet hits when its centre is inside the craft's 20-point square; the pilot keeps a
// few points more between them (CourseJudge::kMargin), as a player leaves room for the
// unexpected.
constexpr float kCraftHalf = 10.f;
// An enemy body hurts when its 6-point square meets the craft's.
constexpr float kBodyHalf = 3.f;
// A finger moved less than 3 points is not followed; slower courses are not worth trying.
constexpr float kSlowStep = 3.f;
constexpr int kDirections = 16;
// Points of room by which a course is told to be behind the best before its room is worked
// out in full: far more than a float's rounding of the scores.
constexpr float kRoomRounding = 0.01f;

// The courses tried besides staying put and heading for the target: every direction, fast
// and slow.
const std::vector<Vec2>& stepsAround() {
    static const std::vector<Vec2> steps = [] {
        std::vector<Vec2> all;
        for (int i = 0; i < kDirections; ++i) {
            float a = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / kDirections;
            Vec2 unit{std::cos(a), std::sin(a)};
            all.push_back(unit * AutoPilot::kMaxStep);
            all.push_back(unit * kSlowStep);
        }
        return all;
    }();
    return steps;
}

Vec2 clampToArea(Vec2 p, Size screen) {
    return {std::clamp(p.x, 16.f, screen.width - 16.f), std::clamp(p.y, 24.f, screen.height * 0.6f)};
}

template <typename T, typename Where>
const T* nearest(const std::vector<T>& things, Vec2 from, float within, Where where) {
    const T* best = nullptr;
    float bestDistance = within;
    for (const T& thing : things) {
        float d = where(thing).distance(from);
        if (d < bestDistance) bestDistance = d, best = &thing;
    }
    return best;
}

}  // namespace

AutoPilot* AutoPilot::create(unsigned seed, const PilotModel& model) {
    auto* pilot = engine::create<AutoPilot>(seed, model);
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
    auto where = [](const BattleView::Mover& m) { return m.at; };
    if (const BattleView::Mover* enemy = nearest(view.enemies, view.craft, 1e9f, where)) {
        target.x = enemy->at.x;  // stay under it: the gun fires upward
    } else {
        sweepPhase_ += sweepSpeed_ / 60.f;
        target.x = view.screen.width / 2 + std::sin(sweepPhase_) * view.screen.width * 0.35f;
        target.y = kFlyingHeight + std::sin(sweepPhase_ * 0.5f) * 30.f;
    }
    if (const Vec2* pickup = nearest(view.pickups, view.craft, kPickupRadius, [](Vec2 p) { return p; }))
        target = *pickup;
    return clampToArea(target, view.screen);
}

Vec2 AutoPilot::chooseMove(const BattleView& view) {
    const Vec2 target = chooseTarget(view);

    // Only what can come near within the look-ahead matters.
    threats_.clear();
    auto consider = [&](const BattleView::Mover& m, float reach) {
        float range = (m.velocity.length() + kMaxStep) * static_cast<float>(model_.lookAheadFrames) + reach +
                      CourseJudge::kMargin;
        if (m.at.distance(view.craft) <= range) threats_.push_back({m.at, m.velocity, reach});
    };
    for (const BattleView::Mover& bullet : view.enemyBullets)
        consider(bullet, kCraftHalf);
    for (const BattleView::Mover& enemy : view.enemies)
        consider(enemy, kCraftHalf + std::max(kBodyHalf, enemy.radius * 0.5f));

    steps_.assign(1, Vec2{0, 0});
    Vec2 toTarget = target - view.craft;
    float distance = toTarget.length();
    if (distance >= kSlowStep) steps_.push_back(toTarget * (std::min(kMaxStep, distance) / distance));
    const std::vector<Vec2>& around = stepsAround();
    steps_.insert(steps_.end(), around.begin(), around.end());

    // Clear the longest; then, as clear as the best, the course that brings the craft
    // nearest to where it wants to be, with a little room to spare weighing in; then the
    // course tried first. The courses are followed the likeliest first: once one stays clear
    // all the way, a course that cannot score better even with all the room it could have
    // need not be followed at all.
    judge_.lookAt(view.craft, view.craftVelocity, view.screen, model_.lookAheadFrames, kMaxStep, threats_);
    const float mostRoom = CourseJudge::kRoomThatCounts * 0.5f;
    courses_.clear();
    for (size_t i = 0; i < steps_.size(); ++i)
        courses_.push_back({i, judge_.endOfClearCourse(steps_[i]).distance(target) - mostRoom -
                                   2 * CourseJudge::kEndRounding});
    std::sort(courses_.begin(), courses_.end(), [](const Course& a, const Course& b) {
        return a.bestItCouldScore < b.bestItCouldScore ||
               (a.bestItCouldScore == b.bestItCouldScore && a.order < b.order);
    });
    size_t best = 0;
    int bestClear = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (const Course& course : courses_) {
        if (bestClear == model_.lookAheadFrames &&
            (course.bestItCouldScore > bestScore ||
             (course.bestItCouldScore == bestScore && course.order > best)))
            break;
        // A course with an earlier hit than the best loses whatever its room.
        const int clear = judge_.clearFramesOf(steps_[course.order]);
        if (clear < bestClear) continue;
        const float away = judge_.judgedOfLast().distance(target);
        float narrowest;
        if (clear == bestClear) {
            // Even all the room that counts would leave it behind the best.
            if (away - mostRoom > bestScore) continue;
            // A gap this narrow leaves it behind the best, whatever else it passes.
            narrowest = judge_.narrowestOfLast(2 * (away - bestScore) - kRoomRounding);
        } else {
            narrowest = judge_.narrowestOfLast();
        }
        float room = std::min(narrowest, CourseJudge::kRoomThatCounts);
        float score = away - room * 0.5f;
        if (clear > bestClear || score < bestScore || (score == bestScore && course.order < best)) {
            best = course.order;
            bestClear = clear;
            bestScore = score;
        }
    }
    lastClearFrames_ = bestClear;
    // Nothing to gain from nudges under the finger's threshold.
    const Vec2 chosen = steps_[best];
    return chosen.length() < kSlowStep && chosen.length() > 0 ? chosen * (kSlowStep / chosen.length())
                                                              : chosen;
}

void AutoPilot::update(float) {
    PlayingScene* battle = PlayingScene::current();
    if (!battle) return;
    BattleView& view = now_;
    BattleView::fill(*battle, view);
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
    const BattleView& picture = seen(view);
    Vec2 step = chooseMove(picture);
    if (model_.handNoise > 0) {
        auto stray = [this] { return (static_cast<float>(random_.uniform()) * 2 - 1) * model_.handNoise; };
        const float dx = stray();
        step += Vec2{dx, stray()};
    }
    if (model_.usesTools) useTools(picture, view);
    if (step.length() < 0.5f) return;
    finger_ += step;
    if (finger_.x < 0 || finger_.y < 0 || finger_.x > view.screen.width || finger_.y > view.screen.height) {
        lift();  // the finger reached the glass's edge: pick it up and put it down again
        return;
    }
    TouchDispatcher::instance().touchMoved(kTouchId, finger_);
}

const BattleView& AutoPilot::seen(const BattleView& now) {
    if (model_.reactionFrames <= 0) return now;
    // The oldest picture's lists are written over rather than freed and made anew.
    if (pictures_.size() > static_cast<size_t>(model_.reactionFrames)) {
        BattleView reused = std::move(pictures_.front());
        pictures_.pop_front();
        reused = now;
        pictures_.push_back(std::move(reused));
    } else {
        pictures_.push_back(now);
    }
    BattleView& picture = pictures_.front();
    picture.craft = now.craft;
    picture.craftVelocity = now.craftVelocity;
    return picture;
}

// One button a frame, as one thumb presses it. The button's look decides whether it is
// worth pressing now: an empty stock would open the store instead.
void AutoPilot::useTools(const BattleView& seen, const BattleView& now) {
    int closing = 0;
    for (const BattleView::Mover& bullet : seen.enemyBullets)
        if (bullet.at.distance(seen.craft) < kCloseIn) ++closing;
    if (lastClearFrames_ < kHitComing && press(now.shield, ControlCommand::Shield)) return;
    if (closing >= kBulletsForBomb && press(now.bomb, ControlCommand::Bomb)) return;
    auto where = [](Vec2 p) { return p; };
    if (!seen.pickups.empty() && !nearest(seen.pickups, seen.craft, kPickupRadius, where) &&
        press(now.magnet, ControlCommand::Magnet))
        return;
    const bool boss = std::any_of(seen.enemies.begin(), seen.enemies.end(),
                                  [](const BattleView::Mover& enemy) { return enemy.boss; });
    if (boss) press(now.boost, ControlCommand::Boost);
}

bool AutoPilot::press(const BattleView::Tool& tool, ControlCommand command) {
    if (!tool.ready || tool.stock < 1) return false;
    if (controlPress_)
        controlPress_(command);
    else
        PlayerControls::shared().press(command);
    PlayingScene* battle = PlayingScene::current();
    if (!battle) return true;
    // It took when the stock on the button went down.
    BattleView after = BattleView::of(*battle);
    const BattleView::Tool* shown = command == ControlCommand::Bomb     ? &after.bomb
                                    : command == ControlCommand::Shield ? &after.shield
                                    : command == ControlCommand::Magnet ? &after.magnet
                                                                        : &after.boost;
    if (shown->stock >= tool.stock) return false;
    ++toolsUsed_;
    return true;
}
