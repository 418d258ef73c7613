"""World_1, the first meadow level: about 250 units long, teaching one thing at a time: run and take
coins, jump a step, break crates from below, double-jump onto a ledge, stomp a scarab, pick up a
spell charge and cast at a wolf guarding spikes, cross spikes, take a heart, jump a pit, hop over
platforms, then the same again a little harder, and reach the portal."""
from level_shell import shell
from world import World, asset
G = -0.7  # the hero's template stands at the origin; the ground is just under its soles


def effect_template(field):
    return asset(f"templates/fx/{field}.json", asset("templates/graybox/effect.json"))


def build_world():
    w = World("meadow")
    hi = G + 3.4  # a ledge only a double jump reaches

    # A: run, take the first coins.
    w.wall(-9.5, G - 6, G + 12)
    w.ground(-10, 36, G)
    w.coin_row(4, G + 0.7, 5)
    # B: a step to jump onto, coins along it and an arc after it.
    w.ground(12, 18, G + 1.2, depth=2)
    w.coin_row(13, G + 2.0, 3, dx=1.5)
    w.coin_arc(19, G + 0.7, 5, height=2.0)
    # C: crates from below (a coin crate, a plain one, another coin crate), standable.
    w.crate(25, G + 2.2, "RewardBreakable")
    w.crate(26, G + 2.2, "Breakable")
    w.crate(27, G + 2.2, "RewardBreakable")
    w.coin_row(25, G + 3.8, 3, dx=1.0)
    # D: the double jump onto a high ledge, coins showing the way up.
    w.coin_arc(32, G + 1.5, 4, height=2.6, dx=0.9)
    w.ground(36, 52, hi, depth=hi - G + 6)
    w.coin_row(39, hi + 0.7, 6, dx=1.6)
    # E: the first walker, a slow scarab to stomp, with coins above its path.
    # One run from the ledge's foot to the pit: seams between runs at one height catch the hero.
    w.ground(52, 104, G)
    w.walker("EnemyScarab", 62, G, 57, 68, speed=-1.2)
    w.coin_row(60, G + 2.6, 4, dx=1.0)
    # F: a spell charge, then a wolf with spikes behind it: better shot than stomped.
    w.spell(74, G + 0.7)
    w.walker("EnemyWolf", 85, G, 81, 89)
    w.spikes(90, 2, G)
    w.coin_arc(89.2, G + 1.0, 4, height=1.8, dx=0.9)
    # G: a second row of spikes, then the heart on a small platform.
    w.spikes(96, 2, G)
    w.platform(101, G + 1.9, small=True)
    w.heart(101, G + 2.5)
    # H: a pit with a kill zone, coins over it.
    w.coin_arc(104.2, G + 1.2, 5, height=1.8, dx=0.8)
    w.ground(108, 130, G)
    # I: a wide gap crossed on two platforms, each a running jump from the last.
    w.platform(134.5, G + 0.9)
    w.coin_row(134, G + 1.6, 2, dx=1.0)
    w.platform(141, G + 1.6)
    w.coin_row(140.5, G + 2.3, 2, dx=1.0)
    w.ground(146.5, 190, G)
    # J: a heart crate before the harder half, coins to run through.
    w.crate(152, G + 2.2, "RewardBreakableHeart")
    w.coin_row(155, G + 0.7, 6)
    # K: a spell charge and a wolf on open ground.
    w.spell(162, G + 0.7)
    w.walker("EnemyWolf", 176, G, 170, 183)
    w.coin_arc(171, G + 1.2, 5, height=2.2, dx=0.9)
    # L: up a ledge by double jump, spikes where a careless drop lands.
    w.ground(190, 204, hi, depth=hi - G + 6)
    w.coin_row(192, hi + 0.7, 5, dx=2.0)
    w.ground(204, 253, G)
    w.spikes(206, 2, G)
    # M: two coin crates and a last row of coins to the portal.
    w.crate(216, G + 2.2, "RewardBreakable")
    w.crate(217, G + 2.2, "RewardBreakable")
    w.coin_row(224, G + 0.7, 8, dx=1.4)
    w.level_end(246, G)
    w.wall(253.5, G - 6, G + 12)
    # Pits: everything that falls meets the kill zone.
    w.kill_zone(-10, 254, G - 7)
    return w


def scene():
    w = build_world()
    coins, enemies = w.counts["coins"], w.counts["enemies"]
    coin_value, enemy_value, heart_value = 10, 50, 20
    best = coins * coin_value + enemies * enemy_value
    # Three stars ask for most coins and every enemy; one star for finishing with a fair share.
    three = round(best * 0.85 / 10) * 10
    two = round(best * 0.6 / 10) * 10
    one = round(best * 0.3 / 10) * 10
    level = {
        "levelNumber": 1, "nextScene": "Game", "theme": "meadow", "sky": "#7cc8ff", "cameraY": 1.7,
        "parallaxY": [0, 0, 0], "coinValue": coin_value, "heartValue": heart_value,
        "enemyCoinValue": enemy_value, "maxTime": 150.0, "stars": (one, two, three), "nextLevel": one,
        "effect": effect_template,
    }
    print(f"World_1: {coins} coins, {enemies} enemies, best {best}; stars at {one}/{two}/{three}")
    return {"name": "World_1", "objects": shell(level) + w.objects}
