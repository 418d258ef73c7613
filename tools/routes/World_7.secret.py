"""World_7's upper routes: the ledge over the rat's run, the ledges over both rows of spikes, the
high ledge over the climb's top, the last ledge before the portal; the fish pools as on the
steady route."""

import late

HEADER = "World_7 over the upper routes, for three stars"
main = late.steady(__file__)


def onto(r, xs, top, doubles=(22, 14, 30, 8)):
    """A running double jump from the first take-off point in xs (and the first second jump's
    delay) that lands the hero, unhurt, on the ledge at height `top`; it runs on along it."""
    baseline = late.lives(r, r.frame)
    late.attempt(r, [(x, d) for d in doubles for x in xs], lambda c: r.jump_at(c[0], c[1]),
                 lambda f: late.unhurt(r, baseline)(f) and r.grounded(f) and r.hero(f)["position"][1] > top,
                 horizon=70)


def back_to(r, x):
    """Once standing, walks back left to x and turns to run on (the run-up to a ledge)."""
    r.run(-1, r.grounded_from(r.frame) + 2)
    f = r.at_x_left(x)
    r.run(1, f)
    r.frame = f + 1


def plan(r):
    late.jump_over(r, [8.0, 8.4, 7.6], horizon=30)    # the step up
    r.bump_crates(12)
    late.cast(r, "CaveRat_1", 9.0)
    back_to(r, 11.4)
    onto(r, [12.2, 12.6, 13.0], 4.3)            # the first ledge
    r.stop_at(23.4)                                   # off it, to the dry dip's platforms
    r.frame = r.grounded_from(r.frame) + 5            # standing again before the hop
    main.hops(r, ["Dropper_1", "Dropper_2"], 34)
    r.bump_crates(38)
    late.cast(r, "ShardLizard_1")
    r.stop_at(51.0)
    late.wait_until(r, late.fish_clear(r, 54, "greenfish"), "the dive", step=1)
    late.hop_onto(r, range(48, 75, 3))
    late.wait_until(r, late.fish_clear(r, 54, "greenfish"), "the dive", step=1)
    late.hop_onto(r, range(54, 96, 4), ground=True)
    late.jump_over(r, [64.6, 64.2, 65.0])             # the step up
    back_to(r, 66.8)
    onto(r, [67.2, 67.6, 67.0, 67.8], 5.3)            # the ledge over the spikes
    main.over_the_fish(r, 83.3, 88.75, ["Dropper_3", "Dropper_4", "Dropper_5"], 96)
    late.cast(r, "CaveCaterpillar_1")
    late.jump_over(r, [102.6, 102.2, 103.0])
    late.jump_over(r, [108.6, 108.2, 109.0], horizon=30)
    late.cast(r, "CaveRat_2", 9.0)
    r.bump_crates(114)
    onto(r, [115.2, 115.6, 114.8, 116.0], 6.3)        # the high ledge
    late.jump_over(r, [120.4, 120.0, 120.7, 119.6])   # from its end over the pit
    main.over_the_fish(r, 147.3, 152.75, ["Dropper_6", "Dropper_7", "Dropper_8"], 160)
    late.cast(r, "ShardLizard_2")
    late.jump_over(r, [166.6, 166.2, 167.0])
    back_to(r, 170.8)
    onto(r, [171.2, 171.6, 171.0, 171.8], 5.3)        # the ledge over the second spikes
    late.jump_over(r, [181.4, 181.0, 181.7, 180.6])   # from its end over the pit
    r.bump_crates(191.5)
    r.stop_at(192.5)                                  # wait for the caterpillar to walk away, follow it
    late.wait_until(r, lambda f: (lambda m: m is None or (m[2] > 0 and m[0] - r.hero_x(f) > 6))(
        r.mover(f, "CaveCaterpillar_2")), "the caterpillar coming", step=1)
    r.run(1, r.frame)
    main.stomp_or_cast(r, "CaveCaterpillar_2")
    main.over_the_fish(r, 207.3, 212.25, ["Dropper_9", "Dropper_10"], 216)
    late.cast(r, "Darkbeast_1")
    late.attempt(r, [224.6, 224.2, 225.0, 223.8],
                 lambda x: (r.jump_at(x), late.cast(r, "CaveRat_3", 9.0)))
    back_to(r, 227.2)
    onto(r, [227.6, 228.0, 227.4, 228.4], 4.3)        # the last ledge
    r.finish()
