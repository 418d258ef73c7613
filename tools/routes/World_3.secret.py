"""World_3 for three stars: the steady route's stomps and casts, and the upper ways: the ledge
over the wolf's plateau with its crate, the still platforms high over the long pit (a double
jump from the block under the hornet), the ledge and crate before the last plateau."""
import late

HEADER = "World_3 along the upper ways: a player who knows the level"
steady = late.steady(__file__)
over_the_dip, out_of = steady.over_the_dip, steady.out_of


def plan(r):
    r.jump_at(7.6)
    r.bump_crates(13, 14, 15)
    r.frame = r.at_x(22.6)
    r.stomp_timed("Scarab_1")
    over_the_dip(r)
    r.jump_at(42.0)                               # up onto the island over the step
    r.bump_crates(46.5)                           # its crate
    late.jump_over(r, [50.6, 50.2, 49.8, 51.0])  # up the step to the plateau, past the hornet's dive
    late.hops(r, ["Dropper_3", "Dropper_4", "Dropper_5"], 69.4, settle=5)
    r.cast_timed("Scarab_2")                      # under the ledge: no room to stomp it
    r.jump_at(94.8)
    r.bump_crates(102, 103, 104)
    r.cast_timed("Wolf_2")
    out_of(r, 105, 110)
    r.jump_at(117.6, double_after=20)             # the high way over the long pit
    r.jump_at(124.4)                              # platform to platform at a run
    r.jump_at(131.4)
    r.frame = r.at_x(140.5)                       # off the last one's end, down to the far bank
    r.cast_timed("Scarab_4")                      # under the ledge too
    out_of(r, 148, 154)
    r.jump_at(154.8)
    r.cast_timed("Wolf_3")
    late.hops(r, ["Dropper_11", "Dropper_12"], 167.4, settle=5)
    late.jump_over(r, [183.2, 183.5, 182.9], double_after=30)   # over the wolf's hollow and up the step
    r.jump_at(202.8)
    r.bump_crates(208, 209)
    late.jump_over(r, [209.3, 209.0, 209.6])      # over the scarab's hollow past the crates
    late.jump_over(r, [229.3, 229.0, 229.6])      # over the wolf's hollow
    r.finish()
