#pragma once
#include <string>

class PlayingScene;

// A battle on the packaged resources with a throw-away profile, on the null renderer, its
// craft past the blink (hittable, so every enemy shot runs its whole test). Nothing of the
// player's own data is touched. The benchmarks that run real combat share it. The level
// (0..4) and series choose the backdrop, the script, the boss and every enemy's life.
class BenchBattle {
public:
    explicit BenchBattle(int level = 0, int series = 0);
    ~BenchBattle();
    BenchBattle(const BenchBattle&) = delete;
    BenchBattle& operator=(const BenchBattle&) = delete;

    PlayingScene& battle() { return *battle_; }

private:
    std::string scratch_;
    PlayingScene* battle_ = nullptr;
};
