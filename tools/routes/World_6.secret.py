"""World_6's upper routes and its secret: the double jump from the high ground onto the long ledge, its coins into the rock, the hidden room and
the hole in its floor down onto the scarab's ground."""

import late

HEADER = "World_6 over the upper routes, through the hidden room, for three stars"
main = late.steady(__file__)


def onto(r, xs, top, double_after=None):
    """A running jump from the first take-off point in xs that lands the hero, unhurt, on the
    surface at height `top` (it stands there a second later)."""
    baseline = late.lives(r, r.frame)
    late.attempt(r, xs, lambda x: r.jump_at(x, double_after),
                 lambda f: late.unhurt(r, baseline)(f) and r.grounded(f) and r.hero(f)["position"][1] > top,
                 horizon=100)


def plan(r):
    late.jump_over(r, [7.4, 7.0, 7.8])                # the first spikes
    late.jump_over(r, [12.6, 12.2, 13.0])             # the step
    main.cast(r, "Meatbug_1")
    main.lift(r, "Lift_1", 29.3, 1.1, 4.1)
    late.jump_over(r, [41.4, 41.0, 41.8])             # spikes on the cliff
    main.cast(r, "Purplescarab_1")
    late.jump_over(r, [54.2, 54.0, 54.4], horizon=40)
    main.cross_pool(r, 59.2, 62.0, 0.3)
    main.lift(r, "Lift_2", 67.6, 1.1, 4.1)
    main.cast(r, "Darkbeast_1")
    r.bump_crates(89.5, 90.5)
    late.jump_over(r, [96.4, 96.8, 96.0])             # spikes
    late.jump_over(r, [108.8, 108.4, 109.2], horizon=40)
    main.pool_lift(r, "Lift_3", 112.3, 1.1, 3.1, 116.0)
    main.cast(r, "Darkbeast_2")
    onto(r, [124.6, 124.2, 125.0, 125.4, 123.8], 6.5, double_after=20)  # the long ledge
    baseline = late.lives(r, r.frame)                 # into the rock, down the hole in the room's floor
    r.run(1, r.frame)
    r.frame = r.first(lambda f: r.hero_x(f) > 140.0, "the hole in the room's floor")
    r.frame = r.grounded_from(r.frame)
    if not late.unhurt(r, baseline)(r.frame + 30):
        late.fail(r, "hurt in the fall from the hidden room")
    main.cast(r, "Purplescarab_2")
    r.stop_at(149.4)
    late.ride(r, "Mover_1", 151.2, 158.8)
    main.cast(r, "Meatbug_3")
    late.jump_over(r, [169.4, 169.0, 169.8])
    r.bump_crates(178.5)
    main.cross_pool(r, 181.2, 184.0, -0.7)
    main.lift(r, "Lift_4", 191.6, 0.1, 4.1)
    main.cast(r, "Purplescarab_3")
    main.cast(r, "Darkbeast_3")
    late.jump_over(r, [220.9, 220.5, 221.3])
    main.cast(r, "CaveRat_1")
    late.jump_over(r, [234.6, 234.2, 235.0])
    r.bump_crates(239.5, 240.5)
    late.jump_over(r, [241.4, 241.0, 241.8])
    r.finish()
