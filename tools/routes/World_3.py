"""World_3: up and down the meadow's steps, hop along the dropping platforms before they fall,
run on under the hornets so they dive where the hero was, stomp the scarabs, cast at the wolves,
break the heart crates before the long pit."""
import late

HEADER = "World_3 from start to portal: a steady player's route"


def below(r, x):
    """Decide from when the hero has run past x (stepped down to the enemy's floor)."""
    r.frame = r.at_x(x)


def over_the_dip(r):
    """The droppers over the dry dip; a stomp bounce from the scarab's hollow may carry the hero
    past them into the dip, and then it jumps up the far step instead."""
    f = r.grounded_from(r.frame + 10)
    if r.hero_x(f) > 34.5:
        r.frame = f
        r.jump_at(41.0)
    else:
        late.hops(r, ["Dropper_1", "Dropper_2"], 33.4, settle=5)


def out_of(r, a, b):
    """Up the far side of a walker's hollow (x a..b) when the hero came down into it."""
    f = r.grounded_from(r.at_x(a + 0.5))
    if r.hero_x(f) < b:
        r.frame = f
        late.jump_over(r, [b - 0.7, b - 0.4, b - 1.0, b - 1.4])


def plan(r):
    r.jump_at(7.6)                                # the first step up
    r.bump_crates(13, 14, 15)                     # the crates over the step, from below
    below(r, 22.6)
    r.stomp_timed("Scarab_1")
    over_the_dip(r)     # the droppers over the dip
    late.jump_over(r, [50.6, 50.2, 49.8, 51.0])  # up the step to the plateau, past the hornet's dive
    late.hops(r, ["Dropper_3", "Dropper_4", "Dropper_5"], 69.4, settle=5)
    r.cast_timed("Scarab_2")                      # under the ledge: no room to stomp it
    r.jump_at(94.8)                               # up to the heart crates
    r.bump_crates(102, 103, 104)
    r.cast_timed("Wolf_2")
    out_of(r, 105, 110)
    late.hops(r, ["Dropper_6", "Dropper_7", "Dropper_8"], 119.4, settle=5)   # to the pillar in the long pit
    late.hops(r, ["Dropper_10"], 133.4, settle=5)
    r.cast_timed("Scarab_4")                      # under the ledge too
    out_of(r, 148, 154)
    r.jump_at(154.8)
    r.cast_timed("Wolf_3")
    late.hops(r, ["Dropper_11", "Dropper_12"], 167.4, settle=5)
    late.jump_over(r, [183.2, 183.5, 182.9], double_after=30)   # over the wolf's hollow and up the step
    r.jump_at(202.8)
    r.bump_crates(208, 209)
    late.jump_over(r, [209.3, 209.0, 209.6])      # over the scarab's hollow past the crates
    r.stomp_timed("Wolf_5")
    r.finish()
