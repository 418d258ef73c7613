"""World_5's upper routes and its secret: over the first platform onto the rat's ledge, the
double jump onto the caterpillar's ledge over the spikes and the pit, the double jump from the
hill onto the long ledge, the coins that run into the rock, the hidden room and the shaft down
into the tunnel, the crates on the cliff top."""

import late

HEADER = "World_5 over the upper routes, through the hidden room, for three stars"
main = late.steady(__file__)


def onto(r, xs, top, double_after=None, stop=False):
    """A running jump from the first take-off point in xs that lands the hero, unhurt, on the
    surface at height `top` (it stands there a second later); `stop` lets go of right on landing."""
    def act(x):
        r.jump_at(x, double_after)
        if stop:
            r.run(0, r.grounded_from(r.frame))
    baseline = late.lives(r, r.frame)
    late.attempt(r, xs, act, lambda f: late.unhurt(r, baseline)(f) and r.grounded(f) and
                 r.hero(f)["position"][1] > top, horizon=60)


def plan(r):
    late.jump_over(r, [7.4, 7.0, 7.8])                # the step
    r.bump_crates(13.5, 15.5)                         # the dark crates, from below
    onto(r, [18.4, 18.8, 18.0, 19.2], 2.0, stop=True)  # onto the platform
    f, baseline = r.frame, late.lives(r, r.frame)     # the rat's ledge: over the rat, or onto it
    late.attempt(r, range(0, 90, 6), lambda k: (r.run(1, f + k), r.jump_in(f + k + 1)),
                 lambda g: late.unhurt(r, baseline)(g) and r.grounded(g) and r.hero(g)["position"][1] > 3.3,
                 horizon=95)
    r.run(1, r.frame)
    r.stop_at(33.6)                                   # off the ledge's end, down beside the pool
    r.run(1, r.grounded_from(r.frame) + 3)
    main.ride_past_the_fish(r)
    late.jump_over(r, [54.0, 54.5, 53.5])             # up to the lizard's run
    late.cast(r, "ShardLizard_1", 8.0)
    late.jump_over(r, [62.0, 62.4, 61.6], double_after=22)  # the double jump onto the ledge
    late.jump_over(r, [75.0, 74.6, 75.4])             # off the ledge's end over the pit
    r.bump_crates(87.5)                               # the heart crate
    late.jump_over(r, [88.4, 88.8, 88.0])             # the step
    late.cast(r, "CaveRat_3")
    late.jump_over(r, [101.2, 101.6, 100.8])          # spikes under the low ceiling
    late.jump_over(r, [110.0, 110.4, 109.6])          # onto the hill
    late.stomp(r, "CaveRat_4")
    late.jump_over(r, [122.0, 122.4, 121.6], double_after=22)  # the double jump onto the long ledge
    late.cast(r, "ShardLizard_2")
    r.run(1, r.frame)                                 # along the coins into the rock: the room
    r.stop_at(151.5)
    r.add(r.grounded_from(r.frame) + 3, "tap Jump")   # the coins under the room's roof
    r.run(1, r.frame + 40)
    r.stop_at(153.5)
    r.add(r.grounded_from(r.frame) + 3, "tap Jump")
    r.run(1, r.frame + 40)                            # on, down the shaft into the tunnel
    late.cast(r, "CaveRat_5")
    late.cast(r, "CaveRat_6")
    late.hops(r, ["Dropper_1", "Dropper_2", "Dropper_3"], 166.5)
    main.lift(r)
    late.stomp(r, "CaveCaterpillar_2")
    r.bump_crates(201.5, 202.5)                       # the crates over the cliff top
    late.cross_pool(r, 211.0, 214.0, "fish")
    late.cast(r, "ShardLizard_3")
    late.jump_over(r, [225.0, 225.4, 224.6])          # the step
    r.bump_crates(234.5, 235.5)
    r.finish()
