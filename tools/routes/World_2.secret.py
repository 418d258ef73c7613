"""World_2's second run: the steady route, the hidden room in the hill (back along the coins that run into its wall), the crates, the island with the
heart over the last scarab, for three stars."""

import late

HEADER = "World_2 by its upper routes and its hidden room: a player who knows the level"
steady = late.steady(__file__)
stomp_from, ride = steady.stomp_from, steady.ride


def plan(r):
    r.jump_at(9.4)
    r.jump_at(20.9)
    stomp_from(r, 28.6, "Scarab_1")
    ride(r, "Mover_1", 37.6, 40.2, 48.2)
    stomp_from(r, 57.4, "Wolf_1", hop=14)
    r.jump_at(60.6)                               # up onto the high bank
    r.stop_at(62.4)
    r.first_safe(lambda f: (r.run(1, f), r.add(f, "tap Jump")), "the jump past the first fish")
    stomp_from(r, 70.6, "Scarab_2")
    r.jump_at(82.6)
    r.jump_at(85.0)
    # Down the hill's far side, then back along the coins into its wall: the hidden room.
    r.stop_at(99.0)
    r.run(-1, r.grounded_from(r.frame) + 2)
    r.run(0, r.at_x_left(92.8))
    r.run(1, r.grounded_from(r.frame) + 20)
    stomp_from(r, 100.0, "Scarab_3")
    r.run(-1)                                     # back for the crates
    r.run(1, r.at_x_left(102.6))
    r.bump_crates(104.0, 105.0)
    # Two moving platforms over the long water.
    r.stop_at(110.6)
    r.hop_onto("Mover_2", r.first(lambda f: r.mover(f, "Mover_2")[0] <= 114.2, "Mover_2 at the bank"))
    r.run(1, r.first(lambda f: r.mover(f, "Mover_2")[0] >= 119.0, "Mover_2 near its far end"))
    r.stop_at(r.mover(r.frame, "Mover_2")[0] + 0.7)
    r.hop_onto("Mover_3", r.first(lambda f: r.mover(f, "Mover_3")[0] <= 128.6, "Mover_3 near the first"))
    r.jump_when(lambda f: r.mover(f, "Mover_3")[0] >= 134.0, "Mover_3 at the far bank")
    r.run(1)
    r.jump_at(138.4)
    r.cast_timed("Wolf_2")
    r.bump_crates(146.0, 147.0)                   # the crates over the terrace's dip
    r.jump_at(147.6)
    stomp_from(r, 150.8, "Scarab_4", hop=36)
    r.jump_at(154.2)                              # over the lip of its dip
    r.stop_at(158.6)
    r.first_safe(lambda f: (r.run(1, f), r.add(f, "tap Jump"), r.stop_at(165.2)), "the jump to the island",
                 lookahead=60)
    r.first_safe(lambda f: (r.run(1, f), r.add(f, "tap Jump")), "the jump past the second fish")
    r.jump_at(174.4)
    stomp_from(r, 184.6, "Scarab_5")
    r.run(-1)                                     # back for the run-up to the island above
    r.run(0, r.at_x_left(186.6))
    f = r.grounded_from(r.frame) + 3
    r.run(1, f)
    r.jump_in(f, 16, "up onto the island with the heart")
    ride(r, "Mover_4", 198.6, 202.2, 210.2)
    r.jump_at(214.0)
    r.jump_at(222.6)
    r.bump_crates(229.0, 230.0)
    stomp_from(r, 230.5, "Scarab_6")
    r.jump_at(232.8)                              # out of the last dip
    r.finish()
