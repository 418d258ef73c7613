"""World_2: hop the first pool, ride the platforms over the water, time the jumps between the
fish, stomp the scarabs from the step below, cast at the wolves, climb the hill and the terraces."""
HEADER = "World_2 from start to portal: a steady player's route"


def stomp_from(r, x, enemy, hop=None):
    """Stop at x and wait for the enemy to come, then the first running jump that lands on it (a
    short one: let go of the run `hop` frames after the take-off); let go in the bounce and come
    down where the enemy was before running on."""
    r.stop_at(x)
    start = r.grounded_from(r.frame) + 3

    def act(g):
        r.run(1, g)
        r.add(g, "tap Jump")
        if hop:
            r.add(g + hop, "axis Horizontal 0")
    f = r.first_that(act, lambda g: r.gone(enemy, g, start, within=150),
                     f"the stomp on {enemy} from x={x}", start=start, step=3, limit=600)
    r.frame = f + 2
    gone = r.first(lambda g: r.mover(g, enemy) is None, f"{enemy} gone")
    r.run(0, gone)
    r.run(1, r.grounded_from(gone + 5) + 2)


def ride(r, mover, bank, near, far):
    """Stop at the bank, step on when the platform comes near, jump off at the far side."""
    r.stop_at(bank)
    r.hop_onto(mover, r.first(lambda f: r.mover(f, mover)[0] <= near, f"{mover} at the bank"))
    r.jump_when(lambda f: r.mover(f, mover)[0] >= far, f"{mover} at the far bank")
    r.run(1)


def plan(r):
    r.jump_at(9.4)                                # up the step
    r.jump_at(20.9)                               # the first pool, through the coin arc
    stomp_from(r, 28.6, "Scarab_1")               # the scarab on its step
    ride(r, "Mover_1", 37.6, 40.2, 48.2)
    stomp_from(r, 57.4, "Wolf_1", hop=14)         # the wolf in its dip, from the edge
    r.jump_at(60.6)                               # up onto the high bank
    r.stop_at(62.4)                               # the first fish: wait at the bank for the gap
    r.first_safe(lambda f: (r.run(1, f), r.add(f, "tap Jump")), "the jump past the first fish")
    stomp_from(r, 70.6, "Scarab_2")
    r.jump_at(82.6)                               # up to the hill
    r.jump_at(85.0)
    stomp_from(r, 100.0, "Scarab_3")
    # Two moving platforms over the long water.
    r.stop_at(110.6)
    r.hop_onto("Mover_2", r.first(lambda f: r.mover(f, "Mover_2")[0] <= 114.2, "Mover_2 at the bank"))
    r.run(1, r.first(lambda f: r.mover(f, "Mover_2")[0] >= 119.0, "Mover_2 near its far end"))
    r.stop_at(r.mover(r.frame, "Mover_2")[0] + 0.7)
    r.hop_onto("Mover_3", r.first(lambda f: r.mover(f, "Mover_3")[0] <= 128.6, "Mover_3 near the first"))
    r.jump_when(lambda f: r.mover(f, "Mover_3")[0] >= 134.0, "Mover_3 at the far bank")
    r.run(1)
    r.jump_at(138.4)                              # up the terrace
    r.cast_timed("Wolf_2")                        # the wolf in the terrace's dip
    r.jump_at(147.6)                              # out of it
    stomp_from(r, 150.8, "Scarab_4", hop=36)              # down onto the scarab below
    r.jump_at(154.2)                              # over the lip of its dip
    # Two fish pools with an island between.
    r.stop_at(158.6)
    r.first_safe(lambda f: (r.run(1, f), r.add(f, "tap Jump"), r.stop_at(165.2)), "the jump to the island",
                 lookahead=60)
    r.first_safe(lambda f: (r.run(1, f), r.add(f, "tap Jump")), "the jump past the second fish")
    r.jump_at(174.4)                              # up a step
    stomp_from(r, 184.6, "Scarab_5")              # up the next onto its scarab
    ride(r, "Mover_4", 198.6, 202.2, 210.2)
    r.stop_at(213.6)                              # the wolf's dip: over it once the wolf is away
    r.first_safe(lambda f: (r.run(1, f), r.add(f, "tap Jump")), "the jump over the wolf's dip")
    r.jump_at(222.6)                              # up the last step
    r.bump_crates(229.0, 230.0)                   # the crates over the last step
    stomp_from(r, 230.5, "Scarab_6")
    r.jump_at(232.8)                              # out of the last dip
    r.finish()
