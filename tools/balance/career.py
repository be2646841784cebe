"""A career simulated over the measured battles, one pilot model at a time.

The player's policy:
  - play the next level not yet beaten, in campaign order (series 0 levels 0..4, then 1, 2);
  - after two losses in a row there, replay once the beaten level that pays best for the
    craft flown, then try again; once every level is beaten, keep replaying that one;
  - below three lives after a battle, buy lives back to three before anything else (a
    battle begun with fewer is a one-life battle): the affordable life-only pack that gives
    the most lives a coin, again until holding three or short of coins;
  - out of lives and short of coins, trade gems for the smallest coin pack that pays for
    the lives; with no gems either, wait for the coin counter's top-up (a coin every 10 s
    below 500) until the best-value pack is paid for. The minutes waited are counted;
  - then upgrade the flown craft up to level 5, and past that save for the next craft,
    flown from the moment it is bought; the last craft climbs its whole ladder.
A battle's outcome is drawn from the measured battles of that level, craft, upgrade and
pilot, flown with the tool stock (each of the four tools) nearest the career's own.
The tool stock: a career starts with the first run's three of each and buys none (the policy
never spends on tools). A battle spends what the measured battle spent (its tools_used, a
quarter from each tool's stock). The report does not give the tools picked up in battle, so
a career gains none: its stock only falls, and it soon flies the cells measured with none
left, which undercounts a player who collects the bombs and boosts the enemies drop. A battle begun with fewer than three lives is a one-life battle: it counts as won
only when the drawn battle was won without losing a life.
Each draw that had to use the nearest measured craft or upgrade instead is counted, so a
career over a grid that never flew its crafts says so.
"""

import random
import statistics
from dataclasses import dataclass, field

UPGRADE_BEFORE_SAVING = 5
FULL_LIVES = 3
# A first run's stock of each tool, which a battle measured without a chosen stock had.
FIRST_RUN_TOOLS = 3
# The coin counter's top-up (kit/CurrencyCounters): below 500 coins, one coin every 10 s.
TOP_UP_BELOW = 500
SECONDS_PER_TOP_UP_COIN = 10


@dataclass
class Battle:
    won: bool
    coins: int
    lives_left: int
    boss_seconds: float = None  # the boss fight, when the boss fell
    tools_used: int = 0  # the four tools together


class Measured:
    """The battles of a grid by (level index, craft, upgrade, pilot, tool stock); a key
    without the stock is a battle flown with the first run's."""

    def __init__(self, battles):
        self.by_key = {}
        for key, battle in battles:
            if len(key) == 4:
                key = key + (FIRST_RUN_TOOLS,)
            self.by_key.setdefault(key, []).append(battle)

    def nearest(self, level, craft, upgrade, pilot, tools=FIRST_RUN_TOOLS):
        """(battles, exact) for the nearest measured craft, upgrade and tool stock; (None,
        False) if none."""
        exact = self.by_key.get((level, craft, upgrade, pilot, tools))
        if exact:
            return exact, True
        candidates = [key for key in self.by_key if key[0] == level and key[3] == pilot]
        if not candidates:
            return None, False
        # Closest craft first (a lower one before a higher one), then the closest upgrade,
        # then the closest stock (a smaller one before a larger one).
        best = min(candidates, key=lambda key: (abs(key[1] - craft), key[1] > craft,
                                                abs(key[2] - upgrade), key[2] > upgrade,
                                                abs(key[4] - tools), key[4] > tools))
        return self.by_key[best], False


@dataclass
class Career:
    unlocked_at: dict = field(default_factory=dict)  # craft -> battle number it was bought after
    beaten_at: int = None  # battle number the last level fell
    first_try: dict = field(default_factory=dict)  # level -> (craft, upgrade) on its first try
    first_try_tools: dict = field(default_factory=dict)  # level -> tool stock on its first try
    levels_played: list = field(default_factory=list)
    coins_played: list = field(default_factory=list)  # what each battle paid
    battles: int = 0
    inexact: int = 0
    gems_traded: int = 0
    seconds_waited: int = 0  # for the coin counter's top-up, out of lives and coins
    stuck: bool = False  # out of lives for good, or at a level no battle was measured on


