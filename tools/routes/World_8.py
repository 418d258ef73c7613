"""World_8, the first winter level: the decisions of its steady route (see late.py for the tried ones)."""
import late

HEADER = "World_8 from start to portal: a steady player's route"


def plan(r):
    late.fire_from_ground(r, 7)
    late.stomp(r, "Wolf_1")
    late.cross_pool(r, 32.6, 36.5, "fish")
    r.jump_at(44.7)
    r.jump_at(46.6)
    late.fire_from_ground(r, 52)
    late.jump_over(r, [57.0, 56.8, 57.3, 56.5])
    r.stop_at(71.4)
    late.ride(r, "Mover_1", 74.5, 82.5, leave_holds=[30, 36, 42, 24, 48])
    r.stop_at(88.2)
    late.ride(r, "Mover_2", 91.5, 95.5)
    late.fire_from_ground(r, 102)
    late.jump_over(r, [117.3, 117.0, 117.6])
    late.fire_from_ground(r, 122)
    r.jump_at(133.0, double_after=16)
    late.jump_over(r, [158.0, 157.6, 158.4])
    late.fire_from_ground(r, 167)
    late.cross_pool(r, 184.6, 188.5, "fish")
    r.jump_at(197.7)
    late.stomp(r, "Wolf_3")
    late.jump_over(r, [224.3, 224.0, 224.6])
    r.finish()
