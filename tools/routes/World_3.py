"""World_3: up and down the meadow's steps, hop along the dropping platforms before they fall,
run on under the hornets so they dive where the hero was, stomp the scarabs, cast at the wolves,
break the heart crates before the long pit."""
import late

HEADER = "World_3 from start to portal: a steady player's route"


def below(r, x):
    """Decide from when the hero has run past x (stepped down to the enemy's floor)."""
    r.frame = r.at_x(x)


def plan(r):
    r.jump_at(7.6)                                # the first step up
    r.bump_crates(13, 14, 15)                     # the crates over the step, from below
    below(r, 22.6)
    r.stomp_timed("Scarab_1")
    late.hops(r, ["Dropper_1", "Dropper_2"], 33.4, settle=5)     # the droppers over the dip
    r.stomp_timed("Wolf_1")
    late.hops(r, ["Dropper_3", "Dropper_4", "Dropper_5"], 69.4, settle=5)
    r.cast_timed("Scarab_2")                      # under the ledge: no room to stomp it
    r.jump_at(94.8)                               # up to the heart crates
    r.bump_crates(102, 103, 104)
    r.cast_timed("Wolf_2")
    late.hops(r, ["Dropper_6", "Dropper_7", "Dropper_8", "Dropper_9", "Dropper_10"], 119.4, settle=5)
    r.cast_timed("Scarab_4")                      # under the ledge too
    r.jump_at(154.8)
    r.cast_timed("Wolf_3")
    late.hops(r, ["Dropper_11", "Dropper_12"], 167.4, settle=5)
    r.stomp_timed("Wolf_4")
    r.jump_at(190.8)
    r.jump_at(202.8)
    r.bump_crates(208, 209)
    r.cast_timed("Scarab_5")                      # it walks away under the crates
    r.stomp_timed("Wolf_5")
    r.finish()
