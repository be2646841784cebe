/*
 * An additive feedback generator over a ring of 31 words. Seeding fills and warms up the table,
 * each draw adds two entries three places apart, and a saved state resumes the same sequence.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <iterator>

namespace engine {

Random& Random::shared() {
    static Random random;
    return random;
}

void Random::seed_(uint32_t value) {
    // A zero seed would fill the table with zeros, and every draw would be 0.
    if (value == 0) value = 1;
    table_[0] = static_cast<int32_t>(value);
    int64_t word = static_cast<int32_t>(value);
    for (int i = 1; i < 31; ++i) {
        // 16807 * word mod (2^31 - 1) without overflowing 31 bits (Schrage's method).
        int64_t hi = word / 127773, lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        // Brings a negative remainder back into range: word 127773 gives hi 1 and lo 0, so -2836
        // becomes 2147480811.
        if (word < 0) word += 2147483647;
        table_[i] = static_cast<int32_t>(word);
    }
    front_ = 3;
    rear_ = 0;
    for (int i = 0; i < 310; ++i)
        next();  // the generator's warm-up, as the C library does
}

int32_t Random::next() {
    uint32_t sum = static_cast<uint32_t>(table_[front_]) + static_cast<uint32_t>(table_[rear_]);
    table_[front_] = static_cast<int32_t>(sum);
    front_ = (front_ + 1) % 31;
    rear_ = (rear_ + 1) % 31;
    return static_cast<int32_t>(sum >> 1);
}

Random::State Random::state() const {
    State state;
    std::copy(std::begin(table_), std::end(table_), state.table.begin());
    state.front = front_;
    state.rear = rear_;
    return state;
}

bool Random::isValid(const State& state) {
    const bool inTable = state.front >= 0 && state.front < 31 && state.rear >= 0 && state.rear < 31;
    // Adding 31 keeps the difference positive across the wrap: front 1 and rear 29 give 3.
    return inTable && (state.front - state.rear + 31) % 31 == 3;
}

bool Random::setState(const State& state) {
    if (!isValid(state)) return false;
    std::copy(state.table.begin(), state.table.end(), std::begin(table_));
    front_ = state.front;
    rear_ = state.rear;
    return true;
}

int Random::below(int n) {
    if (n <= 0) return 0;
    int value = static_cast<int>(uniform() * n);
    // A product that rounds up to n is pulled back to n - 1.
    return value < n ? value : n - 1;
}

}  // namespace engine
