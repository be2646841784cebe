/*
 * Shows the gem and coin amounts by polling the one shared profile, so code that changes it need
 * not notify the plates. Each plate builds its labels in init and starts a one-second timer on
 * entering the stage. The coin timer also writes to the profile, paying out coins for the time
 * passed since its stamp.
 */
#include "kit/CurrencyCounters.h"

#include "data/QoUserAppInfo.h"
#include "data/WallClock.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

constexpr Color3B kAmountColour{251, 224, 45};
constexpr float kRefreshSeconds = 1.0f;

NumberLabel* addAmount(Sprite* plate, Vec2 at) {
    NumberLabel* amount = NumberLabel::create("0", "numbers_green_10.png", 10, 14, '.');
    if (!amount) return nullptr;
    amount->setPosition(at);
    amount->setColor(kAmountColour);
    plate->addChild(amount);
    return amount;
}

}  // namespace

// ---- gems ----

gems* gems::create() {
    return engine::create<gems>();
}

bool gems::init() {
    if (!Sprite::init()) return false;
    setSpriteFrame("gems_bg.png");
    valueLabel = addAmount(this, {50, 11});
    showValue();
    return true;
}

void gems::onEnter() {
    Sprite::onEnter();
    // A plate may enter the stage more than once; the check keeps it to one timer.
    if (!isScheduled("gems-refresh"))
        schedule("gems-refresh", [this](float) { showValue(); }, {.interval = kRefreshSeconds});
}

void gems::showValue() {
    if (valueLabel) valueLabel->setString(format("%d", QoUserAppInfo::ShareUserAppInfo()->gems));
}

// ---- coins ----

coins* coins::create() {
    return engine::create<coins>();
}

bool coins::init() {
    if (!Sprite::init()) return false;
    setSpriteFrame("points_bg.png");
    valueLabel = addAmount(this, {50, 10});
    secondsLabel = NumberLabel::create("", "numbers_black_10.png", 5, 6, '.');
    if (secondsLabel) {
        secondsLabel->setPosition(80, 12);
        addChild(secondsLabel);
    }
    if (valueLabel) valueLabel->setString(format("%d", QoUserAppInfo::ShareUserAppInfo()->coins));
    return true;
}

void coins::onEnter() {
    Sprite::onEnter();
    if (!isScheduled("coins-top-up"))
        schedule("coins-top-up", [this](float) { topUp(); }, {.interval = kRefreshSeconds});
}

void coins::topUp() {
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    // Subtracted in 64 bits first, so that the smaller difference is what gets narrowed to int.
    const int now = static_cast<int>(static_cast<long long>(WallClock::now()) - kClockEpoch);
    std::string seconds;
    if (profile->coins >= kTopUpBelow) {
        // The stamp follows the clock while there are coins enough, so the wait starts only once
        // the player drops below 500.
        profile->time = now;
    } else {
        // No stamp yet, or a clock set back: start counting from now rather than pay out.
        if (profile->time <= 0 || profile->time > now) profile->time = now;
        int elapsed = now - profile->time;
        if (elapsed >= kSecondsPerCoin) {
            profile->time = now;
            // With 495 coins and 37 s elapsed, 3 coins are earned and the total is 498. The sum is
            // made in 64 bits so a long absence cannot overflow it before the cap: 400 coins and
            // 7000 s would give 1100, stored as 1000.
            long long earned = static_cast<long long>(profile->coins) + elapsed / kSecondsPerCoin;
            profile->coins = static_cast<int>(earned > kTopUpCap ? kTopUpCap : earned);
            profile->SaveUserAppInfo();
            elapsed = 0;  // what was left below ten seconds is dropped
        }
        seconds = format(".%d", elapsed);
    }
    // The text is empty at 500 coins or more, which blanks the countdown.
    if (secondsLabel) secondsLabel->setString(seconds);
    if (valueLabel) valueLabel->setString(format("%d", profile->coins));
}
