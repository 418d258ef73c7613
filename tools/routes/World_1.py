"""World_1: hold right, jump up the steps, break the crates, double-jump onto the ledge, stomp the
scarabs, cast at the wolves, hop the spikes and the pits, take the pickups on the way; the last
wolf walks its ledge overhead."""
HEADER = "World_1 from start to portal: a steady player's route"


def stomp_from(r, x, enemy, settle=True):
    """Stop at x and wait for the enemy to come, then the first running jump that lands on it;
    `settle`: let go in the bounce and come down where the enemy was before running on."""
    r.stop_at(x)
    start = r.grounded_from(r.frame) + 3
    f = r.first_that(lambda g: (r.run(1, g), r.add(g, "tap Jump")), lambda g: r.gone(enemy, g, start),
                     f"the stomp on {enemy} from x={x}", start=start, step=3, limit=600)
    r.frame = f + 2
    if settle:
        gone = r.first(lambda g: r.mover(g, enemy) is None, f"{enemy} gone")
        r.run(0, gone)
        r.run(1, r.grounded_from(gone + 5) + 2)


def plan(r):
    r.jump_at(10.6)                   # onto the first step
    r.jump_at(15.6)                   # and the second
    r.bump_crates(26.0, 28.0)         # the coin crates, from below
    r.jump_at(33.0, double_after=16)  # the double jump onto the ledge
    r.jump_at(44.4)                   # up its step
    stomp_from(r, 59.6, "Scarab_1")   # the scarab in the dip, from its edge
    r.jump_at(68.6)                   # out of the dip
    r.bump_crates(76.0)               # the coin crate before the wolf
    r.cast_timed("Wolf_1")            # a spell at the wolf
    r.jump_at(87.6)                   # spikes, early enough to land before the next ones
    r.jump_at(94.6)                   # spikes again, on landing
    r.jump_at(100.2)                  # the heart on its platform
    # off the platform over the pit
    stomp_from(r, 109.5, "Scarab_2")
    stomp_from(r, 116.0, "Scarab_3")   # up the step onto the next
    r.jump_at(129.6)                  # first platforms over the gap
    r.jump_at(137.4)                  # the next ones
    r.stop_at(145.4)                  # walk off the last ones
    r.run(1, r.grounded_from(r.frame + 4) + 1)
    r.bump_crates(150.5)              # the heart crate
    stomp_from(r, 151.5, "Scarab_4")
    stomp_from(r, 162.8, "Scarab_6")  # up the step onto the next
    r.cast_timed("Wolf_2")            # a spell at the second wolf
    r.jump_at(182.6)                  # three steps up to the second ledge
    r.jump_at(185.6)
    stomp_from(r, 188.0, "Scarab_7")  # from the last step onto the ledge's scarab
    r.jump_at(203.4)                  # off the ledge over the spikes
    r.bump_crates(217.0, 218.0)       # the last crates
    r.jump_at(220.6)                  # out of the dip
    stomp_from(r, 223.0, "Scarab_9")
    r.finish()                        # under the last wolf's ledge to the portal
