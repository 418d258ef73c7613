"""World_9, the frozen falls: the decisions of its steady route (see late.py for the tried ones)."""
import late

HEADER = "World_9 from start to portal: a steady player's route"


def plan(r):
    late.stomp(r, "Purplescarab_1")
    late.cross_pool(r, 24.6, 28.5, "pinkfish")
    r.jump_at(36.7)
    r.jump_at(38.6)
    late.fire_from_ground(r, 43)
    late.jump_over(r, [58.0, 57.7, 58.3, 57.4])   # onto the cracked platform
    r.jump_at(66.4)                         # and on before it drops
    late.jump_over(r, [77.3, 77.0, 77.6])
    late.fire_from_ground(r, 84)
    late.cross_pool(r, 100.6, 104.5, "fish")
    r.jump_at(111.7)
    r.stop_at(119.4)
    late.ride(r, "Mover_1", 122.5, 131.5)
    late.fire_from_ground(r, 140)
    late.jump_over(r, [149.3, 149.0, 149.6])
    late.cross_pool(r, 158.6, 162.5, "greenfish")
    r.jump_at(175.0, double_after=16)
    late.fire_from_ground(r, 180)
    late.jump_over(r, [198.0, 197.7, 198.3, 197.4])
    r.jump_at(206.4)
    late.jump_over(r, [216.0, 215.7, 216.3, 215.4])
    r.jump_at(224.4)
    late.fire_from_ground(r, 231.5)
    late.jump_over(r, [241.3, 241.0, 241.6])
    r.finish()
