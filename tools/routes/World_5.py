"""World_5: the dark crates, a cave rat, the moving platform over the pool, a shard lizard, spikes
and a pit, spikes under the low ceiling, then up the step and the double jump onto the ledge
for its coins, the pair of cave rats, the dropping platforms, a caterpillar, the fish pool."""
HEADER = "World_5 from start to portal: a steady player's route over the upper ledge"


def hops(r, names, start_x):
    """From the ground at start_x, hop onto each dropping platform in turn, then onto the ground."""
    f = r.grounded_from(r.at_x(start_x))
    for name in names:
        r.hop_onto(name, f)
        f = r.frame + 3  # it drops half a second after the feet touch it: move on at once
    r.run(1, f)
    r.add(f, "tap Jump")
    r.frame = f + 2


def plan(r):
    r.bump_crates(14, 15, 16)                     # the dark crates, from below
    r.cast_timed("CaveRat_1")
    # The moving platform: stop at the bank, step on when it comes near, ride it over.
    r.stop_at(36.6)
    r.hop_onto("Mover_1", r.first(lambda f: r.mover(f, "Mover_1")[0] <= 40.2, "Mover_1 at the bank"))
    r.jump_when(lambda f: r.mover(f, "Mover_1")[0] >= 48.2, "Mover_1 at the far bank")
    r.run(1)
    r.cast_timed("ShardLizard_1")
    r.jump_at(70.6)                               # spikes
    r.jump_at(78.6)                               # the pit
    r.bump_crates(90)                             # the heart crate
    r.jump_at(100.5)                              # spikes under the low ceiling
    r.jump_at(111.6)                              # onto the step
    r.jump_at(122.0, double_after=16)             # the double jump onto the ledge
    r.cast_timed("CaveRat_2")
    r.cast_timed("CaveRat_3")
    hops(r, ["Dropper_1", "Dropper_2", "Dropper_3"], 169.6)
    r.stomp_timed("CaveCaterpillar_1")
    r.stop_at(205.6)                              # the fish pool: wait at the bank for the gap
    r.first_safe(lambda f: (r.run(1, f), r.add(f, "tap Jump")), "the jump past the fish")
    r.cast_timed("ShardLizard_2")
    r.bump_crates(236, 237)                       # the last dark crates
    r.finish()
