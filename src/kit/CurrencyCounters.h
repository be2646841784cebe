#pragma once
#include "engine/scene/Sprite.h"
#include "engine/widgets/NumberLabel.h"

// The player's two currencies on the menu screens: a plate with the amount, shown again
// every second so that a purchase anywhere shows at once.

// The gems counter.
class gems : public engine::Sprite {
public:
    static gems* create();
    bool init() override;
    void onEnter() override;

    engine::NumberLabel* getvalueLabel() const { return valueLabel; }

protected:
    friend struct engine::Construct;
    gems() = default;

private:
    void showValue();

    engine::NumberLabel* valueLabel = nullptr;
};

// The coins counter. While it is on the stage it also tops the coins up by the wall clock:
// below 500 coins the player earns one coin for every 10 seconds since the profile's time
// stamp, the time the game was closed included, up to 1000 coins. The small label counts
// the seconds towards the next coin.
class coins : public engine::Sprite {
public:
    // The clock's own epoch: the profile's time stamp counts seconds from here.
    static constexpr long long kClockEpoch = 1381996042;
    static constexpr int kTopUpBelow = 500;
    static constexpr int kTopUpCap = 1000;
    static constexpr int kSecondsPerCoin = 10;

    static coins* create();
    bool init() override;
    void onEnter() override;

    // The top-up by the clock as it reads now, then the amount shown again (every second).
    void topUp();

    engine::NumberLabel* getvalueLabel() const { return valueLabel; }
    engine::NumberLabel* getsecondsLabel() const { return secondsLabel; }

protected:
    friend struct engine::Construct;
    coins() = default;

private:
    engine::NumberLabel* valueLabel = nullptr;
    engine::NumberLabel* secondsLabel = nullptr;
};
