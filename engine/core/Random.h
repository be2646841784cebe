#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

// The game's one source of randomness: the C library's 31-bit additive generator (the
// same sequence glibc's rand() gives after srand(seed)), so every draw is rand() / 2^31.
// Battle code draws only from here, which makes a seeded run repeatable.
class Random {
public:
    static Random& shared();

    explicit Random(uint32_t seed = 1) { seed_(seed); }
    void seed(uint32_t value) { seed_(value); }

    // An integer in [0, 2^31 - 1], as rand() returns it.
    int32_t next();
    // A uniform value in [0, 1): next() / 2^31. Kept in double: as a float the largest draws
    // would round up to 1.
    double uniform() { return next() / 2147483648.0; }
    // An integer in [0, n) for n > 0 (0 otherwise).
    int below(int n);

    // Everything the next draws depend on: a replay starts a battle from the state the
    // source was in when the recorded battle began. The two taps are always three apart
    // (front = rear + 3, counted round the table); setState() refuses a state where they are
    // not, or where either is outside the table, and leaves the source as it was.
    struct State {
        std::array<int32_t, 31> table{};
        int front = 3, rear = 0;
        bool operator==(const State&) const = default;
    };
    State state() const;
    bool setState(const State& state);
    static bool isValid(const State& state);

private:
    void seed_(uint32_t value);
    int32_t table_[31] = {};
    int front_ = 3, rear_ = 0;  // the two taps of the additive feedback
};

}  // namespace engine
