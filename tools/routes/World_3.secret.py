"""World_3 for three stars: the steady route's stomps and casts, and the upper ways: the ledge
over the wolf's plateau with its crate, the still platforms high over the long pit (a double
jump from the block under the hornet), the ledge and crate before the last plateau."""
import late

HEADER = "World_3 along the upper ways: a player who knows the level"


def plan(r):
    r.jump_at(7.6)
    r.bump_crates(13, 14, 15)
    r.frame = r.at_x(22.6)
    r.stomp_timed("Scarab_1")
    late.hops(r, ["Dropper_1", "Dropper_2"], 33.4, settle=5)
    r.stomp_timed("Wolf_1")
    r.jump_at(58.6)                               # up onto the ledge over the plateau
    r.bump_crates(66.5)                           # its crate
    late.hops(r, ["Dropper_3", "Dropper_4", "Dropper_5"], 69.4, settle=5)
    r.cast_timed("Scarab_2")                      # under the ledge: no room to stomp it
    r.jump_at(94.8)
    r.bump_crates(102, 103, 104)
    r.cast_timed("Wolf_2")
    r.jump_at(117.6, double_after=20)             # the high way over the long pit
    r.jump_at(124.4)                              # platform to platform at a run
    r.jump_at(131.4)
    r.frame = r.at_x(140.5)                       # off the last one's end, down to the far bank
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
