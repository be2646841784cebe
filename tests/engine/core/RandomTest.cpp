#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
namespace {

TEST(RandomSource, MatchesTheCLibraryGeneratorForTheSameSeed) {
    for (unsigned seed : {0u, 1u, 42u, 12345u, 2147483647u}) {
        std::srand(seed);
        Random random(seed);
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(random.next(), std::rand()) << "seed " << seed << " draw " << i;
    }
}

TEST(RandomSource, UniformDrawsStayBelowOne) {
    Random random(7);
    double lowest = 1, highest = 0;
    for (int i = 0; i < 100000; ++i) {
        double u = random.uniform();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        lowest = std::min(lowest, u);
        highest = std::max(highest, u);
    }
    // The asserts above would pass for a constant 0.5; these two demand that 100000 draws come
    // near both ends.
    EXPECT_LT(lowest, 0.01);
    EXPECT_GT(highest, 0.99);
}

TEST(RandomSource, ReseedingRepeatsTheSequence) {
    Random random(99);
    int first = random.next(), second = random.next();
    random.seed(99);
    EXPECT_EQ(random.next(), first);
    EXPECT_EQ(random.next(), second);
    // A bound of zero gives 0.
    EXPECT_EQ(random.below(0), 0);
    for (int i = 0; i < 1000; ++i)
        ASSERT_LT(random.below(3), 3);
}

// A state taken mid-sequence, set into a source seeded otherwise, continues the sequence
// exactly (past a full turn of the table, where both taps wrap round); a state whose taps
// are not three apart is refused and changes nothing.
TEST(RandomSource, AStateSetElsewhereContinuesTheSequence) {
    Random source(123);
    for (int i = 0; i < 45; ++i)
        source.next();
    const Random::State kept = source.state();
    std::vector<int32_t> expected;
    for (int i = 0; i < 100; ++i)
        expected.push_back(source.next());

    Random other(5);
    ASSERT_TRUE(other.setState(kept));
    EXPECT_EQ(other.state(), kept);
    for (int32_t draw : expected)
        ASSERT_EQ(other.next(), draw);

    Random::State bad = kept;
    bad.rear = (bad.front + 1) % 31;
    const Random::State before = other.state();
    EXPECT_FALSE(other.setState(bad));
    bad = kept;
    bad.front = 31;
    EXPECT_FALSE(other.setState(bad));
    EXPECT_EQ(other.state(), before);
}

}  // namespace
}  // namespace engine
