// The hangar's numbers, read through the game's table reader and judged by the battle's own
// rules: every craft can be bought with coins, every upgrade changes something the player
// feels, and each new craft starts at least where the one before started.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "data/DataHandle.h"
#include "tests/tools/content/PackagedContent.h"

namespace {

// What a craft at one upgrade level is in battle, by the rules of the craft and its gun.
struct Feel {
    int hits;      // enemy bullets (1 damage each) it survives, plus the last one
    int damage;    // of each main shot
    int frames;    // frames between volleys at 60 a second
    int gunLevel;  // barrels (pellet pairs for the spread gun)
    int missiles;  // side missiles per wing

    auto key() const { return std::tie(hits, damage, frames, gunLevel, missiles); }
    bool operator==(const Feel& other) const { return key() == other.key(); }
};

Feel feel(const RoleObject& role, const RoleConfigObject& c) {
    Feel f{};
    // Health: ceiling / 100 x percentage / 100 x 5, kept as a float; bullets take 1 each.
    const float health = static_cast<float>((role.getMaxLife() / 100.0) * (c.getLife() / 100.0) * 5);
    f.hits = static_cast<int>(std::ceil(health));
    const double attack = (role.getMaxAttack() / 100.0) * (c.getAttack() / 100.0);
    const double speed = (role.getMaxSpeed() / 100.0) * (c.getSpeed() / 100.0);
    float interval = 0;
    if (c.getAttackType() == 2) {
        f.damage = static_cast<int>(attack * 20);
        interval = static_cast<float>((9 / c.getAttackLevel()) * 0.01 + 0.05);
    } else {
        f.damage = static_cast<int>(attack * 10);
        interval = static_cast<float>(0.2 - speed * 0.10000000149011612);
    }
    // The gun fires in the first frame whose summed time exceeds the interval.
    float timer = 0;
    do {
        timer += 1.0f / 60.0f;
        ++f.frames;
    } while (!(timer > interval));
    f.gunLevel = c.getAttackLevel();
    f.missiles = c.getAddAttackLevel();
    return f;
}

// Main-gun damage a second on a boss-sized target; spread pellets fan out, and at mid range
// about 70% of them reach it.
double gunPower(const RoleConfigObject& c, const Feel& f) {
    const double shots = c.getAttackType() == 1 ? 2 * f.gunLevel * 0.7 : f.gunLevel;
    return shots * f.damage * 60.0 / f.frames;
}

class Hangar : public PackagedContent {};

TEST_F(Hangar, EveryCraftIsBoughtWithCoinsInRisingPrices) {
    // The desktop game has no offer wall: gems never come back once spent, so a craft priced
    // in gems could lock itself and every craft after it for good.
    const auto roles = DataHandle::SharedDataHandle()->getRoles();
    ASSERT_FALSE(roles.empty());
    EXPECT_EQ(roles[0]->getCoastPoints(), 0);
    for (size_t i = 0; i < roles.size(); ++i) {
        EXPECT_LE(roles[i]->getCoastGems(), 0) << "craft " << i;
        if (i > 0) {
            EXPECT_GT(roles[i]->getCoastPoints(), roles[i - 1]->getCoastPoints()) << "craft " << i;
        }
    }
}

TEST_F(Hangar, EveryUpgradeIsFeltAndCostsMoreThanTheLast) {
    DataHandle* data = DataHandle::SharedDataHandle();
    const auto roles = data->getRoles();
    for (size_t craft = 0; craft < roles.size(); ++craft) {
        const RoleObject& role = *roles[craft];
        const RoleConfigObject* previous = data->getRoleConfig(static_cast<int>(craft), 0);
        ASSERT_NE(previous, nullptr);
        // A craft must hurt from the start: a shot of 0 damage, or a gun of level 0, fires blanks.
        const Feel start = feel(role, *previous);
        EXPECT_GE(start.damage, 1) << "craft " << craft;
        EXPECT_GE(start.gunLevel, 1) << "craft " << craft;
        for (int level = 1; level < 10; ++level) {
            SCOPED_TRACE("craft " + std::to_string(craft) + " level " + std::to_string(level));
            const RoleConfigObject* next = data->getRoleConfig(static_cast<int>(craft), level);
            // The bars on the craft screen grow with every step, and fill at the top.
            EXPECT_GT(next->getLife(), previous->getLife());
            EXPECT_GT(next->getAttack(), previous->getAttack());
            EXPECT_GT(next->getSpeed(), previous->getSpeed());
            EXPECT_FALSE(feel(role, *next) == feel(role, *previous))
                << "an upgrade that changes nothing in battle";
            EXPECT_GE(next->getCoast(), level == 1 ? 1 : previous->getCoast());
            previous = next;
        }
        EXPECT_EQ(previous->getLife(), 100);
        EXPECT_EQ(previous->getAttack(), 100);
        EXPECT_EQ(previous->getSpeed(), 100);
    }
}

TEST_F(Hangar, EachNewCraftStartsAtLeastWhereThePreviousStarted) {
    DataHandle* data = DataHandle::SharedDataHandle();
    const auto roles = data->getRoles();
    double previousPower = 0;
    int previousHits = 0;
    for (size_t craft = 0; craft < roles.size(); ++craft) {
        const RoleConfigObject* c = data->getRoleConfig(static_cast<int>(craft), 0);
        const Feel f = feel(*roles[craft], *c);
        const double power = gunPower(*c, f);
        EXPECT_GE(power, previousPower) << "craft " << craft;
        EXPECT_GE(f.hits, previousHits) << "craft " << craft;
        previousPower = power;
        previousHits = f.hits;
    }
}

}  // namespace
