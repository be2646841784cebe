"""A career simulated over the measured battles, one pilot model at a time.

The player's policy:
  - play the next level not yet beaten, in campaign order (series 0 levels 0..4, then 1, 2);
  - after two losses in a row there, replay once the beaten level that pays best for the
    craft flown, then try again; once every level is beaten, keep replaying that one;
  - out of lives after a battle, buy lives before anything else: the affordable life-only
    pack that gives the most lives a coin, again until holding three or broke;
  - then upgrade the flown craft up to level 5, and past that save for the next craft,
    flown from the moment it is bought; the last craft climbs its whole ladder.
A battle's outcome is drawn from the measured battles of that level, craft, upgrade and
pilot. A battle begun with fewer than three lives is a one-life battle: it counts as won
only when the drawn battle was won without losing a life.
Each draw that had to use the nearest measured craft or upgrade instead is counted, so a
career over a grid that never flew its crafts says so.
"""

import random
import statistics
from dataclasses import dataclass, field

UPGRADE_BEFORE_SAVING = 5
FULL_LIVES = 3


@dataclass
class Battle:
    won: bool
    coins: int
    lives_left: int


class Measured:
    """The battles of a grid by (level index, craft, upgrade, pilot)."""

    def __init__(self, battles):
        self.by_key = {}
        for key, battle in battles:
            self.by_key.setdefault(key, []).append(battle)

    def nearest(self, level, craft, upgrade, pilot):
        """(battles, exact) for the nearest measured craft and upgrade; (None, False) if none."""
        exact = self.by_key.get((level, craft, upgrade, pilot))
        if exact:
            return exact, True
        candidates = [key for key in self.by_key if key[0] == level and key[3] == pilot]
        if not candidates:
            return None, False
        # Closest craft first (a lower one before a higher one), then the closest upgrade.
        best = min(candidates, key=lambda key: (abs(key[1] - craft), key[1] > craft,
                                                abs(key[2] - upgrade), key[2] > upgrade))
        return self.by_key[best], False


@dataclass
class Career:
    unlocked_at: dict = field(default_factory=dict)  # craft -> battle number it was bought after
    beaten_at: int = None  # battle number the last level fell
    first_try: dict = field(default_factory=dict)  # level -> (craft, upgrade) on its first try
    levels_played: list = field(default_factory=list)
    battles: int = 0
    inexact: int = 0
    stuck: bool = False


def simulate(measured, prices, pilot, rng, start_coins, start_lives, max_battles):
    levels = prices.series * prices.levels_per_series
    coins, lives, craft = start_coins, start_lives, 0
    upgrade = [0] * prices.crafts
    beaten, losses = set(), 0
    career = Career(unlocked_at={0: 0})

    def pay(level):
        battles, _ = measured.nearest(level, craft, upgrade[craft], pilot)
        return statistics.mean(b.coins for b in battles) if battles else -1

    while career.battles < max_battles:
        if lives == 0:
            career.stuck = True
            break
        target = next((level for level in range(levels) if level not in beaten), None)
        if target is None or (losses >= 2 and beaten):
            level = max(sorted(beaten), key=pay)
            losses = 0
        else:
            level = target
            career.first_try.setdefault(level, (craft, upgrade[craft]))
        battles, exact = measured.nearest(level, craft, upgrade[craft], pilot)
        if battles is None:
            career.stuck = True
            break
        career.inexact += not exact
        battle = rng.choice(battles)
        career.battles += 1
        career.levels_played.append(level)
        if lives >= FULL_LIVES:
            won, lost = battle.won, FULL_LIVES - battle.lives_left
        else:
            won = battle.won and battle.lives_left >= FULL_LIVES
            lost = 0 if won else 1
        lives = max(0, lives - lost)
        coins += battle.coins
        if won:
            beaten.add(level)
            if level == target:
                losses = 0
                if len(beaten) == levels:
                    career.beaten_at = career.battles
        elif level == target:
            losses += 1
        if lives == 0:
            lives, coins = _buy_lives(prices, lives, coins)
        coins, craft = _spend(prices, coins, craft, upgrade, career)
        if career.beaten_at and len(career.unlocked_at) == prices.crafts:
            break
    return career


def _buy_lives(prices, lives, coins):
    """The affordable life pack that gives the most lives a coin, until holding three."""
    while lives < FULL_LIVES:
        affordable = [pack for pack in prices.life_packs if pack[1] <= coins]
        if not affordable:
            break
        pack = max(affordable, key=lambda pack: pack[0] / pack[1])
        lives, coins = lives + pack[0], coins - pack[1]
    return lives, coins


def _spend(prices, coins, craft, upgrade, career):
    last = prices.crafts - 1
    while True:
        cap = prices.top_upgrade if craft == last else UPGRADE_BEFORE_SAVING
        if upgrade[craft] < cap:
            price = prices.upgrade_price[(craft, upgrade[craft] + 1)]
            if coins < price:
                return coins, craft
            coins -= price
            upgrade[craft] += 1
        elif craft < last and prices.craft_gems[craft + 1] == 0:
            price = prices.craft_price[craft + 1]
            if coins < price:
                return coins, craft
            coins -= price
            craft += 1
            career.unlocked_at[craft] = career.battles
        else:
            return coins, craft


def simulate_many(measured, prices, pilot, careers, seed, start_coins, start_lives, max_battles):
    rng = random.Random(seed)
    return [simulate(measured, prices, pilot, rng, start_coins, start_lives, max_battles)
            for _ in range(careers)]
