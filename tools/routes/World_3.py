"""World_3: hop along the dropping platforms before they fall, run on under the hornets so they
dive where the hero was, break the heart crates before the hard part."""
HEADER = "World_3 from start to portal: a steady player's route"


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
    r.bump_crates(16, 17, 18)                     # the crates, from below
    hops(r, ["Dropper_1"], 29.4)
    hops(r, ["Dropper_2", "Dropper_3", "Dropper_4"], 69.6)
    r.cast_timed("Scarab_1")
    r.bump_crates(106, 107, 108)                  # the heart crates before the hard part
    hops(r, ["Dropper_5", "Dropper_6", "Dropper_7", "Dropper_8"], 122.4)
    hops(r, ["Dropper_9", "Dropper_10"], 166.4)
    r.cast_timed("Wolf_1")
    r.bump_crates(210, 211)                       # the coin crates
    r.finish()
