"""World_1: hold right, jump steps and gaps, break the crates, double-jump the ledges, stomp the
scarab, cast at the wolves, take the pickups."""
HEADER = "World_1 from start to portal: a steady player's route"


def plan(r):
    r.jump_at(10.3)                 # onto the step
    r.jump_at(17.6)                 # off it through the coin arc
    r.jump_at(24.7)                 # the first coin crate from below
    r.jump_at(26.6)                 # the second one
    r.jump_at(33.0, double_after=16)  # the double jump onto the ledge
    r.stomp("Scarab_1")
    r.fire_at(77.0)                 # a spell at the wolf
    r.jump_at(87.6)                 # spikes, early enough to land before the next ones
    r.jump_at(94.6)                 # spikes again, on landing (a hit throws the wizard back)
    r.jump_at(100.2)                # the heart on its platform
    r.jump_at(103.0)                # the pit
    r.jump_at(128.1)                # first platform
    r.jump_at(134.4)                # second platform
    r.jump_at(141.0)                # back to ground
    r.jump_at(151.6)                # the heart crate
    r.fire_at(166.0)                # a spell at the second wolf
    r.jump_at(186.6, double_after=16)  # the second ledge
    r.jump_at(203.6)                # off it over the spikes
    r.jump_at(215.6)                # the last crates
    r.finish()
