"""World_2: hop the first pool, ride the platforms over the water, time the jumps between the
fish, stomp the scarabs, cast at the wolves, take the coins on the way."""
HEADER = "World_2 from start to portal: a steady player's route"


def plan(r):
    r.jump_at(20.2)                               # the first pool, through the coin arc
    # The first moving platform: stop at the bank, step on when it comes near, ride it over.
    r.stop_at(36.6)
    r.hop_onto("Mover_1", r.first(lambda f: r.mover(f, "Mover_1")[0] <= 40.2, "Mover_1 at the bank"))
    r.jump_when(lambda f: r.mover(f, "Mover_1")[0] >= 48.2, "Mover_1 at the far bank")
    r.run(1)
    # The first fish: wait at the bank for the gap.
    r.stop_at(62.4)
    r.first_safe(lambda f: (r.run(1, f), r.add(f, "tap Jump")), "the jump past the first fish")
    r.cast_timed("Scarab_1")                      # the pair of scarabs, one cast each
    r.cast_timed("Scarab_2")
    r.bump_crates(95, 96)                         # the coin crates, from below
    # Two moving platforms over the long water.
    r.stop_at(110.6)
    r.hop_onto("Mover_2", r.first(lambda f: r.mover(f, "Mover_2")[0] <= 114.2, "Mover_2 at the bank"))
    # The two platforms meet at their inner ends: step to the front of the first, hop when the second comes.
    r.run(1, r.first(lambda f: r.mover(f, "Mover_2")[0] >= 119.0, "Mover_2 near its far end"))
    r.stop_at(r.mover(r.frame, "Mover_2")[0] + 0.7)
    r.hop_onto("Mover_3", r.first(lambda f: r.mover(f, "Mover_3")[0] <= 128.6, "Mover_3 near the first"))
    r.jump_when(lambda f: r.mover(f, "Mover_3")[0] >= 134.0, "Mover_3 at the far bank")
    r.run(1)
    r.fire_at(140.5)                              # at the first wolf
    r.fire_at(146.0)                              # at the second
    r.fire_at(151.0)                              # and again if it missed
    # Two fish pools with an island between.
    r.stop_at(158.6)
    r.first_safe(lambda f: (r.run(1, f), r.add(f, "tap Jump"), r.stop_at(165.2)), "the jump to the island",
                 lookahead=60)
    r.first_safe(lambda f: (r.run(1, f), r.add(f, "tap Jump")), "the jump past the second fish")
    r.jump_at(180.6)                              # the heart on its platform
    # The last platform.
    r.stop_at(198.6)
    r.hop_onto("Mover_4", r.first(lambda f: r.mover(f, "Mover_4")[0] <= 202.2, "Mover_4 at the bank"))
    r.jump_when(lambda f: r.mover(f, "Mover_4")[0] >= 210.2, "Mover_4 at the far bank")
    r.run(1)
    r.bump_crates(231, 232)                       # the last coin crates
    r.finish()