def simulate(measured, prices, pilot, rng, start_coins, start_lives, max_battles, start_gems=0):
    levels = prices.series * prices.levels_per_series
    coins, lives, craft, gems = start_coins, start_lives, 0, start_gems
    upgrade = [0] * prices.crafts
    beaten, losses = set(), 0
    tools = float(FIRST_RUN_TOOLS)  # each tool's stock, the four spent alike
    career = Career(unlocked_at={0: 0})

    def stock():
        return int(round(tools))

    def pay(level):
        battles, _ = measured.nearest(level, craft, upgrade[craft], pilot, stock())
        return statistics.mean(b.coins for b in battles) if battles else -1

    while career.battles < max_battles:
        if lives == 0:
            career.stuck = True  # out of lives with no pack to buy back into the game
            break
        target = next((level for level in range(levels) if level not in beaten), None)
        if target is None or (losses >= 2 and beaten):
            level = max(sorted(beaten), key=pay)
            losses = 0
        else:
            level = target
            career.first_try.setdefault(level, (craft, upgrade[craft]))
            career.first_try_tools.setdefault(level, stock())
        battles, exact = measured.nearest(level, craft, upgrade[craft], pilot, stock())
        if battles is None:
            career.stuck = True
            break
        career.inexact += not exact
        battle = rng.choice(battles)
        career.battles += 1
        career.levels_played.append(level)
        career.coins_played.append(battle.coins)
        if lives >= FULL_LIVES:
            won, lost = battle.won, FULL_LIVES - battle.lives_left
        else:
            won = battle.won and battle.lives_left >= FULL_LIVES
            lost = 0 if won else 1
        lives = max(0, lives - lost)
        coins += battle.coins
        tools = max(0.0, tools - battle.tools_used / 4)
        if won:
            beaten.add(level)
            if level == target:
                losses = 0
                if len(beaten) == levels:
                    career.beaten_at = career.battles
        elif level == target:
            losses += 1
        lives, coins, gems = _restock_lives(prices, lives, coins, gems, career)
        coins, craft = _spend(prices, coins, craft, upgrade, career)
        if career.beaten_at and len(career.unlocked_at) == prices.crafts:
            break
    return career


def _best_pack(packs, missing):
    """The pack that gives the most lives a coin without more lives than are missing."""
    fitting = [pack for pack in packs if pack[0] <= missing] or packs
    return max(fitting, key=lambda pack: pack[0] / pack[1]) if fitting else None


def _restock_lives(prices, lives, coins, gems, career):
    """Back to three lives: packs while coins last; out of lives, gems and then waiting."""
    while lives < FULL_LIVES:
        missing = FULL_LIVES - lives
        affordable = [pack for pack in prices.life_packs if pack[1] <= coins]
        if affordable:
            pack = _best_pack(affordable, missing)
            lives, coins = lives + pack[0], coins - pack[1]
            continue
        if lives > 0:
            break  # a one-life battle is still a battle: play it rather than wait
        wanted = _best_pack(prices.life_packs, missing)
        if wanted is None:
            break
        trades = sorted(pack for pack in prices.coin_packs
                        if pack[1] <= gems and coins + pack[0] >= wanted[1])
        if trades:
            coins, gems = coins + trades[0][0], gems - trades[0][1]
            career.gems_traded += trades[0][1]
            continue
        if coins >= TOP_UP_BELOW or wanted[1] > TOP_UP_BELOW:
            break  # the counter tops up only below 500: nothing to wait for
        career.seconds_waited += (wanted[1] - coins) * SECONDS_PER_TOP_UP_COIN
        coins = wanted[1]
    return lives, coins, gems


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


def simulate_many(measured, prices, pilot, careers, seed, start_coins, start_lives, max_battles,
                  start_gems=0):
    rng = random.Random(seed)
    return [simulate(measured, prices, pilot, rng, start_coins, start_lives, max_battles,
                     start_gems)
            for _ in range(careers)]
